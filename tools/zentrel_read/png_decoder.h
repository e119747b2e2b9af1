#pragma once
// PNG decoding through stb_image (Debian's libstb-dev), kept behind two functions so that only
// one file sees the library. stb_image is built for PNG only, with its dimension limit set to
// the largest picture zentrel-read takes.

#include <cstdint>
#include <span>
#include <string>

#include "platform/rgb_image.h"

namespace zentrel_read {

// The picture size a PNG header declares; false (with stb's reason) when the bytes are no PNG.
bool PngSize(std::span<const std::uint8_t> bytes, std::int32_t& width, std::int32_t& height,
             std::string& error);

// The picture, any PNG colour type and depth reduced to 8-bit RGB (an alpha channel is
// dropped). The chunks are checked first (each within the file, image data in the IDAT chunks);
// false with the reason for a file that fails that check, else with stb's reason for a corrupt
// or truncated file.
bool DecodePng(std::span<const std::uint8_t> bytes, platform::RgbImage& out, std::string& error);

}  // namespace zentrel_read
