#include "resources/generator/ico_file.h"

#include <cstddef>

namespace art {
namespace {

constexpr std::uint32_t kDirectoryHeaderSize = 6;
constexpr std::uint32_t kDirectoryEntrySize = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

std::uint32_t MaskStride(std::int32_t width) {
    return static_cast<std::uint32_t>((width + 31) / 32 * 4);  // 1 bit per pixel, 4-byte rows
}

std::uint32_t ImageBytes(const platform::RgbImage& image) {
    const auto w = static_cast<std::uint32_t>(image.Width());
    const auto h = static_cast<std::uint32_t>(image.Height());
    return kInfoHeaderSize + w * h * 4 + MaskStride(image.Width()) * h;
}

void PutImage(std::vector<std::uint8_t>& out, const platform::RgbImage& image,
              platform::Colour clear) {
    const std::int32_t w = image.Width();
    const std::int32_t h = image.Height();
    PutU32(out, kInfoHeaderSize);
    PutU32(out, static_cast<std::uint32_t>(w));
    PutU32(out, static_cast<std::uint32_t>(2 * h));  // colour rows and mask rows
    PutU16(out, 1);
    PutU16(out, 32);
    for (int i = 0; i < 6; ++i) PutU32(out, 0);  // BI_RGB, sizes and resolutions unset
    for (std::int32_t y = h - 1; y >= 0; --y) {  // bottom-up
        for (std::int32_t x = 0; x < w; ++x) {
            const platform::Colour c = image.At(x, y);
            const bool transparent = c == clear;
            out.push_back(transparent ? 0 : platform::BlueOf(c));
            out.push_back(transparent ? 0 : platform::GreenOf(c));
            out.push_back(transparent ? 0 : platform::RedOf(c));
            out.push_back(transparent ? 0 : 0xFF);
        }
    }
    const std::uint32_t stride = MaskStride(w);
    for (std::int32_t y = h - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (std::int32_t x = 0; x < w; ++x) {
            if (image.At(x, y) == clear) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeIco(std::span<const platform::RgbImage> images,
                                    platform::Colour clear) {
    if (images.empty()) return {};
    for (const auto& image : images) {
        if (image.Empty() || image.Width() > 256 || image.Height() > 256) return {};
    }
    std::vector<std::uint8_t> out;
    PutU16(out, 0);  // reserved
    PutU16(out, 1);  // icon
    PutU16(out, static_cast<std::uint32_t>(images.size()));
    std::uint32_t offset =
        kDirectoryHeaderSize + kDirectoryEntrySize * static_cast<std::uint32_t>(images.size());
    for (const auto& image : images) {
        out.push_back(static_cast<std::uint8_t>(image.Width() & 0xFF));  // 256 is stored as 0
        out.push_back(static_cast<std::uint8_t>(image.Height() & 0xFF));
        out.push_back(0);  // no palette
        out.push_back(0);
        PutU16(out, 1);   // planes
        PutU16(out, 32);  // bits per pixel
        PutU32(out, ImageBytes(image));
        PutU32(out, offset);
        offset += ImageBytes(image);
    }
    for (const auto& image : images) PutImage(out, image, clear);
    return out;
}

}  // namespace art
