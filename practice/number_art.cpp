#include "practice/number_art.h"

#include <string>

#include "resources/glyph_picture.h"

namespace practice {

int DrawNumber(platform::RgbImage& image, std::int32_t font, int value, PixelPoint topLeft) {
    const std::string digits = std::to_string(value < 0 ? 0 : value);
    int x = topLeft.x;
    for (char digit : digits) {
        const std::optional<resources::GlyphPicture> glyph = resources::DigitGlyph(font, digit);
        if (!glyph) continue;
        for (int gy = 0; gy < glyph->height; ++gy) {
            for (int gx = 0; gx < glyph->width; ++gx) {
                if (glyph->InkAt(gx, gy)) image.Set(x + gx, topLeft.y + gy, kNumberInk);
            }
        }
        x += glyph->width;
    }
    return x - topLeft.x;
}

}  // namespace practice
