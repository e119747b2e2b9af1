#include "platform/sim/canvas.h"

#include <algorithm>

namespace platform::sim {

void Canvas::FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                      Colour colour) {
    const std::int32_t x0 = std::max(x, 0);
    const std::int32_t y0 = std::max(y, 0);
    // 64-bit ends so that a huge width cannot overflow.
    const auto x1 =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{x} + width, Width()));
    const auto y1 =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{y} + height, Height()));
    for (std::int32_t row = y0; row < y1; ++row) {
        for (std::int32_t col = x0; col < x1; ++col) pixels_.Set(col, row, colour);
    }
}

void Canvas::DrawImage(std::int32_t x, std::int32_t y, const RgbImage& image) {
    const std::int32_t fromRow = std::max(0, -y);
    const std::int32_t fromCol = std::max(0, -x);
    for (std::int32_t row = fromRow; row < image.Height() && y + row < Height(); ++row) {
        for (std::int32_t col = fromCol; col < image.Width() && x + col < Width(); ++col) {
            pixels_.Set(x + col, y + row, image.At(col, row));
        }
    }
}

void Canvas::DrawBgr24(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       const std::uint8_t* rows, std::size_t stride, bool bottomUp) {
    if (rows == nullptr || width <= 0 || height <= 0) return;
    const std::int32_t fromRow = std::max(0, -y);
    const std::int32_t fromCol = std::max(0, -x);
    for (std::int32_t row = fromRow; row < height && y + row < Height(); ++row) {
        const std::int32_t stored = bottomUp ? height - 1 - row : row;
        const std::uint8_t* line = rows + stride * static_cast<std::size_t>(stored);
        for (std::int32_t col = fromCol; col < width && x + col < Width(); ++col) {
            const std::uint8_t* p = line + static_cast<std::size_t>(col) * 3;
            pixels_.Set(x + col, y + row, Rgb(p[2], p[1], p[0]));
        }
    }
}

}  // namespace platform::sim
