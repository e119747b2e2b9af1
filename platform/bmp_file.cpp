#include "platform/bmp_file.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/dib_rows.h"

namespace platform {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 3780;  // 96 dots per inch

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void WriteU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void WriteU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
    }
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::optional<RgbImage> DecodeBmp(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize) return std::nullopt;
    const std::uint8_t* p = bytes.data();
    if (p[0] != 'B' || p[1] != 'M') return std::nullopt;
    const std::uint32_t pixelOffset = ReadU32(p + 10);
    const std::uint8_t* info = p + kFileHeaderSize;
    const std::uint32_t infoSize = ReadU32(info);
    // BITMAPINFOHEADER and its later extensions (V4, V5) share the first 40 bytes.
    if (infoSize < kInfoHeaderSize || infoSize > bytes.size() - kFileHeaderSize) {
        return std::nullopt;
    }
    const auto width = static_cast<std::int32_t>(ReadU32(info + 4));
    const auto rawHeight = static_cast<std::int32_t>(ReadU32(info + 8));
    const std::uint16_t bitsPerPixel = ReadU16(info + 14);
    const std::uint32_t compression = ReadU32(info + 16);
    const std::uint32_t colorsUsed = ReadU32(info + 32);
    // BI_RGB only; BI_BITFIELDS with 32 bits is accepted when the masks are the usual BGR.
    if (compression != 0 && !(compression == 3 && bitsPerPixel == 32)) return std::nullopt;
    if (compression == 3) {
        // The red, green and blue masks follow the 40 header bytes in every header version.
        if (bytes.size() < kFileHeaderSize + kInfoHeaderSize + 12) return std::nullopt;
        if (ReadU32(info + 40) != 0x00FF0000 || ReadU32(info + 44) != 0x0000FF00 ||
            ReadU32(info + 48) != 0x000000FF) {
            return std::nullopt;
        }
    }
    if (!IsSupportedDibDepth(bitsPerPixel)) return std::nullopt;
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return std::nullopt;
    const bool bottomUp = rawHeight > 0;
    const std::int32_t height = bottomUp ? rawHeight : -rawHeight;
    if (static_cast<std::int64_t>(width) * height > (std::int64_t{1} << 28)) return std::nullopt;

    std::vector<RgbQuad> palette;
    if (bitsPerPixel <= 8) {
        const std::uint32_t maxEntries = 1u << bitsPerPixel;
        const std::uint32_t entries =
            colorsUsed == 0 || colorsUsed > maxEntries ? maxEntries : colorsUsed;
        const std::size_t paletteAt = kFileHeaderSize + infoSize;
        if (paletteAt + std::size_t{entries} * 4 > bytes.size()) return std::nullopt;
        palette.resize(entries);
        std::memcpy(palette.data(), p + paletteAt, std::size_t{entries} * 4);
    }

    const std::size_t stride = DibRowStride(width, bitsPerPixel);
    const std::size_t rowsBytes = stride * static_cast<std::size_t>(height);
    if (pixelOffset > bytes.size() || bytes.size() - pixelOffset < rowsBytes) return std::nullopt;

    RgbImage image(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        const std::int32_t stored = bottomUp ? height - 1 - y : y;
        const std::uint8_t* row = p + pixelOffset + stride * static_cast<std::size_t>(stored);
        for (std::int32_t x = 0; x < width; ++x) {
            image.Set(x, y, DibColourAt(row, x, bitsPerPixel, palette));
        }
    }
    return image;
}

std::vector<std::uint8_t> EncodeBmp24(const RgbImage& image) {
    if (image.Empty()) return {};
    const std::size_t stride = DibRowStride(image.Width(), 24);
    const std::size_t rowsBytes = stride * static_cast<std::size_t>(image.Height());
    const std::size_t total = kFileHeaderSize + kInfoHeaderSize + rowsBytes;
    if (total > UINT32_MAX) return {};
    std::vector<std::uint8_t> out;
    out.reserve(total);
    out.push_back('B');
    out.push_back('M');
    WriteU32(out, static_cast<std::uint32_t>(total));
    WriteU32(out, 0);
    WriteU32(out, static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize));
    WriteU32(out, static_cast<std::uint32_t>(kInfoHeaderSize));
    WriteU32(out, static_cast<std::uint32_t>(image.Width()));
    WriteU32(out, static_cast<std::uint32_t>(image.Height()));  // positive: bottom-up
    WriteU16(out, 1);
    WriteU16(out, 24);
    WriteU32(out, 0);
    WriteU32(out, static_cast<std::uint32_t>(rowsBytes));
    WriteU32(out, kPixelsPerMetre);
    WriteU32(out, kPixelsPerMetre);
    WriteU32(out, 0);
    WriteU32(out, 0);
    std::vector<std::uint8_t> row(stride, 0);
    for (std::int32_t y = image.Height() - 1; y >= 0; --y) {
        for (std::int32_t x = 0; x < image.Width(); ++x) {
            SetDibColourAt(row.data(), x, 24, image.At(x, y));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

bool WriteBmpFile(const std::string& path, const RgbImage& image) {
    const std::vector<std::uint8_t> bytes = EncodeBmp24(image);
    if (bytes.empty()) return false;
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return false;
    return std::fclose(file.release()) == 0;
}

std::optional<RgbImage> ReadBmpFile(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    if (std::ferror(file.get()) != 0) return std::nullopt;
    return DecodeBmp(bytes);
}

}  // namespace platform
