#pragma once
// Synthetic mouse input: a click at a random point of a window-relative area, the absolute
// pointer move under it, and whether the user holds a mouse button. Free functions over the
// installed platform::System; events go out one at a time through its input queue.

#include <cstdint>
#include <functional>

#include "platform/types.h"

namespace screen {

// Mouse buttons as the callers name them (logical: what the target window should receive).
inline constexpr int kPrimaryButton = 0;
inline constexpr int kSecondaryButton = 1;
inline constexpr int kMiddleButton = 2;

// Clicks `button` at a random point of the window-relative area x1 <= x < x2, y1 <= y < y2 of
// `window`, then (with `restorePointer`) puts the pointer back where it was after
// `restoreDelayMs`. The point is drawn, consuming two values of NextRandom(), before the
// window is looked at; an empty extent (x2 <= x1 or y2 <= y1) clicks at x1 (resp. y1).
// Swapped mouse buttons are undone for buttons 0 and 1. False, with nothing sent and the
// pointer untouched, when the window is gone or `mayClick` (when given) refuses the drawn
// point (screen coordinates); refused input goes unnoticed.
using ClickPermission = std::function<bool(platform::Point screen)>;
bool ClickAt(platform::WindowHandle window, std::int32_t x1, std::int32_t y1, std::int32_t x2,
             std::int32_t y2, int button, bool restorePointer, std::uint32_t restoreDelayMs,
             std::uint32_t settleDelayMs, const ClickPermission& mayClick = {});

// Moves the pointer to a point of the primary screen with one absolute move (0 to 65535
// across the screen each way); answers the number of events the platform accepted.
unsigned MoveMouseTo(std::int32_t x, std::int32_t y);

// True while the user holds the primary button (or the secondary one with `secondary`), the
// physical button chosen according to the user's button swap.
bool IsMouseButtonDown(bool secondary);

}  // namespace screen
