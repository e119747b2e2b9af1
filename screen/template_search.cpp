#include "screen/template_search.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/system.h"
#include "screen/capture.h"
#include "screen/colour_match.h"
#include "screen/cx_image.h"
#include "screen/picture_folder.h"
#include "screen/screen_state.h"
#include "screen/snapshot_area.h"
#include "screen/template_cache.h"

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

#if !defined(__SSE2__)
// Counts the pixels of one template row that disagree with the capture row at `pixel`.
// Without vector instructions: one pixel at a time.
int CountRowMismatches(const std::uint8_t* pixel, const PixelBounds* want, std::int64_t width) {
    int mismatches = 0;
    for (std::int64_t i = 0; i < width; ++i) mismatches += !Agrees(pixel + i * 3, want[i]);
    return mismatches;
}
#else
// Five pixels (15 bytes) per 16-byte chunk; the 16th byte, and the bytes of pixels past the
// template's width in the last chunk, have low 0 and span 255, so they always agree.
struct alignas(16) BoundsChunk {
    std::uint8_t low[16];
    std::uint8_t span[16];
};
constexpr std::int64_t kPixelsPerChunk = 5;

std::vector<BoundsChunk> ChunkBounds(const std::vector<PixelBounds>& bounds, std::int64_t tw,
                                     std::int64_t th, std::int64_t chunksPerRow) {
    BoundsChunk always{};
    std::fill(std::begin(always.span), std::end(always.span), std::uint8_t{255});
    std::vector<BoundsChunk> chunks(static_cast<std::size_t>(th * chunksPerRow), always);
    for (std::int64_t j = 0; j < th; ++j) {
        for (std::int64_t i = 0; i < tw; ++i) {
            const PixelBounds& b = bounds[static_cast<std::size_t>(j * tw + i)];
            BoundsChunk& chunk =
                chunks[static_cast<std::size_t>(j * chunksPerRow + i / kPixelsPerChunk)];
            const std::int64_t at = (i % kPixelsPerChunk) * 3;
            for (int c = 0; c < 3; ++c) {
                chunk.low[at + c] = b.low[c];
                chunk.span[at + c] = b.span[c];
            }
        }
    }
    return chunks;
}

// The pixels of a five-pixel chunk that agree, one bit each at bits 0, 3, 6, 9 and 12: a byte
// agrees when its difference from `low` (wrapping) is at most `span`, a pixel when all three
// of its bytes do.
inline unsigned ChunkAgreements(const std::uint8_t* pixels, const BoundsChunk& chunk) {
    const __m128i capture = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m128i low = _mm_load_si128(reinterpret_cast<const __m128i*>(chunk.low));
    const __m128i span = _mm_load_si128(reinterpret_cast<const __m128i*>(chunk.span));
    const __m128i over = _mm_subs_epu8(_mm_sub_epi8(capture, low), span);
    const auto agree =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(over, _mm_setzero_si128())));
    return agree & agree >> 1 & agree >> 2 & 0x1249;
}

// The number of disagreeing pixels of a five-pixel chunk.
inline int ChunkMismatches(const std::uint8_t* pixels, const BoundsChunk& chunk) {
    const unsigned disagree = ~ChunkAgreements(pixels, chunk) & 0x1249;
    // Multiplying the five one-bit counts by their own pattern sums them in bits 12 to 14,
    // with no carry from the partial sums below.
    return static_cast<int>(((disagree * 0x1249) >> 12) & 7);
}
#endif

