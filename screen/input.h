#pragma once
// Synthetic mouse input: a click at a random point of a window-relative area, the absolute
// pointer move under it, and whether the user holds a mouse button. Free functions over the
// installed platform::System; events go out one at a time through its input queue.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/types.h"

namespace screen {

// Mouse buttons as the callers name them (logical: what the target window should receive).
inline constexpr int kPrimaryButton = 0;
inline constexpr int kSecondaryButton = 1;
inline constexpr int kMiddleButton = 2;

// What became of a click, and what ClickAt saw on the way (for a caller that wants to say
// why a click did not go, or where it went).
enum class ClickOutcome {
    kClicked,       // pressed and released at the drawn point
    kWindowGone,    // the window no longer exists: nothing sent
    kRefused,       // the caller's permission refused the point: nothing sent
    kWindowMoved,   // the window's rectangle is not the one the click was aimed in: no press
    kPointerMoved,  // the pointer was not where it was sent when the button was to go down
    kInputRefused,  // the platform accepted none of the pointer's move: no press
};

struct ClickResult {
    ClickOutcome outcome = ClickOutcome::kWindowGone;
    // The drawn point on the screen, and the pointer read back just before the press (both
    // unset when the click stopped before the move).
    std::optional<platform::Point> aimed;
    std::optional<platform::Point> pointer;
    // The window's outer rectangle when the click was aimed, and just before the press.
    std::optional<platform::WindowRect> windowAtAim;
    std::optional<platform::WindowRect> windowAtPress;

    explicit operator bool() const { return outcome == ClickOutcome::kClicked; }
};

// What must still hold when a click goes: the caller's permission for the drawn point, and the
// window's outer rectangle as it was when the point was chosen (its page was read in it).
using ClickPermission = std::function<bool(platform::Point screen)>;
struct ClickConditions {
    ClickPermission mayClick;
    std::optional<platform::WindowRect> windowRect;
};

// Clicks `button` at a random point of the window-relative area x1 <= x < x2, y1 <= y < y2 of
// `window`, then (with `restorePointer`) puts the pointer back where it was after
// `restoreDelayMs`. The point is drawn, consuming two values of NextRandom(), before the
// window is looked at; an empty extent (x2 <= x1 or y2 <= y1) clicks at x1 (resp. y1).
// Swapped mouse buttons are undone for buttons 0 and 1.
//
// The press lands only where it was aimed: the pointer is moved there and read back, and the
// window must still have the rectangle it had when the point was drawn (and the one given in
// `conditions`, when given); otherwise no button goes down. The button events carry the
// absolute point themselves, so that a pointer update arriving between them (the user's hand,
// a late update of the previous restore) cannot move the press. Nothing is sent when the
// window is gone or `conditions.mayClick` refuses the drawn point (screen coordinates).
ClickResult ClickAt(platform::WindowHandle window, std::int32_t x1, std::int32_t y1,
                    std::int32_t x2, std::int32_t y2, int button, bool restorePointer,
                    std::uint32_t restoreDelayMs, std::uint32_t settleDelayMs,
                    const ClickConditions& conditions = {});

// Moves the pointer to a point of any monitor with one absolute move (0 to 65535 across the
// virtual screen each way); answers the number of events the platform accepted.
unsigned MoveMouseTo(std::int32_t x, std::int32_t y);

// True while the user holds the primary button (or the secondary one with `secondary`), the
// physical button chosen according to the user's button swap.
bool IsMouseButtonDown(bool secondary);

}  // namespace screen
