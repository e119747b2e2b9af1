#include "screen/cx_image.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/system.h"

namespace screen {
namespace {

constexpr char kZeroSizeError[] = "CxImage::Create : width and height must be greater than zero";
constexpr char kTooLargeError[] = "CXIMAGE_MAX_MEMORY exceeded";
constexpr char kNoMemoryError[] = "CxImage::Create can't allocate memory";
constexpr char kTransferError[] = "GetDIBits failed";

// A picture is refused when width x height x bits per pixel, shifted right by 8, exceeds this.
constexpr std::uint64_t kMaxMemory = 256000000;
// The largest width x height x bits per pixel that passes that rule.
constexpr std::uint64_t kMaxPictureBits = (kMaxMemory << 8) | 0xFF;

constexpr std::int32_t kPixelsPerMeter = 3780;  // 96 dots per inch

std::uint16_t StoredDepth(std::uint32_t requested) {
    if (requested <= 1) return 1;
    if (requested <= 4) return 4;
    if (requested <= 8) return 8;
    return 24;
}

std::uint32_t PaletteEntries(std::uint16_t bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
            return 2;
        case 4:
            return 16;
        case 8:
            return 256;
        default:
            return 0;
    }
}

// All size arithmetic is done in 64 bits from 32-bit inputs, so none of it can wrap: the
// pixel count is below 2^64, and the bit count is compared by division, not multiplication.
bool FitsSizeRules(std::uint32_t width, std::uint32_t height, std::uint16_t bitsPerPixel,
                   std::uint64_t& rowStride, std::uint64_t& blockBytes) {
    constexpr std::uint64_t kMaxDimension = std::numeric_limits<std::int32_t>::max();
    // The header stores width and height as signed 32-bit values.
    if (width > kMaxDimension || height > kMaxDimension) return false;
    const std::uint64_t pixels = std::uint64_t{width} * height;
    if (pixels > kMaxPictureBits / bitsPerPixel) return false;
    rowStride = (std::uint64_t{width} * bitsPerPixel + 31) / 32 * 4;
    const std::uint64_t imageBytes = rowStride * height;
    // biSizeImage is a 32-bit field, and the whole block must be addressable.
    if (imageBytes > std::numeric_limits<std::uint32_t>::max()) return false;
    blockBytes = sizeof(platform::DibHeader) +
                 sizeof(platform::RgbQuad) * PaletteEntries(bitsPerPixel) + imageBytes;
    return blockBytes + CxImage::kSpareBytes <= std::numeric_limits<std::size_t>::max();
}

}  // namespace

void CxImage::FreeBlock::operator()(std::uint8_t* block) const { std::free(block); }

CxImage::~CxImage() { Destroy(); }

void CxImage::SetError(const char* message) {
    std::strncpy(lastError_, message, sizeof lastError_ - 1);
    lastError_[sizeof lastError_ - 1] = '\0';
}

std::uint8_t* CxImage::Create(std::uint32_t width, std::uint32_t height,
                              std::uint32_t bitsPerPixel) {
    Destroy();
    if (width == 0 || height == 0) {
        SetError(kZeroSizeError);
        return nullptr;
    }
    const std::uint16_t depth = StoredDepth(bitsPerPixel);
    std::uint64_t stride = 0;
    std::uint64_t blockBytes = 0;
    if (!FitsSizeRules(width, height, depth, stride, blockBytes)) {
        SetError(kTooLargeError);
        return nullptr;
    }
    const std::uint32_t paletteSize = PaletteEntries(depth);

    platform::DibHeader header;
    header.biSize = sizeof(platform::DibHeader);
    header.biWidth = static_cast<std::int32_t>(width);
    header.biHeight = static_cast<std::int32_t>(height);
    header.biPlanes = 1;
    header.biBitCount = depth;
    header.biCompression = 0;
    header.biSizeImage = static_cast<std::uint32_t>(stride * height);
    header.biXPelsPerMeter = kPixelsPerMeter;
    header.biYPelsPerMeter = kPixelsPerMeter;
    header.biClrUsed = paletteSize;
    header.biClrImportant = 0;

    // Zeroed memory: the palette must start black, and pixels read before any transfer (or
    // after a failed one) are then black rather than whatever the heap held.
    const std::size_t allocation = static_cast<std::size_t>(blockBytes) + kSpareBytes;
    auto* block = static_cast<std::uint8_t*>(std::calloc(allocation, 1));
    if (block == nullptr) {
        SetError(kNoMemoryError);
        return nullptr;
    }
    std::memcpy(block, &header, sizeof header);
    block_.reset(block);
    header_ = header;
    rowStride_ = static_cast<std::uint32_t>(stride);
    rows_ = block + sizeof header + sizeof(platform::RgbQuad) * paletteSize;
    return block;
}

