#include "screen/snapshot_area.h"

#include <algorithm>
#include <cstring>

namespace screen {

std::optional<CaptureSize> CaptureSizeOf(const Rect& rect) {
    // Width and height come in 64 bits (up to 2^32 each); each is bounded before the product
    // is taken, so that it cannot overflow.
    const std::int64_t width = rect.Width();
    const std::int64_t height = rect.Height();
    if (width <= 0 || height <= 0 || width > kMaxCapturePixels || height > kMaxCapturePixels ||
        width * height > kMaxCapturePixels) {
        return std::nullopt;
    }
    return CaptureSize{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

PixelSpan OverlapWith(const CxImage& picture, std::int32_t left, std::int32_t top,
                      std::int32_t width, std::int32_t height) {
    PixelSpan span;
    span.left = std::max<std::int64_t>(left, 0);
    span.top = std::max<std::int64_t>(top, 0);
    span.right = std::min<std::int64_t>(std::int64_t{left} + width, picture.Width());
    span.bottom = std::min<std::int64_t>(std::int64_t{top} + height, picture.Height());
    if (span.Empty()) return PixelSpan{};
    return span;
}

bool CutFromPicture(const CxImage& picture, std::int32_t left, std::int32_t top, std::int32_t width,
                    std::int32_t height, CxImage& out) {
    // Create hands out zeroed pixels: black wherever nothing is copied.
    if (width <= 0 || height <= 0 ||
        out.Create(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 24) ==
            nullptr) {
        return false;
    }
    const PixelSpan on = OverlapWith(picture, left, top, width, height);
    const auto bytes = static_cast<std::size_t>(on.Width()) * 3;
    const std::int64_t pictureHeight = picture.Height();
    for (std::int64_t y = on.top; y < on.bottom; ++y) {
        // Stored rows run bottom-up in both pictures.
        const std::uint8_t* from =
            picture.RowData(static_cast<std::uint32_t>(pictureHeight - 1 - y)) + on.left * 3;
        std::uint8_t* to =
            out.RowData(static_cast<std::uint32_t>(height - 1 - (y - top))) + (on.left - left) * 3;
        std::memcpy(to, from, bytes);
    }
    return true;
}

}  // namespace screen
