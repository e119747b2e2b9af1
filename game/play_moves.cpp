// Clicking what the engine asks for: its shot, or the button of an element at the rectangle
// the reading pass recorded for it.

#include "core/play_pace.h"
#include "core/settings.h"
#include "engine/state_positions.h"
#include "game/click_gate.h"
#include "game/element_table.h"
#include "game/game_page.h"
#include "game/game_screen.h"
#include "screen/geometry.h"
#include "screen/input.h"
#include "screen/message_wait.h"

namespace game {
namespace {

// A click lands somewhere in this many pixels around the engine's point each way.
constexpr std::int32_t kShotSpread = 3;
constexpr std::uint32_t kRestoreDelayMs = 20;

bool IsPopupButton(int code) {
    for (const PopupCheck& popup : PopupChecks()) {
        if (code >= 0 && popup.index == static_cast<std::size_t>(code)) return true;
    }
    return false;
}

// Codes that name an element of what the last pass read: a popup's button when it read a
// popup, an element of the page when it read the page. Any other code has no rectangle there
// and is never clicked.
bool IsClickableElement(int code, bool readPopup) {
    if (code < 0) return false;
    if (IsPopupButton(code)) return readPopup;
    return !readPopup && ElementCheckFor(static_cast<std::size_t>(code)) != nullptr;
}

}  // namespace

bool GameScreen::IsGridCovered() const {
    return IsAreaCovered(page_.window, page_.FromAnchor(kBoardPicture.left, kBoardPicture.top,
                                                        kBoardPicture.right, kBoardPicture.bottom));
}

ClickRefusal GameScreen::PlayMoves(const std::vector<int>& codes, ShotPoint shot) {
    if (!IsGameAreaLocated()) return ClickRefusal::kNone;
    if (screen::IsMouseButtonDown(false)) return ClickRefusal::kButtonHeld;
    ClickRefusal refusal = ClickRefusal::kNone;
    // Every click passes the gate with the very point it would land on, and goes only while
    // the window has the rectangle the pass read the page in.
    screen::ClickConditions conditions;
    conditions.mayClick = [this, &refusal](platform::Point at) {
        refusal = CheckClick(page_.window, at);
        return refusal == ClickRefusal::kNone;
    };
    conditions.windowRect = page_.windowRect;
    const auto click = [&](const screen::Rect& area) {
        // The page may have moved inside its window since the pass (scrolled, laid out anew):
        // its anchor must still be where the pass found it.
        if (!passReadPopup_ && !AnchorStillInPlace()) {
            refusal = ClickRefusal::kPageMoved;
            return;
        }
        lastClick_ = screen::ClickAt(page_.window, area.left, area.top, area.right, area.bottom,
                                     screen::kPrimaryButton, true, kRestoreDelayMs, 0, conditions);
        switch (lastClick_.outcome) {
            case screen::ClickOutcome::kWindowMoved:
                refusal = ClickRefusal::kPageMoved;
                break;
            case screen::ClickOutcome::kPointerMoved:
                refusal = ClickRefusal::kPointerMoved;
                break;
            case screen::ClickOutcome::kInputRefused:
                refusal = ClickRefusal::kInputRefused;
                break;
            case screen::ClickOutcome::kClicked:
            case screen::ClickOutcome::kWindowGone:
            case screen::ClickOutcome::kRefused:  // the gate said why
                break;
        }
    };
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int code = codes[i];
        if (controllerFlags_ == nullptr || !controllerFlags_->autoPlay) break;
        const bool playAgain = code == static_cast<int>(state::kPlayAgainLarge) ||
                               code == static_cast<int>(state::kPlayAgainPopup);
        if (playAgain && !controllerFlags_->playAgain && !controllerFlags_->playHintOnce) break;
        // Asked again at each code: the waits below let the user and the timers act.
        if (screen::IsMouseButtonDown(false)) return ClickRefusal::kButtonHeld;
        if (!IsGameInFront()) return ClickRefusal::kNotInFront;

        if (code == action::kFireAtResult) {
            // The shot was chosen from the grid as the pass read it; with a window over part of
            // it, cells may have been read from that window's pixels (a shot cell as open).
            if (IsGridCovered()) return ClickRefusal::kCovered;
            if (screen::IsPointInWindow(page_.window, shot.x - kShotSpread, shot.y - kShotSpread) &&
                screen::IsPointInWindow(page_.window, shot.x + kShotSpread, shot.y + kShotSpread)) {
                click({shot.x - kShotSpread, shot.y - kShotSpread, shot.x + kShotSpread,
                       shot.y + kShotSpread});
            }
        } else if (IsClickableElement(code, passReadPopup_)) {
            const screen::Rect& r = page_.elements[static_cast<std::size_t>(code)];
            if (screen::IsPointInWindow(page_.window, r.left, r.top) &&
                screen::IsPointInWindow(page_.window, r.right, r.bottom)) {
                click(r);
            }
        }
        if (refusal != ClickRefusal::kNone) return refusal;
        if (i + 1 < codes.size()) {
            screen::WaitPumpingMessages(PlayPace(Settings.PlaySpeed));
        }
    }
    return ClickRefusal::kNone;
}

}  // namespace game
