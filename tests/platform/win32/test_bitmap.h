#pragma once
// The backend check's own bitmap resource (test_bitmaps.rc): resource 100, 6 x 4 pixels whose
// colours follow from their place, so that what is loaded and found on the screen can be
// checked pixel by pixel.

#include <cstdint>

#include "platform/rgb_image.h"

namespace backend_check {

inline constexpr int kTemplateResource = 100;
inline constexpr int kTemplateWidth = 6;
inline constexpr int kTemplateHeight = 4;

// The colour of pixel (x, y) of resource 100, y from the top (see test_bitmaps.rc).
inline platform::RgbQuad TemplatePixel(int x, int y) {
    return platform::RgbQuad{static_cast<std::uint8_t>((17 * x * y + 90) % 256),
                             static_cast<std::uint8_t>(60 * y + 10),
                             static_cast<std::uint8_t>(40 * x + 20), 0};
}

}  // namespace backend_check
