#pragma once
// Values the game reader takes from the subsystems above it, one process-wide instance each,
// touched on the UI thread only: the main window's handle (published by the main window at
// start; the game-window search passes over it) and the play controller's two flags, which
// decide whether PlayMoves may click.

#include "platform/types.h"

namespace game {

extern platform::WindowHandle MainWindowHandle;

struct ControllerFlags {
    bool autoPlay = false;      // auto-play is on
    bool playHintOnce = false;  // Play Hint asked for one action
};
extern ControllerFlags Controller;

}  // namespace game
