#pragma once
// RgbImage: a plain true-colour picture held by value, top row first, one COLORREF per pixel.
// It is the exchange format for pictures that are drawn or saved by our own code (the
// simulated desktop's screen, BMP files, generated art); the owner is whoever holds the value.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace platform {

class RgbImage {
public:
    RgbImage() = default;
    // A width x height picture filled with `fill`; a non-positive size gives an empty picture.
    RgbImage(std::int32_t width, std::int32_t height, Colour fill = Rgb(0, 0, 0))
        : width_(width > 0 && height > 0 ? width : 0),
          height_(width > 0 && height > 0 ? height : 0),
          pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    // Black outside the picture.
    Colour At(std::int32_t x, std::int32_t y) const {
        return Contains(x, y) ? pixels_[Index(x, y)] : Rgb(0, 0, 0);
    }
    // Ignored outside the picture.
    void Set(std::int32_t x, std::int32_t y, Colour colour) {
        if (Contains(x, y)) pixels_[Index(x, y)] = colour & 0x00FFFFFF;
    }
    void Fill(Colour colour) { pixels_.assign(pixels_.size(), colour & 0x00FFFFFF); }
    // Row-major, top row first.
    const std::vector<Colour>& Pixels() const { return pixels_; }

    friend bool operator==(const RgbImage&, const RgbImage&) = default;

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<Colour> pixels_;
};

}  // namespace platform
