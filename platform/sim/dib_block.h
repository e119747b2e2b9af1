#pragma once
// DibBlock: the pixels behind one of the simulated desktop's bitmap handles, in the form of a
// device-independent bitmap (header, palette, bottom-up rows padded to 4 bytes), and the
// format conversions that GetDIBits performs for the transfers the system makes. The desktop
// owns every block through its handle table.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/rgb_image.h"
#include "platform/types.h"

namespace platform::sim {

struct DibBlock {
    // Normalised: biHeight > 0 (rows bottom-up), biSizeImage = stride x height, biClrUsed =
    // palette size.
    DibHeader header;
    std::vector<RgbQuad> palette;
    std::vector<std::uint8_t> bits;

    std::int32_t Width() const { return header.biWidth; }
    std::int32_t Height() const { return header.biHeight; }
    std::uint16_t BitsPerPixel() const { return header.biBitCount; }
    std::size_t Stride() const;
    // Row y counted from the top.
    const std::uint8_t* RowFromTop(std::int32_t y) const;
    std::uint8_t* RowFromTop(std::int32_t y);
    // The colour of pixel (x, y), y from the top; black outside.
    Colour ColourAt(std::int32_t x, std::int32_t y) const;
};

// The largest block the desktop makes, in pixels; bigger requests fail as an allocation would.
inline constexpr std::int64_t kMaxDibPixels = std::int64_t{1} << 26;

// A zero-filled block of the given size and depth with `paletteSize` black entries (at most
// 2^bits for palette depths, none for 24 and 32 bits); nullopt for a bad size or depth.
std::optional<DibBlock> MakeDibBlock(std::int32_t width, std::int32_t height,
                                     std::uint16_t bitsPerPixel, std::uint32_t paletteSize);
// The same block with its rows in the allocation of `storage` (whatever it holds), which is
// taken only when the block is made; a fresh allocation costs far more than zeroing one.
std::optional<DibBlock> MakeDibBlock(std::int32_t width, std::int32_t height,
                                     std::uint16_t bitsPerPixel, std::uint32_t paletteSize,
                                     std::vector<std::uint8_t>& storage);
// The bytes of the rows of a block MakeDibBlock would make; 0 for a size or depth it refuses.
std::size_t DibBlockBytes(std::int32_t width, std::int32_t height, std::uint16_t bitsPerPixel);

// CreateDIBSection + copy of the rows: accepts bottom-up and top-down headers of the supported
// depths, uncompressed. `bits` may be null (the block stays black); at most biSizeImage bytes
// are copied when that field is set and smaller than the rows.
std::optional<DibBlock> DibBlockFromHeader(const DibHeader& header, const RgbQuad* palette,
                                           const std::uint8_t* bits);

// A 24- or 32-bit block holding a picture.
std::optional<DibBlock> DibBlockFromImage(const RgbImage& image, std::uint16_t bitsPerPixel);

// The block as a picture.
RgbImage DibBlockToImage(const DibBlock& block);

// GetDIBits into the format of `header`: same width and height (either row order) required.
// Handles any source to 24 or 32 bits, and a palette source to the same palette depth (indexes
// and palette copied). False for what it does not convert (true colour or another palette
// depth to a palette format, compression, sizes that differ).
bool ReadDibBlock(const DibBlock& block, const DibHeader& header, RgbQuad* palette,
                  std::uint8_t* bits);

}  // namespace platform::sim
