/*
 * Loads the resource picture and captures the rectangle, both as CxImages, then slides the
 * template over every position where it fits whole. At each position it counts the template pixels
 * whose colour differs from the capture, and keeps the smallest count and the centre where it
 * occurred. A failed load or capture returns with searched false and pixels zero.
 */
#include "tools/zentrel_read/match_distance.h"

#include "platform/bitmap.h"
#include "screen/capture.h"
#include "screen/cx_image.h"
#include "screen/template_search.h"

namespace zentrel_read {
namespace {

// Only red, green and blue are compared; the quad's fourth byte is ignored.
bool SameColour(const platform::RgbQuad& a, const platform::RgbQuad& b) {
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

}  // namespace

MatchDistance BestMatchDistance(screen::CaptureSource& source, platform::WindowHandle window,
                                const screen::Rect& area, int picture) {
    MatchDistance result;
    result.picture = picture;
    const platform::Bitmap templateBitmap = screen::LoadBitmapResource(picture);
    screen::CxImage templ;
    if (!templ.CreateFromBitmap(templateBitmap)) return result;
    platform::Bitmap captured;
    screen::CxImage capture;
    if (!screen::CaptureRect(source, window, area, captured) ||
        !capture.CreateFromBitmap(captured)) {
        return result;
    }

    // CxImage rows are stored bottom-up: row `height - 1 - y` is the picture's row y.
    const auto tw = static_cast<std::int64_t>(templ.Width());
    const auto th = static_cast<std::int64_t>(templ.Height());
    const auto cw = static_cast<std::int64_t>(capture.Width());
    const auto ch = static_cast<std::int64_t>(capture.Height());
    result.pixels = tw * th;
    if (tw <= 0 || th <= 0 || tw > cw || th > ch) return result;
    result.searched = true;
    // Starting one above the pixel count lets the first position win, since it can differ in at
    // most every pixel, so centre is always set once searched is true.
    result.differing = result.pixels + 1;
    for (std::int64_t y = 0; y + th <= ch; ++y) {
        for (std::int64_t x = 0; x + tw <= cw; ++x) {
            std::int64_t differing = 0;
            // Rows stop early once this position can no longer beat the best. The partial count is
            // then at least the best, and the strict comparison below drops it, which also keeps
            // the first position in raster order among ties.
            for (std::int64_t j = 0; j < th && differing < result.differing; ++j) {
                const auto captureRow = static_cast<std::int32_t>(ch - 1 - (y + j));
                const auto templateRow = static_cast<std::int32_t>(th - 1 - j);
                for (std::int64_t i = 0; i < tw; ++i) {
                    const platform::RgbQuad want =
                        templ.PixelAt(static_cast<std::int32_t>(i), templateRow);
                    const platform::RgbQuad seen =
                        capture.PixelAt(static_cast<std::int32_t>(x + i), captureRow);
                    differing += SameColour(want, seen) ? 0 : 1;
                }
            }
            if (differing < result.differing) {
                result.differing = differing;
                // Halves round down: a template 5 wide at x = 10 in an area whose left is 100
                // gives 100 + 10 + 2 = 112.
                result.centre = {static_cast<std::int32_t>(area.left + x + tw / 2),
                                 static_cast<std::int32_t>(area.top + y + th / 2)};
            }
        }
    }
    return result;
}

}  // namespace zentrel_read
