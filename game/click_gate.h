#pragma once
// The gate every synthetic click of the game passes, in one place: a click goes out only when
// the user's primary button is up, the game window is the foreground window and the window
// under the click's point belongs to the game window (it, or a window inside it). Anything else
// over the game (Zentrel's own always-on-top window, a chat, a notification) would receive the
// click instead, so nothing is clicked and auto-play waits.

#include "platform/types.h"

namespace game {

enum class ClickRefusal {
    kNone,        // the click may go
    kButtonHeld,  // the user holds the primary button
    kNotInFront,  // another window is the foreground window
    kCovered,     // another window lies over the point
};

// Whether a click at `screenPoint` (screen coordinates) may go to `gameWindow`.
ClickRefusal CheckClick(platform::WindowHandle gameWindow, platform::Point screenPoint);

}  // namespace game
