#pragma once
// CxImage: one picture in memory, laid out as a packed device-independent bitmap (40-byte
// header, palette, pixel rows bottom row first, each row padded to a multiple of 4 bytes).
// Every pixel analysis fills one from a platform bitmap, inspects it and lets it go. The image
// is the sole owner of its single heap block; it cannot be copied. The block comes from the
// non-throwing allocator, so running out of memory is an error result, never an exception.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/bitmap.h"
#include "platform/types.h"

namespace screen {

class CxImage {
public:
    CxImage() = default;
    CxImage(const CxImage&) = delete;
    CxImage& operator=(const CxImage&) = delete;
    virtual ~CxImage();

    // Makes a new block for width x height pixels at the depth that `bitsPerPixel` rounds up to
    // (1, 4, 8 or 24); the palette starts black, the pixels are left as allocated. Returns the
    // block's address (the header is at its start), or null with LastError() set.
    std::uint8_t* Create(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel);
    // Copies the pixels of `bitmap` in, converted to the depth Create picks for its bit count.
    // False for a null bitmap, for a failed Create, or when the platform cannot transfer.
    bool CreateFromBitmap(const platform::Bitmap& bitmap);
    // Frees the block; the image is empty again. Always true.
    bool Destroy();

    std::uint32_t Width() const { return static_cast<std::uint32_t>(header_.biWidth); }
    std::uint32_t Height() const { return static_cast<std::uint32_t>(header_.biHeight); }
    std::uint32_t RowStride() const { return rowStride_; }
    std::uint16_t BitsPerPixel() const { return header_.biBitCount; }
    bool IsPalette() const { return header_.biClrUsed != 0; }
    std::uint32_t PaletteSize() const { return header_.biClrUsed; }

    // Stored row `row` (0 is the bottom row of the picture); null when there is no block or the
    // row is not below the height.
    std::uint8_t* RowData(std::uint32_t row);
    const std::uint8_t* RowData(std::uint32_t row) const;

    // The colour of pixel x of stored row y. Outside the picture: the colour of stored pixel
    // (0, 0), or all zeros when there is no block.
    platform::RgbQuad PixelAt(std::int32_t x, std::int32_t y) const;
    // Writes a colour (0x00BBGGRR) to pixel x of stored row y; a palette image stores the index
    // of the nearest palette entry. Nothing happens outside the picture.
    void SetPixelAt(std::int32_t x, std::int32_t y, platform::Colour colour);

    // A new platform bitmap holding a copy of the pixels; null when empty or refused.
    platform::Bitmap ToBitmap() const;

    // Zeroed bytes that the block carries after its last row, outside the bitmap layout, so that
    // a vector loop may read a whole 16-byte chunk starting at any pixel of any row.
    static constexpr std::size_t kSpareBytes = 16;

    // The message of the most recent failure ("" when none happened yet).
    const char* LastError() const { return lastError_; }

private:
    struct FreeBlock {
        void operator()(std::uint8_t* block) const;
    };

    void SetError(const char* message);
    std::uint8_t NearestPaletteIndex(platform::Colour colour);
    platform::RgbQuad* Palette() const;

    std::unique_ptr<std::uint8_t, FreeBlock> block_;
    // The authoritative description; a copy of it sits at the start of the block.
    platform::DibHeader header_;
    std::uint32_t rowStride_ = 0;
    std::uint8_t* rows_ = nullptr;
    char lastError_[256] = {};

    // One-entry cache of the palette search in SetPixelAt.
    platform::Colour cachedColour_ = 0;
    std::uint8_t cachedIndex_ = 0;
    bool cacheValid_ = false;
};

}  // namespace screen
