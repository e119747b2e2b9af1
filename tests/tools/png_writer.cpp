// stb_image_write for the tests' PNG files, in a file of its own.

#include <vector>

#include "tests/tools/tools_fixture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace zentrel_read::testing {
namespace {

void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const platform::RgbImage& picture, int channels) {
    std::vector<unsigned char> pixels;
    for (const platform::Colour c : picture.Pixels()) {
        pixels.push_back(platform::RedOf(c));
        if (channels == 1) continue;
        pixels.push_back(platform::GreenOf(c));
        pixels.push_back(platform::BlueOf(c));
        if (channels == 4) pixels.push_back(128);
    }
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(Append, &png, picture.Width(), picture.Height(), channels, pixels.data(),
                           picture.Width() * channels);
    return png;
}

}  // namespace zentrel_read::testing
