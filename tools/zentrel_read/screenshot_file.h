#pragma once
// Reading a screenshot file: BMP through the project's own decoder, PNG through stb_image.
// The file's size and the picture's declared size are checked before anything is decoded, so
// a hostile or truncated file gives a message, never a crash or a huge allocation.

#include <cstdint>
#include <span>
#include <string>

#include "platform/rgb_image.h"

namespace zentrel_read {

// The largest picture read, each way. The simulated desktop that shows it keeps bitmaps to
// 2^26 pixels, and the window snapshot is one column and one row larger than the picture:
// 8001 x 8001 still fits.
inline constexpr std::int32_t kMaxPictureSide = 8000;
// The largest file read: a 32-bit BMP of the largest picture, plus room for its headers.
inline constexpr std::uint64_t kMaxFileBytes =
    std::uint64_t{kMaxPictureSide} * kMaxPictureSide * 4 + (1u << 20);

enum class PictureFormat { kUnknown, kBmp, kPng };
const char* FormatName(PictureFormat format);

struct LoadedPicture {
    platform::RgbImage image;
    PictureFormat format = PictureFormat::kUnknown;
};

// Decodes the bytes of a BMP or PNG file. False with the reason in `error` (without the file
// name) for anything else, a truncated or corrupt file, or a picture larger than allowed.
bool DecodeScreenshot(std::span<const std::uint8_t> bytes, LoadedPicture& out, std::string& error);

// Reads and decodes the file. False with "PATH: reason" in `error`.
bool LoadScreenshot(const std::string& path, LoadedPicture& out, std::string& error);

}  // namespace zentrel_read
