#include "screen/template_search.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
#include <vector>

#include "platform/system.h"
#include "screen/capture.h"
#include "screen/colour_match.h"
#include "screen/cx_image.h"
#include "screen/picture_folder.h"
#include "screen/snapshot_area.h"
#include "screen/template_cache.h"
#include "screen/template_row_compare.h"

namespace screen {
namespace {

using row_compare::BoundsChunk;
using row_compare::kPixelsPerChunk;

struct Geometry {
    std::int64_t width, height;                  // capture
    std::int64_t templateWidth, templateHeight;  // template
};

// Where each row of a picture (or of a rectangle of one) starts, top row first.
using Rows = std::vector<const std::uint8_t*>;

// Row pointers of a picture top row first (stored rows run bottom-up).
Rows RowsFromTop(const CxImage& image) {
    Rows rows(image.Height());
    for (std::uint32_t y = 0; y < image.Height(); ++y) {
        rows[y] = image.RowData(image.Height() - 1 - y);
    }
    return rows;
}

// The capture values that agree with each template pixel, top row first, every row padded to
// whole chunks. Worked out once per search, so that comparing a byte costs one subtraction and
// one compare.
struct TemplateBounds {
    std::int64_t height = 0;
    std::int64_t chunksPerRow = 0;
    std::vector<BoundsChunk> chunks;

