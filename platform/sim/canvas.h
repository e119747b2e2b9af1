#pragma once
// Canvas: what a simulated window's painter draws on. It covers the window's whole outer
// rectangle in window coordinates ((0, 0) is the outer top-left corner, frame included) and
// clips every operation to it. The desktop owns the pixels; a canvas lives for one paint.

#include <cstddef>
#include <cstdint>

#include "platform/rgb_image.h"
#include "platform/sim/pixel_plane.h"
#include "platform/types.h"

namespace platform::sim {

class Canvas {
public:
    explicit Canvas(PixelPlane& pixels) : pixels_(pixels) {}
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    std::int32_t Width() const { return pixels_.Width(); }
    std::int32_t Height() const { return pixels_.Height(); }

    void Clear(Colour colour) { pixels_.Fill(colour); }
    void SetPixel(std::int32_t x, std::int32_t y, Colour colour) { pixels_.Set(x, y, colour); }
    // Black outside the canvas.
    Colour GetPixel(std::int32_t x, std::int32_t y) const { return pixels_.At(x, y); }
    // Fills width x height pixels from (x, y); clipped.
    void FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  Colour colour);
    // Draws a whole picture with its top-left corner at (x, y); clipped.
    void DrawImage(std::int32_t x, std::int32_t y, const RgbImage& image);
    // Draws a block of 24-bit pixels (blue, green, red bytes; `stride` bytes per row, as a DIB
    // stores them) with its top-left corner at (x, y). `bottomUp` says the first stored row is
    // the bottom one, as in a DIB with a positive height. Clipped.
    void DrawBgr24(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                   const std::uint8_t* rows, std::size_t stride, bool bottomUp);

private:
    PixelPlane& pixels_;
};

}  // namespace platform::sim
