#pragma once
// BMP files: decoding the bytes of a .bmp file (BITMAPFILEHEADER + BITMAPINFOHEADER,
// uncompressed 1, 4, 8, 24 or 32 bits, bottom-up or top-down rows) into an RgbImage, and
// encoding an RgbImage as a 24-bit bottom-up BMP file. Free functions, no state.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/rgb_image.h"

namespace platform {

// nullopt for anything that is not a well-formed uncompressed BMP of a supported depth,
// including truncated pixel data and sizes whose byte count would overflow.
std::optional<RgbImage> DecodeBmp(std::span<const std::uint8_t> bytes);

// A complete 24-bit BMP file (3780 pixels per metre, 96 dpi); empty for an empty image.
std::vector<std::uint8_t> EncodeBmp24(const RgbImage& image);

// File helpers over the two above; false / nullopt when the file cannot be written or read.
bool WriteBmpFile(const std::string& path, const RgbImage& image);
std::optional<RgbImage> ReadBmpFile(const std::string& path);

}  // namespace platform
