#pragma once
// Small geometry over windows and points: window-relative to screen coordinates, point
// comparison and distance, point-in-window, and a window's outermost ancestor. Window-relative
// coordinates start at the top-left corner of the window's outer rectangle, frame included.

#include <cstdint>

#include "platform/types.h"

namespace screen {

// (x + left, y + top) of the window's outer rectangle; (x, y) unchanged for a window that is
// gone.
platform::Point WindowToScreen(platform::WindowHandle window, std::int32_t x, std::int32_t y);

bool PointsEqual(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// Euclidean distance, single precision.
float PointDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// True when 0 <= x <= right - left and 0 <= y <= bottom - top of the window's outer
// rectangle: the column and row just past the platform's rectangle count as inside, like the
// inclusive rectangles of the captures. False for a window that is gone.
bool IsPointInWindow(platform::WindowHandle window, std::int32_t x, std::int32_t y);

// The outermost ancestor below the desktop, following parents and, for owned pop-ups, owners;
// kNoWindow for kNoWindow and the desktop window for the desktop window.
platform::WindowHandle TopLevelWindowOf(platform::WindowHandle window);

}  // namespace screen