bool CxImage::CreateFromBitmap(const platform::Bitmap& bitmap) {
    Destroy();
    if (!bitmap) return false;
    platform::System& os = platform::Os();
    // A bitmap the platform cannot describe reads as 0 x 0, which Create refuses.
    const platform::BitmapInfo info = os.DescribeBitmap(bitmap).value_or(platform::BitmapInfo{});
    if (Create(static_cast<std::uint32_t>(info.width), static_cast<std::uint32_t>(info.height),
               info.bitsPerPixel) == nullptr) {
        return false;
    }
    if (!os.ReadBitmapBits(bitmap, header_, Palette(), rows_)) {
        SetError(kTransferError);
        return false;
    }
    return true;
}

bool CxImage::Destroy() {
    block_.reset();
    header_ = platform::DibHeader{};
    rowStride_ = 0;
    rows_ = nullptr;
    cacheValid_ = false;
    return true;
}

platform::RgbQuad* CxImage::Palette() const {
    if (!block_ || header_.biClrUsed == 0) return nullptr;
    return reinterpret_cast<platform::RgbQuad*>(block_.get() + sizeof(platform::DibHeader));
}

std::uint8_t* CxImage::RowData(std::uint32_t row) {
    if (!block_ || row >= Height()) return nullptr;
    return rows_ + std::size_t{row} * rowStride_;
}

const std::uint8_t* CxImage::RowData(std::uint32_t row) const {
    if (!block_ || row >= Height()) return nullptr;
    return rows_ + std::size_t{row} * rowStride_;
}

platform::RgbQuad CxImage::PixelAt(std::int32_t x, std::int32_t y) const {
    if (!block_) return {};
    if (x < 0 || y < 0 || x >= header_.biWidth || y >= header_.biHeight) return PixelAt(0, 0);
    const std::uint8_t* row = rows_ + static_cast<std::size_t>(y) * rowStride_;
    const auto column = static_cast<std::size_t>(x);
    std::uint32_t index = 0;
    switch (header_.biBitCount) {
        case 24: {
            const std::uint8_t* pixel = row + column * 3;
            return {pixel[0], pixel[1], pixel[2], 0};
        }
        case 8:
            index = row[column];
            break;
        case 4:
            index = (column % 2 == 0) ? row[column / 2] >> 4 : row[column / 2] & 0x0F;
            break;
        default:  // 1 bit: the leftmost pixel in the most significant bit
            index = (row[column / 8] >> (7 - column % 8)) & 1;
            break;
    }
    if (index >= header_.biClrUsed) return {};
    return Palette()[index];
}

void CxImage::SetPixelAt(std::int32_t x, std::int32_t y, platform::Colour colour) {
    if (!block_ || x < 0 || y < 0 || x >= header_.biWidth || y >= header_.biHeight) return;
    std::uint8_t* row = rows_ + static_cast<std::size_t>(y) * rowStride_;
    const auto column = static_cast<std::size_t>(x);
    if (header_.biBitCount == 24) {
        std::uint8_t* pixel = row + column * 3;
        pixel[0] = platform::BlueOf(colour);
        pixel[1] = platform::GreenOf(colour);
        pixel[2] = platform::RedOf(colour);
        return;
    }
    const std::uint8_t index = NearestPaletteIndex(colour);
    switch (header_.biBitCount) {
        case 8:
            row[column] = index;
            break;
        case 4: {
            std::uint8_t& byte = row[column / 2];
            byte = (column % 2 == 0) ? static_cast<std::uint8_t>((byte & 0x0F) | (index << 4))
                                     : static_cast<std::uint8_t>((byte & 0xF0) | (index & 0x0F));
            break;
        }
        default: {
            std::uint8_t& byte = row[column / 8];
            const auto mask = static_cast<std::uint8_t>(0x80 >> (column % 8));
            byte = (index & 1) ? static_cast<std::uint8_t>(byte | mask)
                               : static_cast<std::uint8_t>(byte & ~mask);
            break;
        }
    }
}

// Smallest sum of squared channel differences; the lowest index wins a tie. The start value
// lies above the largest possible distance (3 x 255^2), so entry 0 is always a candidate.
std::uint8_t CxImage::NearestPaletteIndex(platform::Colour colour) {
    if (cacheValid_ && cachedColour_ == colour) return cachedIndex_;
    const platform::RgbQuad* palette = Palette();
    std::uint32_t entries = header_.biClrUsed;
    if (header_.biClrImportant != 0 && header_.biClrImportant < entries) {
        entries = header_.biClrImportant;
    }
    const int red = platform::RedOf(colour);
    const int green = platform::GreenOf(colour);
    const int blue = platform::BlueOf(colour);
    long best = 200000;
    std::uint32_t found = 0;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const long dr = palette[i].rgbRed - red;
        const long dg = palette[i].rgbGreen - green;
        const long db = palette[i].rgbBlue - blue;
        const long distance = dr * dr + dg * dg + db * db;
        if (distance < best) {
            best = distance;
            found = i;
        }
        if (distance == 0) break;
    }
    cachedColour_ = colour;
    cachedIndex_ = static_cast<std::uint8_t>(found);
    cacheValid_ = true;
    return cachedIndex_;
}

platform::Bitmap CxImage::ToBitmap() const {
    if (!block_) return {};
    return platform::Os().CreateDibBitmap(header_, Palette(), rows_);
}

}  // namespace screen
