#include "screen/window_snapshot.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/system.h"

namespace screen {

void Snapshot::Replace(platform::Bitmap bitmap) {
    hasPixels_ = false;
    bitmap_ = std::move(bitmap);
    hasPixels_ = ReadPixels();
}

void Snapshot::Reset() {
    hasPixels_ = false;
    pixels_.Destroy();
    bitmap_.Reset();
}

bool Snapshot::ReadPixels() {
    if (!bitmap_) return false;
    platform::System& os = platform::Os();
    const std::optional<platform::BitmapInfo> info = os.DescribeBitmap(bitmap_);
    // A palette picture is cut and searched as a bitmap, as it always was.
    if (!info || info->bitsPerPixel <= 8 || info->width <= 0 || info->height <= 0) return false;
    const auto width = static_cast<std::uint32_t>(info->width);
    const auto height = static_cast<std::uint32_t>(info->height);
    if (pixels_.Width() != width || pixels_.Height() != height || pixels_.BitsPerPixel() != 24) {
        return pixels_.CreateFromBitmap(bitmap_) && pixels_.BitsPerPixel() == 24;
    }
    // The same size as the last picture: its block takes the new pixels. A new block would
    // be written for the first time by the transfer, page by page, which under Wine costs
    // several times the transfer itself.
    platform::DibHeader header;
    header.biWidth = info->width;
    header.biHeight = info->height;
    header.biBitCount = 24;
    header.biSizeImage = pixels_.RowStride() * height;
    return os.ReadBitmapBits(bitmap_, header, nullptr, pixels_.RowData(0));
}

}  // namespace screen
