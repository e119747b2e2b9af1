#pragma once
// Helpers for the rows of an uncompressed device-independent bitmap: the row stride and the
// reading and writing of one pixel at 1, 4, 8, 24 or 32 bits. Shared by the BMP file codec and
// the simulated desktop's bitmaps; stateless.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/types.h"

namespace platform {

// Bytes per stored row: rows are padded to a multiple of 4 bytes. 0 for a bad depth or width.
std::size_t DibRowStride(std::int32_t width, std::uint16_t bitsPerPixel);

// True for the depths these helpers handle: 1, 4, 8, 24, 32.
bool IsSupportedDibDepth(std::uint16_t bitsPerPixel);

// The palette index of pixel x in a row of a 1-, 4- or 8-bit bitmap (leftmost pixel in the
// most significant bits).
std::uint8_t DibIndexAt(const std::uint8_t* row, std::int32_t x, std::uint16_t bitsPerPixel);
void SetDibIndexAt(std::uint8_t* row, std::int32_t x, std::uint16_t bitsPerPixel,
                   std::uint8_t index);

// The colour of pixel x: the stored blue, green, red bytes for 24 and 32 bits, the palette
// entry for palette depths (black for an index beyond the palette).
Colour DibColourAt(const std::uint8_t* row, std::int32_t x, std::uint16_t bitsPerPixel,
                   std::span<const RgbQuad> palette);

// Stores a colour at pixel x of a 24- or 32-bit row (the fourth byte of a 32-bit pixel is 0).
void SetDibColourAt(std::uint8_t* row, std::int32_t x, std::uint16_t bitsPerPixel, Colour colour);

}  // namespace platform
