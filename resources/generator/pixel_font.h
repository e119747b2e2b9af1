#pragma once
// PixelFont: the small bitmap font in which the generator letters buttons and captions. Each
// glyph is a fixed table of rows: capitals stand 7 pixels tall, small letters 5 (ascenders 7),
// and descenders reach 2 rows below the baseline. Stateless free functions.

#include <cstdint>
#include <string_view>

#include "platform/rgb_image.h"

namespace art {

inline constexpr std::int32_t kFontCapHeight = 7;
inline constexpr std::int32_t kFontLineHeight = 9;  // capitals and descenders
inline constexpr std::int32_t kFontLetterGap = 1;

// True when every character of `text` has a glyph.
bool FontHasGlyphs(std::string_view text);

// Width of `text` in pixels at scale 1: glyph widths plus one gap between neighbours.
std::int32_t TextWidth(std::string_view text);

// The first and last glyph rows (0 = top of the capitals) that hold ink in `text`; (0, -1)
// for text without ink.
struct InkRows {
    std::int32_t top = 0;
    std::int32_t bottom = -1;
};
InkRows TextInkRows(std::string_view text);

// Draws `text` with its top-left (the top of the capitals) at (x, y), every font pixel a
// scale x scale block. Pixels outside the picture are dropped.
void DrawText(platform::RgbImage& image, std::string_view text, std::int32_t x, std::int32_t y,
              platform::Colour colour, std::int32_t scale = 1);

}  // namespace art
