// Clicking what the engine asks for: its shot, or the button of an element at the rectangle
// the reading pass recorded for it.

#include "game/game_clicker.h"

#include "engine/board.h"
#include "engine/state_positions.h"
#include "game/anchor_marks.h"
#include "game/element_table.h"
#include "game/game_page.h"
#include "screen/geometry.h"
#include "screen/input.h"

namespace game {
namespace {

// A click lands somewhere in this many pixels around the engine's point each way.
constexpr std::int32_t kShotSpread = 3;
constexpr std::uint32_t kRestoreDelayMs = 20;

bool IsPopupButton(std::size_t element) {
    for (const PopupCheck& popup : PopupChecks()) {
        if (popup.index == element) return true;
    }
    return false;
}

// Elements of what the last pass read: a popup's button when it read a popup, an element of
// the page when it read the page. Any other has no rectangle there and is never clicked.
bool IsClickableElement(std::size_t element, bool readPopup) {
    if (IsPopupButton(element)) return readPopup;
    return !readPopup && ElementCheckFor(element) != nullptr;
}

}  // namespace

ClickRefusal GameClicker::PlayMoves(screen::CaptureSource& source, const PageView& view,
                                    bool viewIsPopup, const Action& action,
                                    const ControllerFlags& flags) {
    lastClick_ = {};  // no click of this call went out until ClickAt says so
    if (!view.IsLocated()) return ClickRefusal::kNone;
    if (screen::IsMouseButtonDown(false)) return ClickRefusal::kButtonHeld;
    if (action.IsNone()) return ClickRefusal::kNone;
    if (!flags.autoPlay) return ClickRefusal::kNone;
    const bool playAgain =
        action.IsClick(state::kPlayAgainLarge) || action.IsClick(state::kPlayAgainPopup);
    if (playAgain && !flags.playAgain && !flags.playHintOnce) {
        return ClickRefusal::kNone;
    }
    if (!view.IsInFront()) return ClickRefusal::kNotInFront;

    // Where the click goes: around the cell's click point, or in the element's rectangle. Any
    // other action has no place on what the pass read and is never clicked.
    screen::Rect area;
    if (action.kind == Action::Kind::kFire) {
        // The shot was chosen from the grid as the pass read it; with a window over part of
        // it, cells may have been read from that window's pixels (a shot cell as open).
        if (IsAreaCovered(view.window, view.GridPicture())) return ClickRefusal::kCovered;
        if (action.cell < 0 || action.cell >= static_cast<int>(kBoardSquares)) {
            return ClickRefusal::kNone;
        }
        const platform::Point shot = view.CellClickPoint(action.cell);
        area = {shot.x - kShotSpread, shot.y - kShotSpread, shot.x + kShotSpread,
                shot.y + kShotSpread};
    } else if (IsClickableElement(action.element, viewIsPopup)) {
        area = view.elements[action.element];
    } else {
        return ClickRefusal::kNone;
    }
    if (!screen::IsPointInWindow(view.window, area.left, area.top) ||
        !screen::IsPointInWindow(view.window, area.right, area.bottom)) {
        return ClickRefusal::kNone;
    }
    // The page may have moved inside its window since the pass (scrolled, laid out anew): its
    // anchor must still be where the pass found it.
    if (!viewIsPopup && !AnchorStillInPlace(source, view)) return ClickRefusal::kPageMoved;

    // The click passes the gate with the very point it would land on, and goes only while the
    // window has the rectangle the pass read the page in.
    ClickRefusal refusal = ClickRefusal::kNone;
    screen::ClickConditions conditions;
    conditions.mayClick = [&view, &refusal](platform::Point at) {
        refusal = CheckClick(view.window, at);
        return refusal == ClickRefusal::kNone;
    };
    conditions.windowRect = view.windowRect;
    lastClick_ = screen::ClickAt(view.window, area.left, area.top, area.right, area.bottom,
                                 screen::kPrimaryButton, true, kRestoreDelayMs, 0, conditions);
    switch (lastClick_.outcome) {
        case screen::ClickOutcome::kWindowMoved:
            return ClickRefusal::kPageMoved;
        case screen::ClickOutcome::kPointerMoved:
            return ClickRefusal::kPointerMoved;
        case screen::ClickOutcome::kInputRefused:
            return ClickRefusal::kInputRefused;
        case screen::ClickOutcome::kClicked:
        case screen::ClickOutcome::kWindowGone:
        case screen::ClickOutcome::kRefused:  // the gate said why
            break;
    }
    return refusal;
}

}  // namespace game
