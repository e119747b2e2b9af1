#include "game/game_screen.h"

#include "game/element_table.h"
#include "game/location_state.h"
#include "platform/system.h"
#include "screen/screen_state.h"

namespace game {

GameScreen::GameScreen() {
    // The location state outlives any one reader; a new reader starts from nothing known.
    GameLocation() = GameLocationState{};
    SetElementRects();
}

GameScreen::~GameScreen() {
    // The snapshot goes back to the platform system that made it while that is still installed.
    screen::WindowSnapshot.Reset();
}

const StateString& GameScreen::BlankState() {
    static const StateString blank;
    return blank;
}

bool GameScreen::IsGameAreaLocated() const {
    return gameWindow_ != platform::kNoWindow && originX_ != 0 && originY_ != 0;
}

bool GameScreen::IsGameInFront() const {
    return IsGameAreaLocated() && platform::Os().ForegroundWindow() == gameWindow_;
}

void GameScreen::BringGameToFront() { platform::Os().SetForegroundWindow(gameWindow_); }

screen::Rect GameScreen::FromAnchor(std::int32_t left, std::int32_t top, std::int32_t right,
                                    std::int32_t bottom) const {
    return {originX_ + left, originY_ + top, originX_ + right, originY_ + bottom};
}

void GameScreen::SetElementRects() {
    // Positions that belong to no check get a harmless box; PlayMoves never clicks them.
    elements_.fill(screen::Rect{0, 10, 0, 10});
    for (const ElementCheck& check : ElementChecks()) {
        elements_[check.index] =
            FromAnchor(check.area.left, check.area.top, check.area.right, check.area.bottom);
    }
    // Popup buttons are placed as if the popup's corner (1, 1) were the anchor, so that a
    // popup check, which takes (1, 1) as its anchor, searches the popup's own rectangle.
    for (const PopupCheck& popup : PopupChecks()) {
        elements_[popup.index] = FromAnchor(popup.area.left - 1, popup.area.top - 1,
                                            popup.area.right - 1, popup.area.bottom - 1);
    }
}

}  // namespace game
