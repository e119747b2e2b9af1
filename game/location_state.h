#pragma once
// GameLocationState: what the location of the game area carries from one reading pass to the
// next (the window confirmed to show the game, the last window and its size, whether and where
// the anchor was found, the search cycle, the pending zoom reset, the home icon). One
// process-wide instance, touched on the UI thread only. Its owner is GameScreen: constructing
// a GameScreen starts it afresh, and only GameScreen's location pass writes it; the controller
// reads ZoomResetPending and AreaInLeftThird.

#include <cstdint>

#include "platform/types.h"

namespace game {

struct GameLocationState {
    platform::WindowHandle KnownGameWindow = platform::kNoWindow;
    platform::WindowHandle LastGameWindow = platform::kNoWindow;
    platform::WindowRect LastWindowRect;
    bool AreaFound = false;
    int SearchStep = 0;  // 1..6 while searching, 7 while the anchor is found
    bool ZoomResetPending = false;
    std::uint32_t ZoomTimerStart = 0;  // tick at which the current game window was adopted
    bool HomeIconFound = false;
    platform::Point HomeIconPoint;  // window coordinates
    platform::Point AnchorPoint;    // window coordinates
    // The last anchor was an orange edge mark in the left third of the window.
    bool AreaInLeftThird = false;
};

GameLocationState& GameLocation();

}  // namespace game
