#include "platform/dib_rows.h"

namespace platform {

bool IsSupportedDibDepth(std::uint16_t bitsPerPixel) {
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 24 ||
           bitsPerPixel == 32;
}

std::size_t DibRowStride(std::int32_t width, std::uint16_t bitsPerPixel) {
    if (width <= 0 || !IsSupportedDibDepth(bitsPerPixel)) return 0;
    const std::uint64_t bitsPerRow = static_cast<std::uint64_t>(width) * bitsPerPixel;
    return static_cast<std::size_t>((bitsPerRow + 31) / 32 * 4);
}

std::uint8_t DibIndexAt(const std::uint8_t* row, std::int32_t x, std::uint16_t bitsPerPixel) {
    const auto ux = static_cast<std::size_t>(x);
    switch (bitsPerPixel) {
        case 1:
            return static_cast<std::uint8_t>((row[ux / 8] >> (7 - ux % 8)) & 0x01);
        case 4:
            return static_cast<std::uint8_t>(ux % 2 == 0 ? row[ux / 2] >> 4 : row[ux / 2] & 0x0F);
        case 8:
            return row[ux];
        default:
            return 0;
    }
}

void SetDibIndexAt(std::uint8_t* row, std::int32_t x, std::uint16_t bitsPerPixel,
                   std::uint8_t index) {
    const auto ux = static_cast<std::size_t>(x);
    switch (bitsPerPixel) {
        case 1: {
            const auto mask = static_cast<std::uint8_t>(0x80u >> (ux % 8));
            row[ux / 8] = static_cast<std::uint8_t>((index & 1) != 0 ? row[ux / 8] | mask
                                                                     : row[ux / 8] & ~mask);
            break;
        }
        case 4:
            if (ux % 2 == 0) {
                row[ux / 2] =
                    static_cast<std::uint8_t>((row[ux / 2] & 0x0F) | ((index & 0x0F) << 4));
            } else {
                row[ux / 2] = static_cast<std::uint8_t>((row[ux / 2] & 0xF0) | (index & 0x0F));
            }
            break;
        case 8:
            row[ux] = index;
            break;
        default:
            break;
    }
}

Colour DibColourAt(const std::uint8_t* row, std::int32_t x, std::uint16_t bitsPerPixel,
                   std::span<const RgbQuad> palette) {
    const auto ux = static_cast<std::size_t>(x);
    if (bitsPerPixel == 24 || bitsPerPixel == 32) {
        const std::uint8_t* p = row + ux * (bitsPerPixel / 8);
        return Rgb(p[2], p[1], p[0]);
    }
    const std::uint8_t index = DibIndexAt(row, x, bitsPerPixel);
    if (index >= palette.size()) return Rgb(0, 0, 0);
    const RgbQuad& entry = palette[index];
    return Rgb(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

void SetDibColourAt(std::uint8_t* row, std::int32_t x, std::uint16_t bitsPerPixel, Colour colour) {
    if (bitsPerPixel != 24 && bitsPerPixel != 32) return;
    std::uint8_t* p = row + static_cast<std::size_t>(x) * (bitsPerPixel / 8);
    p[0] = BlueOf(colour);
    p[1] = GreenOf(colour);
    p[2] = RedOf(colour);
    if (bitsPerPixel == 32) p[3] = 0;
}

}  // namespace platform
