#include "platform/sim/dib_block.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/dib_rows.h"

namespace platform::sim {
namespace {

std::uint32_t MaxPaletteSize(std::uint16_t bitsPerPixel) {
    return bitsPerPixel <= 8 ? 1u << bitsPerPixel : 0u;
}

}  // namespace

std::size_t DibBlock::Stride() const { return DibRowStride(header.biWidth, header.biBitCount); }

const std::uint8_t* DibBlock::RowFromTop(std::int32_t y) const {
    return bits.data() + Stride() * static_cast<std::size_t>(Height() - 1 - y);
}

std::uint8_t* DibBlock::RowFromTop(std::int32_t y) {
    return bits.data() + Stride() * static_cast<std::size_t>(Height() - 1 - y);
}

Colour DibBlock::ColourAt(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return Rgb(0, 0, 0);
    return DibColourAt(RowFromTop(y), x, BitsPerPixel(), palette);
}

std::size_t DibBlockBytes(std::int32_t width, std::int32_t height, std::uint16_t bitsPerPixel) {
    if (width <= 0 || height <= 0 || !IsSupportedDibDepth(bitsPerPixel)) return 0;
    if (std::int64_t{width} * height > kMaxDibPixels) return 0;
    return DibRowStride(width, bitsPerPixel) * static_cast<std::size_t>(height);
}

std::optional<DibBlock> MakeDibBlock(std::int32_t width, std::int32_t height,
                                     std::uint16_t bitsPerPixel, std::uint32_t paletteSize) {
    std::vector<std::uint8_t> storage;
    return MakeDibBlock(width, height, bitsPerPixel, paletteSize, storage);
}

std::optional<DibBlock> MakeDibBlock(std::int32_t width, std::int32_t height,
                                     std::uint16_t bitsPerPixel, std::uint32_t paletteSize,
                                     std::vector<std::uint8_t>& storage) {
    if (DibBlockBytes(width, height, bitsPerPixel) == 0) return std::nullopt;
    DibBlock block;
    block.bits = std::move(storage);
    block.header.biWidth = width;
    block.header.biHeight = height;
    block.header.biBitCount = bitsPerPixel;
    const std::size_t stride = DibRowStride(width, bitsPerPixel);
    block.header.biSizeImage =
        static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height));
    block.header.biClrUsed = std::min(paletteSize, MaxPaletteSize(bitsPerPixel));
    block.palette.assign(block.header.biClrUsed, RgbQuad{});
    block.bits.assign(block.header.biSizeImage, 0);
    return block;
}

std::optional<DibBlock> DibBlockFromHeader(const DibHeader& header, const RgbQuad* palette,
                                           const std::uint8_t* bits) {
    if (header.biCompression != 0 || header.biHeight == 0 || header.biHeight == INT32_MIN) {
        return std::nullopt;
    }
    const bool bottomUp = header.biHeight > 0;
    const std::int32_t height = bottomUp ? header.biHeight : -header.biHeight;
    const std::uint32_t paletteSize =
        header.biClrUsed != 0 ? header.biClrUsed : MaxPaletteSize(header.biBitCount);
    std::optional<DibBlock> block =
        MakeDibBlock(header.biWidth, height, header.biBitCount, paletteSize);
    if (!block) return std::nullopt;
    if (palette != nullptr) {
        std::copy_n(palette, block->palette.size(), block->palette.begin());
    }
    if (bits != nullptr) {
        const std::size_t stride = block->Stride();
        std::size_t available = block->bits.size();
        if (header.biSizeImage != 0)
            available = std::min<std::size_t>(available, header.biSizeImage);
        // Stored row r of the source is row r from the bottom (bottom-up) or from the top.
        for (std::int32_t r = 0; r < height; ++r) {
            const std::size_t from = stride * static_cast<std::size_t>(r);
            if (from >= available) break;
            const std::int32_t fromBottom = bottomUp ? r : height - 1 - r;
            std::uint8_t* to = block->bits.data() + stride * static_cast<std::size_t>(fromBottom);
            std::memcpy(to, bits + from, std::min(stride, available - from));
        }
    }
    return block;
}

