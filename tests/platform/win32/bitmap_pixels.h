#pragma once
// A bitmap's pixels as the backend reads them (top-down 24-bit rows), for the checks to compare
// with the colours they painted.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/rgb_image.h"
#include "platform/system.h"

namespace backend_check {

// A painted colour as a bitmap holds it.
inline platform::RgbQuad Quad(COLORREF colour) {
    return platform::RgbQuad{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
}

// A bitmap's pixels as top-down 24-bit rows, read through the backend.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
    bool ok = false;

    platform::RgbQuad At(int x, int y) const {
        const std::size_t stride = static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
        const std::size_t at =
            static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x) * 3;
        return platform::RgbQuad{bytes[at], bytes[at + 1], bytes[at + 2], 0};
    }
};

Pixels Read24(platform::System& os, const platform::Bitmap& bitmap);

}  // namespace backend_check
