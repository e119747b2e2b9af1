#pragma once
// PixelPlane: the simulated desktop's working pixels (a window's last paint, a composed screen
// area). It holds what an RgbImage holds, top row first, one COLORREF per pixel, and behaves
// the same pixel by pixel, but its rows are open for writing, so that drawing and composing
// copy or fill whole rows, and it changes size in place, so that a plane kept from one paint
// or capture serves the next without a fresh allocation. The desktop owns every plane.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/rgb_image.h"
#include "platform/types.h"

namespace platform::sim {

// What RgbImage keeps of a colour that is set or filled in: the byte above blue is dropped.
constexpr Colour StoredColour(Colour colour) { return colour & 0x00FFFFFF; }

class PixelPlane {
public:
    PixelPlane() = default;

    // Becomes a width x height picture filled with `fill` stored as given, as the RgbImage
    // constructor makes it; a non-positive size gives an empty plane. Keeps the buffer when it
    // is big enough.
    void Reset(std::int32_t width, std::int32_t height, Colour fill);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    // Black outside the plane.
    Colour At(std::int32_t x, std::int32_t y) const {
        return Contains(x, y) ? pixels_[Index(x, y)] : Rgb(0, 0, 0);
    }
    // Ignored outside the plane.
    void Set(std::int32_t x, std::int32_t y, Colour colour) {
        if (Contains(x, y)) pixels_[Index(x, y)] = StoredColour(colour);
    }
    void Fill(Colour colour) { pixels_.assign(pixels_.size(), StoredColour(colour)); }

    // Row y (0 <= y < Height()), Width() pixels. Whatever is written here goes through
    // StoredColour first, as Set does.
    Colour* Row(std::int32_t y) { return pixels_.data() + Index(0, y); }
    const Colour* Row(std::int32_t y) const { return pixels_.data() + Index(0, y); }

    // The same picture as an RgbImage, pixel for pixel.
    RgbImage ToImage() const;

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    // What Reset filled in; every other value a pixel holds has gone through StoredColour.
    Colour resetFill_ = 0;
    std::vector<Colour> pixels_;
};

}  // namespace platform::sim
