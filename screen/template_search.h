#pragma once
// Template search: finding one of the program's bitmap resources inside a captured rectangle,
// pixel for pixel within a colour tolerance or with a budget of pixels that may differ. Free
// functions; every bitmap they make is released before they return.
//
// Positions are tried in raster order (top row first, left to right) and the first one whose
// mismatches stay within the budget wins; the answer is the centre of the template there,
// (x + width / 2, y + height / 2). 24-bit pixels agree when each channel differs by at most
// the search's `tolerance` (kExactColour: equal); when either picture has a palette, pixels
// agree only when their colours are equal, and a position is given up at its first
// disagreement whatever the budget. An empty template (no such resource, or a zero-sized
// picture) is never found.

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/types.h"
#include "screen/capture_source.h"
#include "screen/colour.h"
#include "screen/rect.h"

namespace screen {

// The bitmap resource with the low 16 bits of `number` as its id; null when there is none.
platform::Bitmap LoadBitmapResource(int number);

// Searches `capture` for `templ` allowing `budget` disagreeing pixels per position. On
// success `point` becomes the centre of the match in capture coordinates; otherwise it is
// left alone. A negative budget accepts nothing.
bool MatchTemplate(const platform::Bitmap& capture, const platform::Bitmap& templ, int budget,
                   platform::Point& point, int tolerance);

// Captures the rectangle (see CaptureRect) and searches it for resource `number` with no
// pixel allowed to differ; `point` becomes the centre of the match in the rectangle's own
// coordinate system (window- or screen-relative), and is written only on success.
bool FindBitmap(CaptureSource& source, platform::WindowHandle window, int number,
                platform::Point& point, std::int32_t left, std::int32_t top, std::int32_t right,
                std::int32_t bottom, int tolerance);
bool FindBitmap(CaptureSource& source, platform::WindowHandle window, int number,
                platform::Point& point, const Rect& rect, int tolerance);

// As FindBitmap, with MismatchBudget(percentage, template pixels) pixels allowed to differ.
bool FindBitmapApprox(CaptureSource& source, platform::WindowHandle window, int number,
                      platform::Point& point, std::int32_t left, std::int32_t top,
                      std::int32_t right, std::int32_t bottom, int percentage, int tolerance);
bool FindBitmapApprox(CaptureSource& source, platform::WindowHandle window, int number,
                      platform::Point& point, const Rect& rect, int percentage, int tolerance);

// percentage / 100 (double) x pixels, stored as a float, truncated toward zero: 15 % of a
// 23 x 23 template is 79. Saturates at the int range.
int MismatchBudget(int percentage, std::int64_t templatePixels);

}  // namespace screen