// Both pictures 24-bit; the capture given by its rows, top row first, g.width pixels each (a
// vector load may read up to 13 bytes past a row's last pixel: that memory must belong to the
// picture, as CxImage's spare bytes make sure). A position is given up at the end of
// the first template row that takes the count past the budget (rather than at the exact
// pixel): that reads a few more pixels but accepts exactly the same positions.
bool SearchTrueColour(const std::vector<const std::uint8_t*>& rows, const CxImage& templ,
                      const Geometry& g, int budget, int tolerance, platform::Point& topLeft) {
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
    const std::int64_t lastX = g.width - tw;
    const std::int64_t lastY = g.height - th;
    const auto accept = [&](std::int64_t x, std::int64_t y) {
        topLeft = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        return true;
    };

    if (budget == 0) {
        // Whether the whole template agrees at (x, y), its first pixel aside.
        const auto agreesFrom = [&](std::int64_t x, std::int64_t y) {
            for (std::int64_t j = 0; j < th; ++j) {
                const std::uint8_t* pixel = rows[static_cast<std::size_t>(y + j)] + x * 3;
                const PixelBounds* want = &bounds[static_cast<std::size_t>(j * tw)];
                for (std::int64_t i = (j == 0) ? 1 : 0; i < tw; ++i) {
                    if (!Agrees(pixel + i * 3, want[i])) return false;
                }
            }
            return true;
        };
        // On unrelated content almost every position fails on its first pixel, so that pixel
        // is tried first, at five positions at once where vector instructions allow.
        const PixelBounds first = bounds[0];
#if defined(__SSE2__)
        BoundsChunk firstFive{};
        std::fill(std::begin(firstFive.span), std::end(firstFive.span), std::uint8_t{255});
        for (std::int64_t i = 0; i < kPixelsPerChunk; ++i) {
            for (int c = 0; c < 3; ++c) {
                firstFive.low[i * 3 + c] = first.low[c];
                firstFive.span[i * 3 + c] = first.span[c];
            }
        }
#endif
        for (std::int64_t y = 0; y <= lastY; ++y) {
            const std::uint8_t* top = rows[static_cast<std::size_t>(y)];
            std::int64_t x = 0;
#if defined(__SSE2__)
            // Positions x to x + 4: 16 bytes from pixel x stay inside the row.
            for (; x + kPixelsPerChunk - 1 <= lastX; x += kPixelsPerChunk) {
                unsigned candidates = ChunkAgreements(top + x * 3, firstFive);
                while (candidates != 0) {
                    const std::int64_t i = std::countr_zero(candidates) / 3;
                    if (agreesFrom(x + i, y)) return accept(x + i, y);
                    candidates &= candidates - 1;
                }
            }
#endif
            for (; x <= lastX; ++x) {
                if (Agrees(top + x * 3, first) && agreesFrom(x, y)) return accept(x, y);
            }
        }
        return false;
    }

    // With a budget every position costs at least budget + 1 comparisons on unrelated
    // content, so the rows are compared several pixels at a time.
#if defined(__SSE2__)
    // A chunk may read up to 13 bytes past a row's last pixel: into the next stored row, or
    // into the spare bytes after the image's last row.
    const std::int64_t chunksPerRow = (tw + kPixelsPerChunk - 1) / kPixelsPerChunk;
    const std::vector<BoundsChunk> chunks = ChunkBounds(bounds, tw, th, chunksPerRow);
    for (std::int64_t y = 0; y <= lastY; ++y) {
        for (std::int64_t x = 0; x <= lastX; ++x) {
            int mismatches = 0;
            std::int64_t j = 0;
            for (; j < th; ++j) {
                const std::uint8_t* pixel = rows[static_cast<std::size_t>(y + j)] + x * 3;
                const BoundsChunk* want = &chunks[static_cast<std::size_t>(j * chunksPerRow)];
                for (std::int64_t k = 0; k < chunksPerRow; ++k) {
                    mismatches += ChunkMismatches(pixel + k * kPixelsPerChunk * 3, want[k]);
                }
                if (mismatches > budget) break;
            }
            if (j == th) return accept(x, y);
        }
    }
#else
    for (std::int64_t y = 0; y <= lastY; ++y) {
        for (std::int64_t x = 0; x <= lastX; ++x) {
            int mismatches = 0;
            std::int64_t j = 0;
            for (; j < th; ++j) {
                mismatches += CountRowMismatches(rows[static_cast<std::size_t>(y + j)] + x * 3,
                                                 &bounds[static_cast<std::size_t>(j * tw)], tw);
                if (mismatches > budget) break;
            }
            if (j == th) return accept(x, y);
        }
    }
#endif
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
bool MatchImages(const CxImage& capture, const CxImage& templ, int budget, platform::Point& point) {
    const Geometry g{capture.Width(), capture.Height(), templ.Width(), templ.Height()};
    if (!CanMatch(g, budget)) return false;
    platform::Point topLeft;
    const bool found =
        (capture.IsPalette() || templ.IsPalette())
            ? SearchPalette(capture, templ, g, topLeft)
            : SearchTrueColour(RowsFromTop(capture), templ, g, budget, MatchTolerance, topLeft);
    return AnswerCentre(found, topLeft, g, point);
}

// MatchTemplate of the template against the window rectangle at (left, top), read from the
// snapshot's 24-bit pixels as a capture of it would hold them. A rectangle that lies on the
// snapshot is searched where it lies, without a copy.
bool MatchInSnapshot(const CxImage& snapshot, const Rect& rect, const CxImage& templ, int budget,
                     platform::Point& point) {
    const std::optional<CaptureSize> size = CaptureSizeOf(rect);
    if (!size) return false;
    const PixelSpan on = OverlapWith(snapshot, rect.left, rect.top, size->width, size->height);
    const bool onSnapshot = on.Width() == size->width && on.Height() == size->height;
    if (!onSnapshot || templ.IsPalette()) {
        CxImage capture;
        CutFromPicture(snapshot, rect.left, rect.top, size->width, size->height, capture);
        return MatchImages(capture, templ, budget, point);
    }
    const Geometry g{size->width, size->height, templ.Width(), templ.Height()};
    if (!CanMatch(g, budget)) return false;
    // Rows of the rectangle inside the snapshot's rows; a vector load past the rectangle's
    // right edge reads on into the snapshot's own row, the next stored row or its spare bytes.
    std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(size->height));
    const std::int64_t snapshotHeight = snapshot.Height();
    for (std::int64_t y = 0; y < size->height; ++y) {
        rows[static_cast<std::size_t>(y)] =
            snapshot.RowData(static_cast<std::uint32_t>(snapshotHeight - 1 - (on.top + y))) +
            on.left * 3;
    }
    platform::Point topLeft;
    const bool found = SearchTrueColour(rows, templ, g, budget, MatchTolerance, topLeft);
    return AnswerCentre(found, topLeft, g, point);
}

}  // namespace

