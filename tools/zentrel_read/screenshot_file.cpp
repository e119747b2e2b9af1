#include "tools/zentrel_read/screenshot_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/bmp_file.h"
#include "tools/zentrel_read/png_decoder.h"

namespace zentrel_read {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

PictureFormat Sniff(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return PictureFormat::kBmp;
    if (bytes.size() >= sizeof kPngSignature &&
        std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0) {
        return PictureFormat::kPng;
    }
    return PictureFormat::kUnknown;
}

std::int32_t ReadI32(const std::uint8_t* p) {
    const std::uint32_t value =
        static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(value);
}

bool SizeAllowed(const char* format, std::int64_t width, std::int64_t height, std::string& error) {
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        error = std::string("a ") + format + " of " + std::to_string(width) + " x " +
                std::to_string(height) + " pixels; at most " + std::to_string(kMaxPictureSide) +
                " x " + std::to_string(kMaxPictureSide) + " is read";
        return false;
    }
    return true;
}

bool DecodeBmpScreenshot(std::span<const std::uint8_t> bytes, LoadedPicture& out,
                         std::string& error) {
    // The declared size is looked at first (BITMAPINFOHEADER width and height at bytes 18 and
    // 22 of the file), so that a huge picture is refused before any pixel is decoded. A
    // negative height means top-down rows. Older, smaller headers are left to the decoder,
    // which refuses them.
    constexpr std::size_t kSizeEnd = 26;
    constexpr std::int32_t kInfoHeaderSize = 40;
    if (bytes.size() >= kSizeEnd && ReadI32(bytes.data() + 14) >= kInfoHeaderSize) {
        const std::int64_t width = ReadI32(bytes.data() + 18);
        const std::int64_t height = ReadI32(bytes.data() + 22);
        if (!SizeAllowed("BMP", width < 0 ? -width : width, height < 0 ? -height : height, error)) {
            return false;
        }
    }
    std::optional<platform::RgbImage> image = platform::DecodeBmp(bytes);
    if (!image || image->Empty()) {
        error =
            "not a readable BMP file (truncated, compressed, or not 1, 4, 8, 24 or 32 bits "
            "per pixel)";
        return false;
    }
    out.image = std::move(*image);
    out.format = PictureFormat::kBmp;
    return true;
}

std::uint32_t ReadU32BigEndian(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

bool DecodePngScreenshot(std::span<const std::uint8_t> bytes, LoadedPicture& out,
                         std::string& error) {
    // The size in the IHDR chunk that follows the signature (width and height at bytes 16 and
    // 20, big-endian), so that a huge picture is named as such; the decoder checks the rest.
    constexpr std::size_t kSizeEnd = 24;
    if (bytes.size() >= kSizeEnd && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0 &&
        !SizeAllowed("PNG", ReadU32BigEndian(bytes.data() + 16),
                     ReadU32BigEndian(bytes.data() + 20), error)) {
        return false;
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string reason;
    if (!PngSize(bytes, width, height, reason)) {
        error = "not a readable PNG file (" + reason + ")";
        return false;
    }
    if (!SizeAllowed("PNG", width, height, error)) return false;
    if (!DecodePng(bytes, out.image, reason)) {
        error = "not a readable PNG file (" + reason + ")";
        return false;
    }
    out.format = PictureFormat::kPng;
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

const char* FormatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::kBmp:
            return "BMP";
        case PictureFormat::kPng:
            return "PNG";
        case PictureFormat::kUnknown:
            break;
    }
    return "unknown";
}

bool DecodeScreenshot(std::span<const std::uint8_t> bytes, LoadedPicture& out, std::string& error) {
    out = LoadedPicture{};
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    switch (Sniff(bytes)) {
        case PictureFormat::kBmp:
            return DecodeBmpScreenshot(bytes, out, error);
        case PictureFormat::kPng:
            return DecodePngScreenshot(bytes, out, error);
        case PictureFormat::kUnknown:
            break;
    }
    error = "neither a BMP nor a PNG file (it starts with neither \"BM\" nor the PNG signature)";
    return false;
}

bool LoadScreenshot(const std::string& path, LoadedPicture& out, std::string& error) {
    out = LoadedPicture{};
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = path + ": cannot open (" + std::strerror(errno) + ")";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        if (bytes.size() + got > kMaxFileBytes) {
            error = path + ": larger than " + std::to_string(kMaxFileBytes) +
                    " bytes, more than any screenshot zentrel-read takes";
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    if (std::ferror(file.get()) != 0) {
        error = path + ": cannot read (" + std::strerror(errno) + ")";
        return false;
    }
    std::string reason;
    if (!DecodeScreenshot(bytes, out, reason)) {
        error = path + ": " + reason;
        return false;
    }
    return true;
}

}  // namespace zentrel_read
