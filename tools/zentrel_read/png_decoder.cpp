#include "tools/zentrel_read/png_decoder.h"

#include <limits>
#include <memory>

#include "tools/zentrel_read/screenshot_file.h"

// stb_image: PNG only, from memory, with the dimension limit of zentrel-read, and failure
// texts that say what went wrong.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 8000
#include <stb_image.h>

static_assert(STBI_MAX_DIMENSIONS == zentrel_read::kMaxPictureSide);

namespace zentrel_read {
namespace {

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

bool Fits(std::span<const std::uint8_t> bytes) {
    return bytes.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max());
}

std::string Reason() {
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "unknown failure";
}

}  // namespace

bool PngSize(std::span<const std::uint8_t> bytes, std::int32_t& width, std::int32_t& height,
             std::string& error) {
    if (!Fits(bytes)) {
        error = "file too large";
        return false;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) ==
        0) {
        error = Reason();
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool DecodePng(std::span<const std::uint8_t> bytes, platform::RgbImage& out, std::string& error) {
    if (!Fits(bytes)) {
        error = "file too large";
        return false;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, StbFree> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 3));
    if (!pixels) {
        error = Reason();
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        error = "unexpected picture size";
        return false;
    }
    platform::RgbImage image(w, h);
    const stbi_uc* p = pixels.get();
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x, p += 3)
            image.Set(x, y, platform::Rgb(p[0], p[1], p[2]));
    }
    out = std::move(image);
    return true;
}

}  // namespace zentrel_read
