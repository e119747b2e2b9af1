#include "screen/window_snapshot.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/system.h"
#include "screen/snapshot_area.h"

namespace screen {
namespace {

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

void Snapshot::Replace(platform::Bitmap bitmap) {
    source_.reset();
    hasPixels_ = false;
    inAreas_ = false;
    bitmap_ = std::move(bitmap);
    hasPixels_ = ReadPixels();
}

bool Snapshot::StartAreas(platform::Point origin, std::int32_t width, std::int32_t height) {
    const bool wasInAreas = inAreas_;
    const bool hadPixels = hasPixels_;
    source_.reset();
    hasPixels_ = false;
    inAreas_ = false;
    bitmap_.Reset();
    planned_.clear();
    areaCopies_ = 0;
    areaPixels_ = 0;
    if (!CaptureSizeOf(Rect{0, 0, width - 1, height - 1})) {
        copied_.clear();
        return false;
    }
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    if (pixels_.Width() == w && pixels_.Height() == h && pixels_.BitsPerPixel() == 24) {
        if (wasInAreas && hadPixels) {
            // Only what the last picture copied can be other than black.
            for (const Rect& area : copied_) {
                for (std::int32_t y = area.top; y <= area.bottom; ++y) {
                    std::memset(pixels_.RowData(h - 1 - static_cast<std::uint32_t>(y)) +
                                    std::size_t{3} * static_cast<std::uint32_t>(area.left),
                                0, static_cast<std::size_t>(area.Width()) * 3);
                }
            }
        } else {
            std::memset(pixels_.RowData(0), 0, std::size_t{pixels_.RowStride()} * h);
        }
    } else {
        if (pixels_.Create(w, h, 24) == nullptr) {
            copied_.clear();
            return false;
        }
        std::memset(pixels_.RowData(0), 0, std::size_t{pixels_.RowStride()} * h);
    }
    copied_.clear();
    origin_ = origin;
    inAreas_ = true;
    hasPixels_ = true;
    return true;
}

void Snapshot::PlanAreas(std::span<const Rect> areas) {
    if (!inAreas_) return;
    for (const Rect& area : areas) {
        Rect clipped;
        if (OnPicture(area, clipped)) planned_.push_back(clipped);
    }
}

void Snapshot::Reset() {
    source_.reset();
    hasPixels_ = false;
    inAreas_ = false;
    planned_.clear();
    copied_.clear();
    pixels_.Destroy();
    bitmap_.Reset();
}

const CxImage* Snapshot::PixelsFor(const Rect& rect) {
    if (!inAreas_) return Pixels();
    Rect wanted;
    if (!OnPicture(rect, wanted)) return Pixels();
    for (const Rect& area : copied_) {
        if (Contains(area, wanted)) return Pixels();
    }
    const auto planned = std::find_if(planned_.begin(), planned_.end(),
                                      [&](const Rect& area) { return Contains(area, wanted); });
    if (planned != planned_.end()) {
        // Copied once; a later read inside it finds it among the copied areas.
        const Rect area = *planned;
        planned_.erase(planned);
        CopyFromScreen(area);
    } else {
        CopyFromScreen(wanted);
    }
    return Pixels();
}

bool Snapshot::OnPicture(const Rect& rect, Rect& clipped) const {
    const std::int64_t width = pixels_.Width();
    const std::int64_t height = pixels_.Height();
    const std::int64_t left = std::max<std::int64_t>(rect.left, 0);
    const std::int64_t top = std::max<std::int64_t>(rect.top, 0);
    const std::int64_t right = std::min<std::int64_t>(rect.right, width - 1);
    const std::int64_t bottom = std::min<std::int64_t>(rect.bottom, height - 1);
    if (left > right || top > bottom) return false;
    clipped = {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
               static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
    return true;
}

// Copies the screen's pixels of `area` (on the picture) in. A copy that fails leaves the area
// black, as a failed whole-window copy leaves the whole picture; it is not tried again.
void Snapshot::CopyFromScreen(const Rect& area) {
    copied_.push_back(area);
    ++areaCopies_;
    const auto width = static_cast<std::int32_t>(area.Width());
    const auto height = static_cast<std::int32_t>(area.Height());
    areaPixels_ += std::int64_t{width} * height;
    platform::System& os = platform::Os();
    bool copied = false;
    const platform::Bitmap screen =
        os.CaptureScreen(origin_.x + area.left, origin_.y + area.top, width, height, copied);
    if (!screen || !copied) return;

    const std::uint32_t pictureHeight = pixels_.Height();
    const auto rowBytes = static_cast<std::size_t>(width) * 3;
    const std::size_t stride = (rowBytes + 3) & ~std::size_t{3};
    areaRows_.resize(stride * static_cast<std::size_t>(height));
    platform::DibHeader header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = 24;
    header.biSizeImage = static_cast<std::uint32_t>(areaRows_.size());
    if (os.ReadBitmapBits(screen, header, nullptr, areaRows_.data())) {
        for (std::int32_t y = 0; y < height; ++y) {
            // Both stored bottom-up.
            const std::uint8_t* from =
                areaRows_.data() + stride * static_cast<std::size_t>(height - 1 - y);
            std::uint8_t* to =
                pixels_.RowData(pictureHeight - 1 - static_cast<std::uint32_t>(area.top + y)) +
                std::size_t{3} * static_cast<std::uint32_t>(area.left);
            std::memcpy(to, from, rowBytes);
        }
        return;
    }
    // A screen the platform cannot hand out as 24 bits (a palette screen): pixel by pixel.
    CxImage image;
    if (!image.CreateFromBitmap(screen)) return;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const platform::RgbQuad colour = image.PixelAt(x, height - 1 - y);
            std::uint8_t* to =
                pixels_.RowData(pictureHeight - 1 - static_cast<std::uint32_t>(area.top + y)) +
                std::size_t{3} * static_cast<std::uint32_t>(area.left + x);
            to[0] = colour.rgbBlue;
            to[1] = colour.rgbGreen;
            to[2] = colour.rgbRed;
        }
    }
}

bool Snapshot::ReadPixels() {
    copied_.clear();
    planned_.clear();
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
