#pragma once
// Drawings of the main window's own pictures: the skin behind the whole client area, the faces
// of its four picture buttons, the hint markers of the board display, and the digit sheets of
// the two number fonts. Each function fills the whole picture it is given.

#include <cstdint>
#include <string_view>

#include "platform/rgb_image.h"
#include "platform/types.h"

namespace art {

void DrawSkin(platform::RgbImage& image);

enum class FaceState { kNormal, kHover, kPressed, kDisabled };
// A picture button in `tint` with `caption`.
void DrawButtonFace(platform::RgbImage& image, std::string_view caption, platform::Colour tint,
                    FaceState state);

// Tints of the button sets.
inline constexpr platform::Colour kTintShowHint = platform::Rgb(48, 104, 196);
inline constexpr platform::Colour kTintPlayHint = platform::Rgb(18, 140, 132);
inline constexpr platform::Colour kTintAutoplay = platform::Rgb(40, 146, 60);
inline constexpr platform::Colour kTintStop = platform::Rgb(188, 40, 40);
inline constexpr platform::Colour kTintCollapse = platform::Rgb(92, 102, 132);
inline constexpr platform::Colour kTintExpand = platform::Rgb(118, 92, 150);

// Markers on a white ground, which the board display draws transparent.
void DrawHintArrow(platform::RgbImage& image);
void DrawHintFrame(platform::RgbImage& image);

// The digits 0 to 9 of `font` from the glyph table, ink on `ground`, bottoms aligned, two
// pixels of ground around and one extra ink-free column between two glyphs.
void DrawDigitSheet(platform::RgbImage& image, std::int32_t font, platform::Colour ink,
                    platform::Colour ground);
// The size DrawDigitSheet needs for `font`.
std::int32_t DigitSheetWidth(std::int32_t font);
std::int32_t DigitSheetHeight(std::int32_t font);

}  // namespace art
