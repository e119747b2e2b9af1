#pragma once
// Colour measurement over bitmaps: counting the pixels of a colour in a captured rectangle,
// finding the outermost pixel of a colour in a bitmap, and reducing a bitmap to two colours.
// Free functions; each works on one short-lived CxImage and owns nothing afterwards.
//
// A pixel matches a colour within a tolerance when each of red, green and blue lies within
// the tolerance of the colour's value, both ends included; a negative tolerance matches
// nothing. Palette pictures are tested on their palette colours. Every search is given its
// tolerance by its caller.

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/types.h"
#include "screen/capture_source.h"
#include "screen/rect.h"

namespace screen {

// The tolerance of an exact match: red, green and blue all equal to the colour's.
inline constexpr int kExactColour = 0;

// The number of pixels of the captured rectangle (see CaptureRect) that match `colour` within
// `tolerance`.
int CountColour(CaptureSource& source, platform::WindowHandle window, platform::Colour colour,
                std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                int tolerance);
int CountColour(CaptureSource& source, platform::WindowHandle window, platform::Colour colour,
                const Rect& rect, int tolerance);

// How FindColourPixel scans and which match it keeps.
inline constexpr int kOutermostColumn = 0;  // mode: every row; direction 0 left, 1 right
inline constexpr int kOutermostRow = 1;     // mode: first row with a match; 0 top, 1 bottom
inline constexpr int kTowardsStart = 0;     // direction: leftmost column / topmost row
inline constexpr int kTowardsEnd = 1;       // direction: rightmost column / bottommost row

// Searches x1 <= x < x2, y1 <= y < y2 of the bitmap (y from the top row; with `inclusive` the
// right and bottom edges belong to the region) for a pixel matching `colour` within
// `tolerance` (24-bit) or equal to it (palette):
//   mode 0, direction 0: the leftmost matching column, its topmost match;
//   mode 0, direction 1: the rightmost matching column, its topmost match;
//   mode 1, direction 0: the topmost row holding a match, its leftmost match;
//   mode 1, direction 1: the bottommost row holding a match, its leftmost match;
// any other mode or direction finds nothing. The region is clipped to the bitmap (negative
// x1 or y1 count as 0). When the clipped region starts at or past the right or bottom edge
// the result is false and `point` is left alone; otherwise `point` becomes the match, or
// (-1, -1) when there is none, and the result says whether there was one.
bool FindColourPixel(const platform::Bitmap& bitmap, platform::Colour colour,
                     platform::Point& point, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                     std::int32_t y2, int mode, int direction, bool inclusive, int tolerance);

// Makes a two-colour copy of `source` in `out`: every pixel matching `ink` within `tolerance`
// becomes exactly `ink`, every other pixel exactly `background` (palette pictures: the nearest
// palette entries). True when at least one pixel matched.
//
// `out` owns what it held before, and that is released when the new bitmap is stored. Passing
// the same Bitmap as `source` and `out` reduces it in place: the source is read completely
// first, then replaced. A null source stores a null bitmap and gives false.
bool ThresholdBitmap(const platform::Bitmap& source, platform::Colour ink,
                     platform::Colour background, platform::Bitmap& out, int tolerance);

}  // namespace screen
