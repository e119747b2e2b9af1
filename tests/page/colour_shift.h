#pragma once
// Pictures of the page as some screens show them: every colour shifted by a few units (colour
// management, a display's profile) or cut to 16-bit 5-6-5 colour (a remote session) and read
// back as 24 bits, the way Windows widens it (the top bits repeated in the low ones).

#include <algorithm>
#include <string>

#include "platform/rgb_image.h"
#include "platform/types.h"

namespace page::testing {

struct ColourShift {
    std::string name;
    int add = 0;         // added to every channel, clamped to 0..255
    bool to565 = false;  // then cut to 5-6-5 and widened again
    int allowance = 0;   // the largest change of a channel this makes
};

inline const ColourShift kColourShifts[] = {
    {"+1", 1, false, 1},
    {"-2", -2, false, 2},
    {"5-6-5", 0, true, 7},
};

inline platform::Colour Shifted(platform::Colour colour, const ColourShift& shift) {
    const auto add = [&](int v) { return std::clamp(v + shift.add, 0, 255); };
    int r = add(platform::RedOf(colour));
    int g = add(platform::GreenOf(colour));
    int b = add(platform::BlueOf(colour));
    if (shift.to565) {
        r = ((r >> 3) << 3) | (r >> 5);
        g = ((g >> 2) << 2) | (g >> 6);
        b = ((b >> 3) << 3) | (b >> 5);
    }
    return platform::Rgb(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                         static_cast<std::uint8_t>(b));
}

inline platform::RgbImage Shifted(const platform::RgbImage& picture, const ColourShift& shift) {
    platform::RgbImage shifted(picture.Width(), picture.Height());
    for (std::int32_t y = 0; y < picture.Height(); ++y) {
        for (std::int32_t x = 0; x < picture.Width(); ++x) {
            shifted.Set(x, y, Shifted(picture.At(x, y), shift));
        }
    }
    return shifted;
}

}  // namespace page::testing
