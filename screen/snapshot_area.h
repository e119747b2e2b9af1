#pragma once
// The rectangles that window captures cut from the snapshot's pixels: which rectangles a
// capture accepts, the part of one that lies on the picture, and a copy of one as a picture of
// its own. Parts outside the snapshot read as black, as a copy between bitmaps leaves them.
// Shared by the capture, colour and template functions; stateless.

#include <cstdint>
#include <optional>

#include "screen/cx_image.h"
#include "screen/rect.h"

namespace screen {

// The largest capture, in pixels; a bigger rectangle is refused as an allocation would be.
inline constexpr std::int64_t kMaxCapturePixels = std::int64_t{1} << 26;

struct CaptureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The size of a capture of `rect`; nullopt for an empty (inverted) rectangle or one larger
// than kMaxCapturePixels.
std::optional<CaptureSize> CaptureSizeOf(const Rect& rect);

// Pixel columns [left, right) and rows [top, bottom) of a picture, y from the top row.
struct PixelSpan {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    std::int64_t Width() const { return right - left; }
    std::int64_t Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
};

// The part of the width x height area at (left, top) that lies on `picture`.
PixelSpan OverlapWith(const CxImage& picture, std::int32_t left, std::int32_t top,
                      std::int32_t width, std::int32_t height);

// Makes `out` a 24-bit width x height copy of the area at (left, top) of the 24-bit `picture`,
// black where the area leaves the picture. False when the image cannot be made.
bool CutFromPicture(const CxImage& picture, std::int32_t left, std::int32_t top, std::int32_t width,
                    std::int32_t height, CxImage& out);

}  // namespace screen
