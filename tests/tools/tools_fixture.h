#pragma once
// Helpers shared by zentrel-read's tests: a temporary folder removed afterwards, files written
// into it, PNG bytes made with stb_image_write, and pictures cut from others.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/rgb_image.h"

namespace zentrel_read::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("zentrel-read-test-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    std::string Path() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const std::string path = File(name);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr) << path;
        if (file == nullptr) return path;
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    }

private:
    std::filesystem::path path_;
};

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return bytes;
    std::uint8_t buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    std::fclose(file);
    return bytes;
}

// Random colours, seeded.
inline platform::RgbImage NoisePicture(std::int32_t width, std::int32_t height,
                                       std::uint32_t seed) {
    platform::RgbImage picture(width, height);
    std::mt19937 random(seed);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) picture.Set(x, y, random() & 0xFFFFFF);
    }
    return picture;
}

// The area of `picture` at (left, top), width x height; black outside the picture.
inline platform::RgbImage Crop(const platform::RgbImage& picture, std::int32_t left,
                               std::int32_t top, std::int32_t width, std::int32_t height) {
    platform::RgbImage part(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) part.Set(x, y, picture.At(left + x, top + y));
    }
    return part;
}

// Draws `part` into `picture` with its top-left corner at (left, top).
inline void Paste(platform::RgbImage& picture, const platform::RgbImage& part, std::int32_t left,
                  std::int32_t top) {
    for (std::int32_t y = 0; y < part.Height(); ++y) {
        for (std::int32_t x = 0; x < part.Width(); ++x) {
            picture.Set(left + x, top + y, part.At(x, y));
        }
    }
}

// PNG bytes of the picture with 1 (grey: the red channel), 3 or 4 (alpha 128) channels.
std::vector<std::uint8_t> EncodePng(const platform::RgbImage& picture, int channels);

}  // namespace zentrel_read::testing
