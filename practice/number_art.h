#pragma once
// Number art: the end screen's numbers drawn in the game's two digit fonts, glyph by glyph from
// the glyph table's run lengths, so that a reader of the table reads exactly what was drawn.
// Free functions over a picture owned by the caller.

#include <cstdint>

#include "platform/rgb_image.h"
#include "practice/page_layout.h"

namespace practice {

inline constexpr std::int32_t kTokensFont = 2001;
inline constexpr std::int32_t kScoreFont = 2002;
// The ink colour of both fonts.
inline constexpr platform::Colour kNumberInk = platform::Rgb(240, 192, 92);

// Draws the decimal digits of `value` (negative values as 0) left to right from `topLeft`; each
// glyph keeps the ink-free column on either side that the table stores, so neighbours stay two
// columns apart. Only ink pixels are written. Returns the width drawn.
int DrawNumber(platform::RgbImage& image, std::int32_t font, int value, PixelPoint topLeft);

}  // namespace practice
