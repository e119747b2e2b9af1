#include "resources/generator/paint.h"

#include <algorithm>

#include "resources/generator/pixel_font.h"

namespace art {
namespace {

std::int32_t Channel(std::int32_t v) { return std::clamp(v, 0, 255); }

// Twice the signed area of (a, b, p), all in half-pixel units.
std::int64_t Edge(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                  std::int64_t px, std::int64_t py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

}  // namespace

Colour Mix(Colour a, Colour b, std::int32_t num, std::int32_t den) {
    auto mix = [&](std::int32_t ca, std::int32_t cb) {
        return static_cast<std::uint8_t>(Channel(ca + (cb - ca) * num / den));
    };
    return platform::Rgb(mix(platform::RedOf(a), platform::RedOf(b)),
                         mix(platform::GreenOf(a), platform::GreenOf(b)),
                         mix(platform::BlueOf(a), platform::BlueOf(b)));
}

Colour Brighten(Colour c, std::int32_t delta) {
    return platform::Rgb(static_cast<std::uint8_t>(Channel(platform::RedOf(c) + delta)),
                         static_cast<std::uint8_t>(Channel(platform::GreenOf(c) + delta)),
                         static_cast<std::uint8_t>(Channel(platform::BlueOf(c) + delta)));
}

Colour Grey(Colour c) {
    const std::int32_t y =
        (platform::RedOf(c) * 30 + platform::GreenOf(c) * 59 + platform::BlueOf(c) * 11) / 100;
    const auto v = static_cast<std::uint8_t>(Channel(y));
    return platform::Rgb(v, v, v);
}

void FillRect(RgbImage& image, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
              Colour colour) {
    for (std::int32_t j = y; j < y + h; ++j) {
        for (std::int32_t i = x; i < x + w; ++i) image.Set(i, j, colour);
    }
}

void FrameRect(RgbImage& image, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
               Colour colour) {
    FillRect(image, x, y, w, 1, colour);
    FillRect(image, x, y + h - 1, w, 1, colour);
    FillRect(image, x, y, 1, h, colour);
    FillRect(image, x + w - 1, y, 1, h, colour);
}

void FillVerticalGradient(RgbImage& image, std::int32_t x, std::int32_t y, std::int32_t w,
                          std::int32_t h, Colour top, Colour bottom) {
    for (std::int32_t j = 0; j < h; ++j) {
        FillRect(image, x, y + j, w, 1, h > 1 ? Mix(top, bottom, j, h - 1) : top);
    }
}

void FillDiscHalf(RgbImage& image, std::int32_t cx2, std::int32_t cy2, std::int32_t radius2,
                  Colour colour) {
    for (std::int32_t y = 0; y < image.Height(); ++y) {
        for (std::int32_t x = 0; x < image.Width(); ++x) {
            const std::int32_t dx = 2 * x + 1 - cx2;
            const std::int32_t dy = 2 * y + 1 - cy2;
            if (dx * dx + dy * dy <= radius2 * radius2) image.Set(x, y, colour);
        }
    }
}

void FillTriangle(RgbImage& image, std::int32_t x0, std::int32_t y0, std::int32_t x1,
                  std::int32_t y1, std::int32_t x2, std::int32_t y2, Colour colour) {
    // Vertices are pixel centres; compare in half pixels so pixel centres are whole numbers.
    const std::int64_t ax = 2 * x0 + 1, ay = 2 * y0 + 1;
    const std::int64_t bx = 2 * x1 + 1, by = 2 * y1 + 1;
    const std::int64_t cx = 2 * x2 + 1, cy = 2 * y2 + 1;
    for (std::int32_t y = 0; y < image.Height(); ++y) {
        for (std::int32_t x = 0; x < image.Width(); ++x) {
            const std::int64_t px = 2 * x + 1, py = 2 * y + 1;
            const std::int64_t e0 = Edge(ax, ay, bx, by, px, py);
            const std::int64_t e1 = Edge(bx, by, cx, cy, px, py);
            const std::int64_t e2 = Edge(cx, cy, ax, ay, px, py);
            const bool allNonNegative = e0 >= 0 && e1 >= 0 && e2 >= 0;
            const bool allNonPositive = e0 <= 0 && e1 <= 0 && e2 <= 0;
            if (allNonNegative || allNonPositive) image.Set(x, y, colour);
        }
    }
}

void DrawCentredCaption(RgbImage& image, std::string_view text, Colour ink, Colour shadow,
                        bool withShadow) {
    const InkRows rows = TextInkRows(text);
    const std::int32_t extra = withShadow ? 1 : 0;
    const std::int32_t width = TextWidth(text) + extra;
    const std::int32_t height = rows.bottom - rows.top + 1 + extra;
    const std::int32_t x = (image.Width() - width) / 2;
    const std::int32_t y = (image.Height() - height) / 2 - rows.top;
    if (withShadow) DrawText(image, text, x + 1, y + 1, shadow);
    DrawText(image, text, x, y, ink);
}

}  // namespace art