platform::Bitmap LoadBitmapResource(int number) {
    CxImage userPicture;
    if (LoadUserPicture(number, userPicture)) return userPicture.ToBitmap();
    return platform::Os().LoadBitmapResource(number & 0xFFFF);
}

bool MatchTemplate(const platform::Bitmap& capture, const platform::Bitmap& templ, int budget,
                   platform::Point& point) {
    CxImage captureImage;
    captureImage.CreateFromBitmap(capture);
    CxImage templateImage;
    templateImage.CreateFromBitmap(templ);
    return MatchImages(captureImage, templateImage, budget, point);
}

namespace {

// Without a percentage no pixel may differ (FindBitmap).
bool FindTemplate(platform::WindowHandle window, int number, platform::Point& point,
                  std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  const int* percentage) {
    // Loaded and converted once, then kept.
    const CxImage& templ = TemplatePicture(number);
    if (templ.Width() == 0 || templ.Height() == 0) return false;
    int budget = 0;
    if (percentage != nullptr) {
        budget = MismatchBudget(*percentage, std::int64_t{templ.Width()} * templ.Height());
    }
    platform::Point centre;
    const CxImage* snapshot = !IsDesktopWindow(window)
                                  ? WindowSnapshot.PixelsFor(Rect{left, top, right, bottom})
                                  : nullptr;
    if (snapshot != nullptr) {
        if (!MatchInSnapshot(*snapshot, Rect{left, top, right, bottom}, templ, budget, centre)) {
            return false;
        }
    } else {
        platform::Bitmap capture;
        CaptureRect(window, left, top, right, bottom, capture);
        CxImage captureImage;
        captureImage.CreateFromBitmap(capture);
        if (!MatchImages(captureImage, templ, budget, centre)) return false;
    }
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
                      std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                      int percentage) {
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
