#include "platform/screen_colours.h"

#include <algorithm>
#include <charconv>

namespace platform {

std::optional<ScreenColours> ParseScreenColours(std::string_view text) {
    if (text == "exact") return ScreenColours{};
    if (text == "565") return ScreenColours{0, true};
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    int amount = 0;
    const char* end = text.data() + text.size();
    const auto [rest, problem] = std::from_chars(text.data() + 1, end, amount);
    if (problem != std::errc() || rest != end || amount < 1 || amount > kMaxScreenColourShift) {
        return std::nullopt;
    }
    return ScreenColours{text[0] == '+' ? amount : -amount, false};
}

std::string ScreenColoursName(const ScreenColours& colours) {
    if (colours.sixteenBit) return "565";
    if (colours.shift == 0) return "exact";
    return (colours.shift > 0 ? "+" : "") + std::to_string(colours.shift);
}

Colour Shown(Colour colour, const ScreenColours& colours) {
    const auto shifted = [&](int v) { return std::clamp(v + colours.shift, 0, 255); };
    int r = shifted(RedOf(colour));
    int g = shifted(GreenOf(colour));
    int b = shifted(BlueOf(colour));
    if (colours.sixteenBit) {
        r = ((r >> 3) << 3) | (r >> 5);
        g = ((g >> 2) << 2) | (g >> 6);
        b = ((b >> 3) << 3) | (b >> 5);
    }
    return Rgb(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
               static_cast<std::uint8_t>(b));
}

void ShowColours(RgbImage& picture, const ScreenColours& colours) {
    if (colours == ScreenColours{}) return;
    for (std::int32_t y = 0; y < picture.Height(); ++y) {
        for (std::int32_t x = 0; x < picture.Width(); ++x) {
            picture.Set(x, y, Shown(picture.At(x, y), colours));
        }
    }
}

}  // namespace platform
