// Clicking what the engine asks for: its shot, or the button of an element at the rectangle
// the reading pass recorded for it.

#include "engine/engine.h"
#include "engine/state_positions.h"
#include "game/element_table.h"
#include "game/game_screen.h"
#include "game/shared_state.h"
#include "screen/geometry.h"
#include "screen/input.h"
#include "screen/message_wait.h"
#include "shell/settings.h"

namespace game {
namespace {

// A click lands somewhere in this many pixels around the engine's point each way.
constexpr std::int32_t kShotSpread = 3;
constexpr std::uint32_t kRestoreDelayMs = 20;
constexpr std::uint32_t kPacingUnitMs = 301;

// Codes that name an element the reading pass checks; any other code has no rectangle of its
// own and is never clicked.
bool IsClickableElement(int code) {
    if (code < 0) return false;
    const auto index = static_cast<std::size_t>(code);
    if (ElementCheckFor(index) != nullptr) return true;
    for (const PopupCheck& popup : PopupChecks()) {
        if (popup.index == index) return true;
    }
    return false;
}

}  // namespace

bool GameScreen::PlayMoves(const std::vector<int>& codes) {
    if (!IsGameAreaLocated() || screen::IsMouseButtonDown(false)) return true;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int code = codes[i];
        if (!Controller.autoPlay) break;
        // The user may have taken the mouse during the wait between two codes.
        if (i > 0 && screen::IsMouseButtonDown(false)) break;
        const bool playAgain = code == static_cast<int>(state::kPlayAgainLarge) ||
                               code == static_cast<int>(state::kPlayAgainPopup);
        if (playAgain && !Settings.AlwaysPlayAgain && !Controller.playHintOnce) break;
        // Re-read at each code: the waits below let the user and the timers act.
        if (!IsGameInFront()) break;

        if (code == action::kFireAtResult) {
            const ShotPoint shot = Engine::Result();
            if (screen::IsPointInWindow(gameWindow_, shot.x - kShotSpread, shot.y - kShotSpread) &&
                screen::IsPointInWindow(gameWindow_, shot.x + kShotSpread, shot.y + kShotSpread)) {
                screen::ClickAt(gameWindow_, shot.x - kShotSpread, shot.y - kShotSpread,
                                shot.x + kShotSpread, shot.y + kShotSpread, screen::kPrimaryButton,
                                true, kRestoreDelayMs, 0);
            }
        } else if (IsClickableElement(code)) {
            const screen::Rect& r = elements_[static_cast<std::size_t>(code)];
            if (screen::IsPointInWindow(gameWindow_, r.left, r.top) &&
                screen::IsPointInWindow(gameWindow_, r.right, r.bottom)) {
                screen::ClickAt(gameWindow_, r.left, r.top, r.right, r.bottom,
                                screen::kPrimaryButton, true, kRestoreDelayMs, 0);
            }
        }
        if (i + 1 < codes.size()) {
            screen::WaitPumpingMessages(static_cast<std::uint32_t>(Settings.PlaySpeed) *
                                        kPacingUnitMs);
        }
    }
    return true;
}

}  // namespace game
