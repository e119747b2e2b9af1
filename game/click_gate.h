#pragma once
// The gate every synthetic click of the game passes, in one place: a click goes out only when
// the user's primary button is up, the game window is the foreground window and the window
// under the click's point belongs to the game window (it, or a window inside it). Anything else
// over the game (Zentrel's own always-on-top window, a chat, a notification) would receive the
// click instead, so nothing is clicked and auto-play waits.

#include "platform/types.h"
#include "screen/rect.h"

namespace game {

enum class ClickRefusal {
    kNone,        // the click may go
    kButtonHeld,  // the user holds the primary button
    kNotInFront,  // another window is the foreground window
    kCovered,     // another window lies over the point
    // Found as the click was about to go: what was read no longer matches the screen, so the
    // action waits for a fresh reading.
    kPageMoved,     // the window moved or changed size, or the page moved in it
    kPointerMoved,  // someone else moved the pointer between Zentrel's move and its press
    kInputRefused,  // the system refused the synthetic input
    kPopupHidden,   // the game's open popup lies under other windows
};

// Whether a click at `screenPoint` (screen coordinates) may go to `gameWindow`.
ClickRefusal CheckClick(platform::WindowHandle gameWindow, platform::Point screenPoint);

// Whether a visible window above the game window (in z-order) lies over any pixel of `area`
// (inclusive, in window coordinates of `gameWindow`). The screen is read from the pixels on it,
// so what such a window shows there was read in place of the game's: a decision taken from
// that area must wait until it is clear. A click-through overlay covers nothing: the screen is
// copied without it and clicks pass through it. A game window that no longer exists counts as
// covered.
bool IsAreaCovered(platform::WindowHandle gameWindow, const screen::Rect& area);

}  // namespace game
