#pragma once
// Icon files: writes pictures of several sizes as one .ico file, each image stored as a 32-bit
// BGRA bitmap with its AND mask, so Windows' resource compiler and LoadImage accept it.
// A free function, no state.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/rgb_image.h"
#include "platform/types.h"

namespace art {

// The bytes of an .ico file holding `images` in order (each at most 256 x 256); pixels of
// colour `clear` become fully transparent. Empty when there is no image or one is too large.
std::vector<std::uint8_t> EncodeIco(std::span<const platform::RgbImage> images,
                                    platform::Colour clear);

}  // namespace art
