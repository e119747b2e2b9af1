#include "platform/sim/pixel_plane.h"

namespace platform::sim {

void PixelPlane::Reset(std::int32_t width, std::int32_t height, Colour fill) {
    const bool empty = width <= 0 || height <= 0;
    width_ = empty ? 0 : width;
    height_ = empty ? 0 : height;
    resetFill_ = fill;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

RgbImage PixelPlane::ToImage() const {
    // An RgbImage stores a colour unchanged only through its constructor's fill, so the plane's
    // own fill goes in that way and every other pixel through Set, which it has already passed.
    RgbImage image(width_, height_, resetFill_);
    for (std::int32_t y = 0; y < height_; ++y) {
        const Colour* row = Row(y);
        for (std::int32_t x = 0; x < width_; ++x) {
            if (row[x] != resetFill_) image.Set(x, y, row[x]);
        }
    }
    return image;
}

}  // namespace platform::sim
