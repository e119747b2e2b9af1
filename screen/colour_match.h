#pragma once
// ColourMatch: the test "each of red, green and blue lies within a tolerance of a colour",
// prepared once so that the pixel loops do three subtractions and compares per pixel. A
// negative tolerance matches nothing; 255 or more matches everything. A plain value.

#include <algorithm>
#include <cstdint>

#include "platform/types.h"

namespace screen {

class ColourMatch {
public:
    ColourMatch(platform::Colour colour, int tolerance) {
        if (tolerance < 0) {
            never_ = true;
            return;
        }
        const int reach = std::min(tolerance, 255);  // keeps colour +/- reach inside int
        SetChannel(0, platform::BlueOf(colour), reach);
        SetChannel(1, platform::GreenOf(colour), reach);
        SetChannel(2, platform::RedOf(colour), reach);
    }

    bool MatchesNothing() const { return never_; }

    // Blue, green, red as stored in a 24-bit row. Branch-free: an unsigned byte difference
    // from the low end lies within the span exactly when the value lies in [low, high].
    bool Matches(std::uint8_t blue, std::uint8_t green, std::uint8_t red) const {
        const bool inside = (static_cast<std::uint8_t>(blue - low_[0]) <= span_[0]) &
                            (static_cast<std::uint8_t>(green - low_[1]) <= span_[1]) &
                            (static_cast<std::uint8_t>(red - low_[2]) <= span_[2]);
        return inside & !never_;
    }
    bool Matches(const std::uint8_t* bgr) const { return Matches(bgr[0], bgr[1], bgr[2]); }
    bool Matches(const platform::RgbQuad& quad) const {
        return Matches(quad.rgbBlue, quad.rgbGreen, quad.rgbRed);
    }

private:
    void SetChannel(int channel, int value, int reach) {
        const int low = std::max(value - reach, 0);
        const int high = std::min(value + reach, 255);
        low_[channel] = static_cast<std::uint8_t>(low);
        span_[channel] = static_cast<std::uint8_t>(high - low);
    }

    std::uint8_t low_[3] = {0, 0, 0};
    std::uint8_t span_[3] = {0, 0, 0};
    bool never_ = false;
};

// Exact equality of red, green and blue (palette comparisons ignore the tolerance).
inline bool SameColour(const platform::RgbQuad& a, const platform::RgbQuad& b) {
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

inline bool SameColour(const platform::RgbQuad& a, platform::Colour b) {
    return a.rgbRed == platform::RedOf(b) && a.rgbGreen == platform::GreenOf(b) &&
           a.rgbBlue == platform::BlueOf(b);
}

}  // namespace screen
