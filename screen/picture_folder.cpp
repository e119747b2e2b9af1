#include "screen/picture_folder.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>

#include "platform/bmp_file.h"
#include "platform/rgb_image.h"
#include "screen/template_cache.h"

namespace screen {
namespace {

// A template or a skin is a few kilobytes; anything this large is not one of ours, and is not
// read into memory.
constexpr std::uintmax_t kMaxPictureFileBytes = std::uintmax_t{64} << 20;

// Owned here for the process.
struct PictureFolderState {
    std::string folder;
    std::vector<std::string> problems;
    std::set<std::string> reported;
};

PictureFolderState& State() {
    static PictureFolderState state;
    return state;
}

void Report(const std::string& file) {
    PictureFolderState& state = State();
    if (!state.reported.insert(file).second) return;
    state.problems.push_back(file +
                             ": not a readable 24- or 32-bit BMP file; using the built-in picture");
}

// The whole file, or nullopt when it cannot be read or is implausibly large.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxPictureFileBytes) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::uintmax_t>(file.gcount()) != size) return std::nullopt;
    return bytes;
}

// The decoder takes every uncompressed depth; the pictures we replace are true colour, so
// palette files are refused here by the bit count in the header (offset 28 of the file).
bool IsTrueColourBmp(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 30) return false;
    const unsigned bitsPerPixel = bytes[28] | (bytes[29] << 8);
    return bitsPerPixel == 24 || bitsPerPixel == 32;
}

bool ToImage(const platform::RgbImage& picture, CxImage& image) {
    const auto width = static_cast<std::uint32_t>(picture.Width());
    const auto height = static_cast<std::uint32_t>(picture.Height());
    if (image.Create(width, height, 24) == nullptr) return false;
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* pixel = image.RowData(height - 1 - y);  // stored rows run bottom-up
        for (std::uint32_t x = 0; x < width; ++x, pixel += 3) {
            const platform::Colour colour =
                picture.At(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
            pixel[0] = platform::BlueOf(colour);
            pixel[1] = platform::GreenOf(colour);
            pixel[2] = platform::RedOf(colour);
        }
    }
    return true;
}

}  // namespace

void SetPictureFolder(const std::string& folder) {
    State().folder = folder;
    ClearTemplateCache();
}

const std::string& PictureFolder() { return State().folder; }

std::string PictureFolderBeside(const std::string& programPath) {
    if (programPath.empty()) return {};
    const std::size_t slash = programPath.find_last_of("\\/");
    if (slash == std::string::npos) return "pictures";
    return programPath.substr(0, slash + 1) + "pictures";
}

std::string PictureFileName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "bmp_%04d.bmp", number & 0xFFFF);
    return name;
}

bool LoadUserPicture(int number, CxImage& image) {
    const std::string& folder = State().folder;
    if (folder.empty()) return false;
    const std::filesystem::path path = std::filesystem::path(folder) / PictureFileName(number);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return false;  // no file: the built-in one
    const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
    std::optional<platform::RgbImage> picture;
    if (bytes && IsTrueColourBmp(*bytes)) picture = platform::DecodeBmp(*bytes);
    if (!picture || !ToImage(*picture, image)) {
        image.Destroy();
        Report(path.string());
        return false;
    }
    return true;
}

const std::vector<std::string>& PictureProblems() { return State().problems; }

void ClearPictureProblems() {
    State().problems.clear();
    State().reported.clear();
}

}  // namespace screen
