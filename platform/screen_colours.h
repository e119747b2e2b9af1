#pragma once
// How a screen may show a picture's colours: every channel shifted by a few units (colour
// management, a display's profile), or cut to 16-bit 5-6-5 colour (a remote session) and read
// back as 24 bits the way Windows widens it (the top bits repeated in the low ones).

#include <optional>
#include <string>
#include <string_view>

#include "platform/rgb_image.h"
#include "platform/types.h"

namespace platform {

struct ScreenColours {
    int shift = 0;            // added to every channel, clamped to 0..255
    bool sixteenBit = false;  // then cut to 5-6-5 and widened again
    friend bool operator==(const ScreenColours&, const ScreenColours&) = default;
};

inline constexpr int kMaxScreenColourShift = 8;

// "exact", "+N" or "-N" (N from 1 to kMaxScreenColourShift), "565"; nothing for anything else.
std::optional<ScreenColours> ParseScreenColours(std::string_view text);
std::string ScreenColoursName(const ScreenColours& colours);

Colour Shown(Colour colour, const ScreenColours& colours);
// Every pixel as the screen shows it.
void ShowColours(RgbImage& picture, const ScreenColours& colours);

}  // namespace platform