    const BoundsChunk* Row(std::int64_t j) const {
        return &chunks[static_cast<std::size_t>(j * chunksPerRow)];
    }
};

// Each channel agrees with the values within `reach` (0 to 255) of the template's, cut to the
// byte range so that no bound wraps.
TemplateBounds BoundsOf(const CxImage& templ, const Geometry& g, int reach) {
    const std::int64_t tw = g.templateWidth;
    TemplateBounds bounds;
    bounds.height = g.templateHeight;
    bounds.chunksPerRow = (tw + kPixelsPerChunk - 1) / kPixelsPerChunk;
    bounds.chunks.assign(static_cast<std::size_t>(bounds.height * bounds.chunksPerRow),
                         row_compare::AlwaysAgreeingChunk());
    for (std::int64_t j = 0; j < bounds.height; ++j) {
        const std::uint8_t* row = templ.RowData(static_cast<std::uint32_t>(bounds.height - 1 - j));
        for (std::int64_t i = 0; i < tw; ++i) {
            BoundsChunk& chunk = bounds.chunks[static_cast<std::size_t>(j * bounds.chunksPerRow +
                                                                        i / kPixelsPerChunk)];
            const std::int64_t at = (i % kPixelsPerChunk) * 3;
            for (int c = 0; c < 3; ++c) {
                const int value = row[i * 3 + c];
                const int low = std::max(value - reach, 0);
                const int high = std::min(value + reach, 255);
                chunk.low[at + c] = static_cast<std::uint8_t>(low);
                chunk.span[at + c] = static_cast<std::uint8_t>(high - low);
            }
        }
    }
    return bounds;
}

// The template's top-left pixel five times over: one chunk comparison tries it at five
// neighbouring positions.
BoundsChunk FirstPixelFiveTimes(const TemplateBounds& bounds) {
    const BoundsChunk& first = bounds.chunks.front();
    BoundsChunk five = row_compare::AlwaysAgreeingChunk();
    for (std::int64_t i = 0; i < kPixelsPerChunk; ++i) {
        for (int c = 0; c < 3; ++c) {
            five.low[i * 3 + c] = first.low[c];
            five.span[i * 3 + c] = first.span[c];
        }
    }
    return five;
}

platform::Point TopLeft(std::int64_t x, std::int64_t y) {
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

// Budget 0: the first position, in raster order, where every pixel agrees.
bool SearchExact(const Rows& rows, const TemplateBounds& bounds, const Geometry& g,
                 platform::Point& topLeft) {
    const auto agreesAt = [&](std::int64_t x, std::int64_t y) {
        for (std::int64_t j = 0; j < bounds.height; ++j) {
            const std::uint8_t* pixels = rows[static_cast<std::size_t>(y + j)] + x * 3;
            const BoundsChunk* row = bounds.Row(j);
            for (std::int64_t k = 0; k < bounds.chunksPerRow; ++k) {
                if (row_compare::ChunkAgreements(pixels + k * kPixelsPerChunk * 3, row[k]) !=
                    row_compare::kEveryPixel) {
                    return false;
                }
            }
        }
        return true;
    };
    // Tries the positions x + i whose bit (3 i) is set, in order; sets topLeft on success.
    const auto acceptFirstOf = [&](unsigned candidates, std::int64_t x, std::int64_t y) {
        for (; candidates != 0; candidates &= candidates - 1) {
            const std::int64_t at = x + std::countr_zero(candidates) / 3;
            if (agreesAt(at, y)) {
                topLeft = TopLeft(at, y);
                return true;
            }
        }
        return false;
    };
    // On unrelated content almost every position fails on its first pixel, so that pixel is
    // tried first, at five positions at once.
    const BoundsChunk firstPixel = FirstPixelFiveTimes(bounds);
    const std::int64_t lastX = g.width - g.templateWidth;
    const std::int64_t lastY = g.height - g.templateHeight;
    for (std::int64_t y = 0; y <= lastY; ++y) {
        const std::uint8_t* top = rows[static_cast<std::size_t>(y)];
        std::int64_t x = 0;
        // Whole chunks of positions first: on unrelated content this loop is nearly all the
        // cost, so it carries no mask for the row's end.
        for (; x + kPixelsPerChunk - 1 <= lastX; x += kPixelsPerChunk) {
            const unsigned candidates = row_compare::ChunkAgreements(top + x * 3, firstPixel);
            if (candidates != 0 && acceptFirstOf(candidates, x, y)) return true;
        }
        // Fewer than five positions left: the chunk reaches past the last one.
        if (x <= lastX) {
            const unsigned candidates = row_compare::ChunkAgreements(top + x * 3, firstPixel) &
                                        row_compare::FirstPixels(lastX - x + 1);
            if (acceptFirstOf(candidates, x, y)) return true;
        }
    }
    return false;
}

// The first position, in raster order, with at most `budget` (above 0) disagreeing pixels.
// On unrelated content every position costs at least budget + 1 comparisons, so whole rows
// are compared and the count checked at the end of each: a position is given up at the end
// of the first template row that takes it past the budget rather than at the exact pixel,
// which reads a few more pixels but accepts exactly the same positions.
bool SearchWithinBudget(const Rows& rows, const TemplateBounds& bounds, const Geometry& g,
                        int budget, platform::Point& topLeft) {
    const auto withinBudgetAt = [&](std::int64_t x, std::int64_t y) {
        int mismatches = 0;
        for (std::int64_t j = 0; j < bounds.height; ++j) {
            const std::uint8_t* pixels = rows[static_cast<std::size_t>(y + j)] + x * 3;
            const BoundsChunk* row = bounds.Row(j);
            for (std::int64_t k = 0; k < bounds.chunksPerRow; ++k) {
                mismatches +=
                    row_compare::ChunkMismatches(pixels + k * kPixelsPerChunk * 3, row[k]);
            }
            if (mismatches > budget) return false;
        }
        return true;
    };
    const std::int64_t lastX = g.width - g.templateWidth;
    const std::int64_t lastY = g.height - g.templateHeight;
    for (std::int64_t y = 0; y <= lastY; ++y) {
        for (std::int64_t x = 0; x <= lastX; ++x) {
            if (withinBudgetAt(x, y)) {
                topLeft = TopLeft(x, y);
                return true;
            }
        }
    }
    return false;
}

// Both pictures 24-bit; the capture given by its rows, top row first, g.width pixels each. A
// chunk comparison may read up to 13 bytes past a row's last pixel: that memory must belong
// to the picture (the next stored row, or CxImage's spare bytes after the last).
bool SearchTrueColour(const Rows& rows, const CxImage& templ, const Geometry& g, int budget,
                      int tolerance, platform::Point& topLeft) {
    if (tolerance < 0) {
        // No pair agrees: only the first position can be accepted, and only when the whole
        // template fits in the budget.
        if (g.templateWidth * g.templateHeight > budget) return false;
        topLeft = {0, 0};
        return true;
    }
    const TemplateBounds bounds = BoundsOf(templ, g, std::min(tolerance, 255));
    return budget == 0 ? SearchExact(rows, bounds, g, topLeft)
                       : SearchWithinBudget(rows, bounds, g, budget, topLeft);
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

// The checks every search makes before it looks at a pixel: a template with pixels, no larger
// than the capture, and a budget that a perfect position meets.
bool CanMatch(const Geometry& g, int budget) {
    if (g.templateWidth == 0 || g.templateHeight == 0) return false;
    if (g.templateWidth > g.width || g.templateHeight > g.height) return false;
    // Even a perfect position has 0 mismatches, which a negative budget does not allow.
    return budget >= 0;
}

bool AnswerCentre(bool found, const platform::Point& topLeft, const Geometry& g,
                  platform::Point& point) {
    if (!found) return false;
    point = {static_cast<std::int32_t>(topLeft.x + g.templateWidth / 2),
             static_cast<std::int32_t>(topLeft.y + g.templateHeight / 2)};
    return true;
}

// MatchTemplate on the two pictures.
bool MatchImages(const CxImage& capture, const CxImage& templ, int budget, int tolerance,
                 platform::Point& point) {
    const Geometry g{capture.Width(), capture.Height(), templ.Width(), templ.Height()};
    if (!CanMatch(g, budget)) return false;
    platform::Point topLeft;
    const bool found =
        (capture.IsPalette() || templ.IsPalette())
            ? SearchPalette(capture, templ, g, topLeft)
            : SearchTrueColour(RowsFromTop(capture), templ, g, budget, tolerance, topLeft);
    return AnswerCentre(found, topLeft, g, point);
}

// MatchTemplate of the template against the window rectangle at (left, top), read from the
// snapshot's 24-bit pixels as a capture of it would hold them. A rectangle that lies on the
// snapshot is searched where it lies, without a copy.
bool MatchInSnapshot(const CxImage& snapshot, const Rect& rect, const CxImage& templ, int budget,
                     int tolerance, platform::Point& point) {
    const std::optional<CaptureSize> size = CaptureSizeOf(rect);
    if (!size) return false;
    const PixelSpan on = OverlapWith(snapshot, rect.left, rect.top, size->width, size->height);
    const bool onSnapshot = on.Width() == size->width && on.Height() == size->height;
    if (!onSnapshot || templ.IsPalette()) {
        CxImage capture;
        CutFromPicture(snapshot, rect.left, rect.top, size->width, size->height, capture);
        return MatchImages(capture, templ, budget, tolerance, point);
    }
    const Geometry g{size->width, size->height, templ.Width(), templ.Height()};
    if (!CanMatch(g, budget)) return false;
    // Rows of the rectangle inside the snapshot's rows; a vector load past the rectangle's
    // right edge reads on into the snapshot's own row, the next stored row or its spare bytes.
    Rows rows(static_cast<std::size_t>(size->height));
    const std::int64_t snapshotHeight = snapshot.Height();
    for (std::int64_t y = 0; y < size->height; ++y) {
        rows[static_cast<std::size_t>(y)] =
            snapshot.RowData(static_cast<std::uint32_t>(snapshotHeight - 1 - (on.top + y))) +
            on.left * 3;
    }
    platform::Point topLeft;
    const bool found = SearchTrueColour(rows, templ, g, budget, tolerance, topLeft);
    return AnswerCentre(found, topLeft, g, point);
}

}  // namespace

platform::Bitmap LoadBitmapResource(int number) {
    CxImage userPicture;
    if (LoadUserPicture(number, userPicture)) return userPicture.ToBitmap();
    return platform::Os().LoadBitmapResource(number & 0xFFFF);
}

bool MatchTemplate(const platform::Bitmap& capture, const platform::Bitmap& templ, int budget,
                   platform::Point& point, int tolerance) {
    CxImage captureImage;
    captureImage.CreateFromBitmap(capture);
    CxImage templateImage;
    templateImage.CreateFromBitmap(templ);
    return MatchImages(captureImage, templateImage, budget, tolerance, point);
}

namespace {

// Without a percentage no pixel may differ (FindBitmap).
bool FindTemplate(CaptureSource& source, platform::WindowHandle window, int number,
                  platform::Point& point, std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom, const int* percentage, int tolerance) {
    // Loaded and converted once, then kept.
    const CxImage& templ = TemplatePicture(number);
    if (templ.Width() == 0 || templ.Height() == 0) return false;
    int budget = 0;
    if (percentage != nullptr) {
        budget = MismatchBudget(*percentage, std::int64_t{templ.Width()} * templ.Height());
    }
    platform::Point centre;
    const CxImage* snapshot =
        !source.IsDesktopWindow(window)
            ? source.WindowSnapshot().PixelsFor(Rect{left, top, right, bottom})
            : nullptr;
    if (snapshot != nullptr) {
        if (!MatchInSnapshot(*snapshot, Rect{left, top, right, bottom}, templ, budget, tolerance,
                             centre)) {
            return false;
        }
    } else {
        platform::Bitmap capture;
        CaptureRect(source, window, left, top, right, bottom, capture);
        CxImage captureImage;
        captureImage.CreateFromBitmap(capture);
        if (!MatchImages(captureImage, templ, budget, tolerance, centre)) return false;
    }
    point = {centre.x + left, centre.y + top};
    return true;
}

}  // namespace

bool FindBitmap(CaptureSource& source, platform::WindowHandle window, int number,
                platform::Point& point, std::int32_t left, std::int32_t top, std::int32_t right,
                std::int32_t bottom, int tolerance) {
    return FindTemplate(source, window, number, point, left, top, right, bottom, nullptr,
                        tolerance);
}

bool FindBitmap(CaptureSource& source, platform::WindowHandle window, int number,
                platform::Point& point, const Rect& rect, int tolerance) {
    return FindBitmap(source, window, number, point, rect.left, rect.top, rect.right, rect.bottom,
                      tolerance);
}

bool FindBitmapApprox(CaptureSource& source, platform::WindowHandle window, int number,
                      platform::Point& point, std::int32_t left, std::int32_t top,
                      std::int32_t right, std::int32_t bottom, int percentage, int tolerance) {
    return FindTemplate(source, window, number, point, left, top, right, bottom, &percentage,
                        tolerance);
}

bool FindBitmapApprox(CaptureSource& source, platform::WindowHandle window, int number,
                      platform::Point& point, const Rect& rect, int percentage, int tolerance) {
    return FindBitmapApprox(source, window, number, point, rect.left, rect.top, rect.right,
                            rect.bottom, percentage, tolerance);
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
