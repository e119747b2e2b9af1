#include "screen/colour.h"

#include <algorithm>
#include <optional>

#include "platform/system.h"
#include "screen/capture.h"
#include "screen/colour_match.h"
#include "screen/cx_image.h"
#include "screen/snapshot_area.h"

namespace screen {
namespace {

bool IsTrueColour(const CxImage& image) { return image.BitsPerPixel() == 24; }

// The region of FindColourPixel after the inclusive flag and clipping, y from the top row.
struct Region {
    std::int64_t x1, y1, x2, y2;
};

// CountColour of a window rectangle on the snapshot's 24-bit pixels, without a capture: the
// pixels on the snapshot are walked where they lie, and the part of the rectangle beyond the
// snapshot, black in a capture, counts when black matches.
int CountInSnapshot(const CxImage& snapshot, platform::Colour colour, const Rect& rect,
                    int tolerance) {
    const std::optional<CaptureSize> size = CaptureSizeOf(rect);
    const ColourMatch match(colour, tolerance);
    if (!size || match.MatchesNothing()) return 0;
    const PixelSpan on = OverlapWith(snapshot, rect.left, rect.top, size->width, size->height);
    const std::int64_t height = snapshot.Height();
    std::int64_t count = 0;
    for (std::int64_t y = on.top; y < on.bottom; ++y) {
        const std::uint8_t* pixel =
            snapshot.RowData(static_cast<std::uint32_t>(height - 1 - y)) + on.left * 3;
        for (std::int64_t x = on.left; x < on.right; ++x, pixel += 3) count += match.Matches(pixel);
    }
    const std::int64_t outside =
        std::int64_t{size->width} * size->height - on.Width() * on.Height();
    if (outside > 0 && match.Matches(0, 0, 0)) count += outside;
    // At most kMaxCapturePixels.
    return static_cast<int>(count);
}

}  // namespace

int CountColour(CaptureSource& source, platform::WindowHandle window, platform::Colour colour,
                std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                int tolerance) {
    if (!source.IsDesktopWindow(window)) {
        if (const CxImage* pixels =
                source.WindowSnapshot().PixelsFor(Rect{left, top, right, bottom})) {
            return CountInSnapshot(*pixels, colour, Rect{left, top, right, bottom}, tolerance);
        }
    }
    platform::Bitmap capture;
    CaptureRect(source, window, left, top, right, bottom, capture);
    CxImage image;
    image.CreateFromBitmap(capture);
    const ColourMatch match(colour, tolerance);
    if (match.MatchesNothing()) return 0;

    const std::uint32_t width = image.Width();
    const std::uint32_t height = image.Height();
    int count = 0;
    if (IsTrueColour(image)) {
        // Any order will do, so walk the stored rows as they lie in memory.
        for (std::uint32_t row = 0; row < height; ++row) {
            const std::uint8_t* pixel = image.RowData(row);
            for (std::uint32_t x = 0; x < width; ++x, pixel += 3) count += match.Matches(pixel);
        }
    } else {
        for (std::uint32_t row = 0; row < height; ++row) {
            for (std::uint32_t x = 0; x < width; ++x) {
                count += match.Matches(
                    image.PixelAt(static_cast<std::int32_t>(x), static_cast<std::int32_t>(row)));
            }
        }
    }
    return count;
}

int CountColour(CaptureSource& source, platform::WindowHandle window, platform::Colour colour,
                const Rect& rect, int tolerance) {
    return CountColour(source, window, colour, rect.left, rect.top, rect.right, rect.bottom,
                       tolerance);
}

bool FindColourPixel(const platform::Bitmap& bitmap, platform::Colour colour,
                     platform::Point& point, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                     std::int32_t y2, int mode, int direction, bool inclusive, int tolerance) {
    // 64-bit so that growing an edge of INT32_MAX cannot overflow.
    Region region{x1, y1, x2, y2};
    if (inclusive) {
        ++region.x2;
        ++region.y2;
    }
    const BitmapSize size = GetBitmapSize(bitmap);
    CxImage image;
    image.CreateFromBitmap(bitmap);

    const std::int64_t width = size.width;
    const std::int64_t height = size.height;
    region.x1 = std::clamp<std::int64_t>(region.x1, 0, width);
    region.y1 = std::clamp<std::int64_t>(region.y1, 0, height);
    region.x2 = std::min(region.x2, width);
    region.y2 = std::min(region.y2, height);
    if (region.x1 == width || region.y1 == height) return false;

    point = {-1, -1};
    // Never read past the pixels actually held, should the transfer have failed.
    region.x2 = std::min<std::int64_t>(region.x2, image.Width());
    region.y2 = std::min<std::int64_t>(region.y2, image.Height());

    const ColourMatch match(colour, tolerance);
    const bool trueColour = IsTrueColour(image);
    const auto matches = [&](std::int64_t x, std::int64_t y) {
        const auto storedRow = static_cast<std::uint32_t>(height - 1 - y);
        if (trueColour) return match.Matches(image.RowData(storedRow) + x * 3);
        return SameColour(
            image.PixelAt(static_cast<std::int32_t>(x), static_cast<std::int32_t>(storedRow)),
            colour);
    };
    const auto store = [&](std::int64_t x, std::int64_t y) {
        point = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    };

    if (mode == kOutermostColumn && direction == kTowardsStart) {
        // A later match replaces the point only when it lies further left, so each row needs
        // scanning only up to the column found so far, and only to its first match.
        for (std::int64_t y = region.y1; y < region.y2; ++y) {
            const std::int64_t end = point.x == -1 ? region.x2 : point.x;
            for (std::int64_t x = region.x1; x < end; ++x) {
                if (matches(x, y)) {
                    store(x, y);
                    break;
                }
            }
        }
    } else if (mode == kOutermostColumn && direction == kTowardsEnd) {
        for (std::int64_t y = region.y1; y < region.y2; ++y) {
            const std::int64_t stop = point.x == -1 ? region.x1 : std::int64_t{point.x} + 1;
            for (std::int64_t x = region.x2 - 1; x >= stop; --x) {
                if (matches(x, y)) {
                    store(x, y);
                    break;
                }
            }
        }
    } else if (mode == kOutermostRow && (direction == kTowardsStart || direction == kTowardsEnd)) {
        const bool down = direction == kTowardsStart;
        const std::int64_t step = down ? 1 : -1;
        for (std::int64_t y = down ? region.y1 : region.y2 - 1; y >= region.y1 && y < region.y2;
             y += step) {
            for (std::int64_t x = region.x1; x < region.x2; ++x) {
                if (matches(x, y)) {
                    store(x, y);
                    return true;
                }
            }
        }
    }
    return point.x != -1;
}

bool ThresholdBitmap(const platform::Bitmap& source, platform::Colour ink,
                     platform::Colour background, platform::Bitmap& out, int tolerance) {
    CxImage image;
    image.CreateFromBitmap(source);
    const ColourMatch match(ink, tolerance);
    const std::uint32_t width = image.Width();
    const std::uint32_t height = image.Height();
    int count = 0;
    if (IsTrueColour(image)) {
        const std::uint8_t inkBgr[3] = {platform::BlueOf(ink), platform::GreenOf(ink),
                                        platform::RedOf(ink)};
        const std::uint8_t backgroundBgr[3] = {platform::BlueOf(background),
                                               platform::GreenOf(background),
                                               platform::RedOf(background)};
        for (std::uint32_t row = 0; row < height; ++row) {
            std::uint8_t* pixel = image.RowData(row);
            for (std::uint32_t x = 0; x < width; ++x, pixel += 3) {
                const bool isInk = match.Matches(pixel);
                count += isInk;
                const std::uint8_t* paint = isInk ? inkBgr : backgroundBgr;
                pixel[0] = paint[0];
                pixel[1] = paint[1];
                pixel[2] = paint[2];
            }
        }
    } else {
        for (std::uint32_t row = 0; row < height; ++row) {
            for (std::uint32_t x = 0; x < width; ++x) {
                const auto px = static_cast<std::int32_t>(x);
                const auto py = static_cast<std::int32_t>(row);
                const bool isInk = match.Matches(image.PixelAt(px, py));
                count += isInk;
                image.SetPixelAt(px, py, isInk ? ink : background);
            }
        }
    }
    // When `out` is `source`, this releases the source: the image holds all it needs.
    out = image.ToBitmap();
    return count > 0;
}

}  // namespace screen
