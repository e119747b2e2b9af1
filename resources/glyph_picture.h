#pragma once
// GlyphPicture: the ink mask of one digit as the glyph table stores it, drawn back from the
// table's run lengths (background and ink alternating, each row starting with background), so
// that a digit drawn from it reads as itself. Values, owned by the caller.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace resources {

struct GlyphPicture {
    char character = '.';
    std::int32_t width = 0;         // including the ink-free column on each side
    std::int32_t height = 0;        // one row per stored row
    std::vector<std::uint8_t> ink;  // row-major, top row first, 1 = ink

    bool InkAt(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               ink[static_cast<std::size_t>(y * width + x)] != 0;
    }
};

// Every entry of `font`'s section, in table order; empty for an unknown font.
std::vector<GlyphPicture> GlyphPictures(std::int32_t font);

// The first entry of `font` for `character` ('0' to '9').
std::optional<GlyphPicture> DigitGlyph(std::int32_t font, char character);

}  // namespace resources
