#include "screen/template_search.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/system.h"
#include "screen/capture.h"
#include "screen/colour_match.h"
#include "screen/cx_image.h"
#include "screen/screen_state.h"

namespace screen {
namespace {

// The capture values that agree with one template pixel, per channel (blue, green, red): an
// unsigned byte difference from `low` of at most `span`. Worked out once per search so that
// comparing a pixel costs three subtractions and compares.
struct PixelBounds {
    std::uint8_t low[3];
    std::uint8_t span[3];
};

inline bool Agrees(const std::uint8_t* bgr, const PixelBounds& bounds) {
    return (static_cast<std::uint8_t>(bgr[0] - bounds.low[0]) <= bounds.span[0]) &
           (static_cast<std::uint8_t>(bgr[1] - bounds.low[1]) <= bounds.span[1]) &
           (static_cast<std::uint8_t>(bgr[2] - bounds.low[2]) <= bounds.span[2]);
}

struct Geometry {
    std::int64_t width, height;                  // capture
    std::int64_t templateWidth, templateHeight;  // template
};

// Row pointers of a picture top row first (stored rows run bottom-up).
std::vector<const std::uint8_t*> RowsFromTop(const CxImage& image) {
    std::vector<const std::uint8_t*> rows(image.Height());
    for (std::uint32_t y = 0; y < image.Height(); ++y) {
        rows[y] = image.RowData(image.Height() - 1 - y);
    }
    return rows;
}

// Both pictures 24-bit. Giving a position up at the first row whose end sees the count past
// the budget (rather than at the exact pixel) reads a few more pixels but accepts exactly the
// same positions.
bool SearchTrueColour(const CxImage& capture, const CxImage& templ, const Geometry& g,
                      int budget, int tolerance, platform::Point& topLeft) {
    const std::int64_t tw = g.templateWidth;
    const std::int64_t th = g.templateHeight;
    if (tolerance < 0) {
        // No pair agrees: only the first position can be accepted, and only when the whole
        // template fits in the budget.
        if (tw * th > budget) return false;
        topLeft = {0, 0};
        return true;
    }
    const int reach = std::min(tolerance, 255);
    std::vector<PixelBounds> bounds(static_cast<std::size_t>(tw * th));
    for (std::int64_t j = 0; j < th; ++j) {
        const std::uint8_t* row = templ.RowData(static_cast<std::uint32_t>(th - 1 - j));
        for (std::int64_t i = 0; i < tw; ++i) {
            PixelBounds& b = bounds[static_cast<std::size_t>(j * tw + i)];
            for (int c = 0; c < 3; ++c) {
                const int value = row[i * 3 + c];
                const int low = std::max(value - reach, 0);
                const int high = std::min(value + reach, 255);
                b.low[c] = static_cast<std::uint8_t>(low);
                b.span[c] = static_cast<std::uint8_t>(high - low);
            }
        }
    }
    const std::vector<const std::uint8_t*> rows = RowsFromTop(capture);
    const std::int64_t lastX = g.width - tw;
    const std::int64_t lastY = g.height - th;
    const PixelBounds first = bounds[0];

    for (std::int64_t y = 0; y <= lastY; ++y) {
        const std::uint8_t* top = rows[static_cast<std::size_t>(y)];
        for (std::int64_t x = 0; x <= lastX; ++x) {
            int mismatches = 0;
            if (!Agrees(top + x * 3, first)) {
                // On unrelated content almost every position ends here.
                if (budget == 0) continue;
                mismatches = 1;
            }
            bool accepted = true;
            for (std::int64_t j = 0; j < th; ++j) {
                const std::uint8_t* pixel = rows[static_cast<std::size_t>(y + j)] + x * 3;
                const PixelBounds* want = &bounds[static_cast<std::size_t>(j * tw)];
                const std::int64_t from = (j == 0) ? 1 : 0;  // the first pixel is done
                if (budget == 0) {
                    std::int64_t i = from;
                    while (i < tw && Agrees(pixel + i * 3, want[i])) ++i;
                    if (i < tw) {
                        accepted = false;
                        break;
                    }
                } else {
                    for (std::int64_t i = from; i < tw; ++i) {
                        mismatches += !Agrees(pixel + i * 3, want[i]);
                    }
                    if (mismatches > budget) {
                        accepted = false;
                        break;
                    }
                }
            }
            if (accepted) {
                topLeft = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
                return true;
            }
        }
    }
    return false;
}

// Either picture has a palette: exact colours through PixelAt, first disagreement ends the
// position.
bool SearchPalette(const CxImage& capture, const CxImage& templ, const Geometry& g,
                   platform::Point& topLeft) {
    const std::int64_t tw = g.templateWidth;
    const std::int64_t th = g.templateHeight;
    const auto at = [](const CxImage& image, std::int64_t x, std::int64_t yFromTop) {
        return image.PixelAt(static_cast<std::int32_t>(x),
                             static_cast<std::int32_t>(image.Height() - 1 - yFromTop));
    };
    for (std::int64_t y = 0; y <= g.height - th; ++y) {
        for (std::int64_t x = 0; x <= g.width - tw; ++x) {
            bool accepted = true;
            for (std::int64_t j = 0; j < th && accepted; ++j) {
                for (std::int64_t i = 0; i < tw; ++i) {
                    if (!SameColour(at(templ, i, j), at(capture, x + i, y + j))) {
                        accepted = false;
                        break;
                    }
                }
            }
            if (accepted) {
                topLeft = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
                return true;
            }
        }
    }
    return false;
}

}  // namespace

platform::Bitmap LoadBitmapResource(int number) {
    return platform::Os().LoadBitmapResource(number & 0xFFFF);
}

bool MatchTemplate(const platform::Bitmap& capture, const platform::Bitmap& templ, int budget,
                   platform::Point& point) {
    CxImage captureImage;
    captureImage.CreateFromBitmap(capture);
    CxImage templateImage;
    templateImage.CreateFromBitmap(templ);
    const Geometry g{captureImage.Width(), captureImage.Height(), templateImage.Width(),
                     templateImage.Height()};
    if (g.templateWidth == 0 || g.templateHeight == 0) return false;
    if (g.templateWidth > g.width || g.templateHeight > g.height) return false;
    // Even a perfect position has 0 mismatches, which a negative budget does not allow.
    if (budget < 0) return false;

    platform::Point topLeft;
    const bool found =
        (captureImage.IsPalette() || templateImage.IsPalette())
            ? SearchPalette(captureImage, templateImage, g, topLeft)
            : SearchTrueColour(captureImage, templateImage, g, budget, MatchTolerance, topLeft);
    if (!found) return false;
    point = {static_cast<std::int32_t>(topLeft.x + g.templateWidth / 2),
             static_cast<std::int32_t>(topLeft.y + g.templateHeight / 2)};
    return true;
}

namespace {

// Without a percentage no pixel may differ (FindBitmap).
bool FindTemplate(platform::WindowHandle window, int number, platform::Point& point,
                  std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  const int* percentage) {
    const platform::Bitmap templ = LoadBitmapResource(number);
    if (!templ) return false;
    platform::Bitmap capture;
    CaptureRect(window, left, top, right, bottom, capture);
    int budget = 0;
    if (percentage != nullptr) {
        const BitmapSize size = GetBitmapSize(templ);
        budget = MismatchBudget(*percentage, std::int64_t{size.width} * size.height);
    }
    platform::Point centre;
    if (!MatchTemplate(capture, templ, budget, centre)) return false;
    point = {centre.x + left, centre.y + top};
    return true;
}

}  // namespace

bool FindBitmap(platform::WindowHandle window, int number, platform::Point& point,
                std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    return FindTemplate(window, number, point, left, top, right, bottom, nullptr);
}

bool FindBitmap(platform::WindowHandle window, int number, platform::Point& point,
                const Rect& rect) {
    return FindBitmap(window, number, point, rect.left, rect.top, rect.right, rect.bottom);
}

bool FindBitmapApprox(platform::WindowHandle window, int number, platform::Point& point,
                      std::int32_t left, std::int32_t top, std::int32_t right,
                      std::int32_t bottom, int percentage) {
    return FindTemplate(window, number, point, left, top, right, bottom, &percentage);
}

bool FindBitmapApprox(platform::WindowHandle window, int number, platform::Point& point,
                      const Rect& rect, int percentage) {
    return FindBitmapApprox(window, number, point, rect.left, rect.top, rect.right, rect.bottom,
                            percentage);
}

int MismatchBudget(int percentage, std::int64_t templatePixels) {
    const auto budget =
        static_cast<float>(percentage / 100.0 * static_cast<double>(templatePixels));
    // Converting a float outside the int range is undefined; saturate instead.
    constexpr float kLimit = 2147483648.0f;  // 2^31
    if (budget >= kLimit) return std::numeric_limits<int>::max();
    if (budget <= -kLimit) return std::numeric_limits<int>::min();
    return static_cast<int>(budget);
}

}  // namespace screen