std::optional<DibBlock> DibBlockFromImage(const RgbImage& image, std::uint16_t bitsPerPixel) {
    if (bitsPerPixel != 24 && bitsPerPixel != 32) return std::nullopt;
    std::optional<DibBlock> block = MakeDibBlock(image.Width(), image.Height(), bitsPerPixel, 0);
    if (!block) return std::nullopt;
    const std::size_t pixelBytes = bitsPerPixel / 8;
    const auto width = static_cast<std::size_t>(image.Width());
    for (std::int32_t y = 0; y < image.Height(); ++y) {
        const Colour* in = image.Pixels().data() + static_cast<std::size_t>(y) * width;
        std::uint8_t* out = block->RowFromTop(y);
        for (std::size_t x = 0; x < width; ++x, out += pixelBytes) {
            // Blue, green, red, and a zero fourth byte in 32 bits (already there).
            out[0] = BlueOf(in[x]);
            out[1] = GreenOf(in[x]);
            out[2] = RedOf(in[x]);
        }
    }
    return block;
}

RgbImage DibBlockToImage(const DibBlock& block) {
    RgbImage image(block.Width(), block.Height());
    for (std::int32_t y = 0; y < block.Height(); ++y) {
        const std::uint8_t* row = block.RowFromTop(y);
        for (std::int32_t x = 0; x < block.Width(); ++x) {
            image.Set(x, y, DibColourAt(row, x, block.BitsPerPixel(), block.palette));
        }
    }
    return image;
}

bool ReadDibBlock(const DibBlock& block, const DibHeader& header, RgbQuad* palette,
                  std::uint8_t* bits) {
    if (bits == nullptr || header.biCompression != 0) return false;
    if (header.biHeight == 0 || header.biHeight == INT32_MIN) return false;
    const bool bottomUp = header.biHeight > 0;
    const std::int32_t height = bottomUp ? header.biHeight : -header.biHeight;
    if (header.biWidth != block.Width() || height != block.Height()) return false;
    const std::uint16_t to = header.biBitCount;
    const std::uint16_t from = block.BitsPerPixel();
    const bool trueColourTarget = to == 24 || to == 32;
    const bool samePaletteDepth = to == from && to <= 8;
    if (!trueColourTarget && !samePaletteDepth) return false;

    const std::size_t stride = DibRowStride(header.biWidth, to);
    // A true-colour target's pixels are all written below; only its padding needs zeroing.
    const std::size_t pixelBytes =
        trueColourTarget ? static_cast<std::size_t>(header.biWidth) * (to / 8) : 0;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::int32_t stored = bottomUp ? height - 1 - y : y;
        std::uint8_t* out = bits + stride * static_cast<std::size_t>(stored);
        std::memset(out + pixelBytes, 0, stride - pixelBytes);
        const std::uint8_t* in = block.RowFromTop(y);
        if (samePaletteDepth || (to == from && to >= 24)) {
            std::memcpy(out, in, std::min(stride, DibRowStride(header.biWidth, from)));
            continue;
        }
        if (from == 32 && to == 24) {  // every capture of the screen takes this road
            // Four bytes at a time: the fourth lands where the next pixel goes and is
            // overwritten by it; the last pixel of the row has no next one.
            for (std::int32_t x = 0; x + 1 < header.biWidth; ++x, in += 4, out += 3) {
                std::memcpy(out, in, 4);
            }
            std::memcpy(out, in, 3);
            continue;
        }
        for (std::int32_t x = 0; x < header.biWidth; ++x) {
            SetDibColourAt(out, x, to, DibColourAt(in, x, from, block.palette));
        }
    }
    if (samePaletteDepth && palette != nullptr) {
        const std::uint32_t entries = header.biClrUsed != 0
                                          ? std::min(header.biClrUsed, MaxPaletteSize(to))
                                          : MaxPaletteSize(to);
        for (std::uint32_t i = 0; i < entries; ++i) {
            palette[i] = i < block.palette.size() ? block.palette[i] : RgbQuad{};
        }
    }
    return true;
}

}  // namespace platform::sim
