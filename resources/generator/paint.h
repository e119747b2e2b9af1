#pragma once
// Drawing helpers for the generated art: filled and framed rectangles, gradients, discs,
// triangles and centred captions on a platform::RgbImage. Integer arithmetic only, so that the
// same code draws the same pixels on every compiler. Stateless free functions.

#include <cstdint>
#include <string_view>

#include "platform/rgb_image.h"
#include "platform/types.h"

namespace art {

using platform::Colour;
using platform::RgbImage;

// a + (b - a) * num / den per channel, rounded down.
Colour Mix(Colour a, Colour b, std::int32_t num, std::int32_t den);
// Adds `delta` to every channel, clamped to 0..255.
Colour Brighten(Colour c, std::int32_t delta);
// The grey of the same brightness.
Colour Grey(Colour c);

void FillRect(RgbImage& image, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
              Colour colour);
void FrameRect(RgbImage& image, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
               Colour colour);
// Rows from `top` at the first row to `bottom` at the last.
void FillVerticalGradient(RgbImage& image, std::int32_t x, std::int32_t y, std::int32_t w,
                          std::int32_t h, Colour top, Colour bottom);
// Pixels whose centre lies within `radius` of (cx, cy); all values in half pixels, so that a
// disc can sit between pixels.
void FillDiscHalf(RgbImage& image, std::int32_t cx2, std::int32_t cy2, std::int32_t radius2,
                  Colour colour);
// Pixels whose centre lies inside the triangle (edges included).
void FillTriangle(RgbImage& image, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                  std::int32_t y1, std::int32_t x2, std::int32_t y2, Colour colour);

// Draws `text` centred in the picture, with an optional shadow one pixel down and right.
// Centring uses the rows that hold ink, so small letters sit in the middle too.
void DrawCentredCaption(RgbImage& image, std::string_view text, Colour ink, Colour shadow,
                        bool withShadow);

}  // namespace art
