#include "game/game_screen.h"

#include "game/location_state.h"
#include "platform/system.h"

namespace game {

GameScreen::GameScreen(const SettingsRecord& settings) : settings_(settings) {
    page_.PlaceElements();
}

const StateString& GameScreen::BlankState() {
    static const StateString blank;
    return blank;
}

bool GameScreen::IsGameAreaLocated() const {
    return page_.window != platform::kNoWindow && page_.origin.x != 0 && page_.origin.y != 0;
}

bool GameScreen::IsGameInFront() const {
    return IsGameAreaLocated() && platform::Os().ForegroundWindow() == page_.window;
}

void GameScreen::BringGameToFront() {
    // A popup of the game is a window of its own, and not always one that stays above the
    // browser: raising the browser could hide it, and with it the only button the game takes.
    const platform::WindowHandle popup = OpenKnownPopup();
    platform::Os().SetForegroundWindow(popup != platform::kNoWindow ? popup : page_.window);
}

}  // namespace game
