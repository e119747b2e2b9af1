#include "game/scaled_mark.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/anchor_marks.h"
#include "game/game_page.h"
#include "page/browser_zoom.h"
#include "screen/cx_image.h"
#include "screen/template_cache.h"

namespace game {
namespace {

// A resampled pixel at a page pixel's centre is the page's colour, blended with its neighbours'
// near an edge: each channel may be this far off, and this share of the mark's pixels further.
constexpr int kMarkColourTolerance = 48;
constexpr int kMarkMismatchPercent = 20;
// Screen pixels this close to the colour of the mark's top-left pixel may be where it lies.
constexpr int kSeedTolerance = 40;
// The most places a pass tries: a page shows few orange corners.
constexpr int kMaxSeeds = 48;

platform::Colour ColourOf(const platform::RgbQuad& pixel) {
    return platform::Rgb(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
}

// A picture read top row first (CxImage stores rows bottom up).
class TopDown {
public:
    explicit TopDown(const screen::CxImage& image)
        : image_(image),
          width_(static_cast<std::int32_t>(image.Width())),
          height_(static_cast<std::int32_t>(image.Height())) {}
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    platform::RgbQuad At(std::int32_t x, std::int32_t y) const {
        return image_.PixelAt(x, height_ - 1 - y);
    }

private:
    const screen::CxImage& image_;
    std::int32_t width_;
    std::int32_t height_;
};

// For each of `corners`, the screen pixels where an area of that colour begins (none of it
// left of or above them): where a mark with that top-left colour may have its corner. One scan
// of the region for every colour, reading the rows as they lie in memory: a pass without an
// anchor makes it over its whole region.
std::vector<std::vector<platform::Point>> Seeds(const screen::CxImage& screen,
                                                const screen::Rect& region,
                                                std::span<const platform::Colour> corners) {
    std::vector<std::vector<platform::Point>> seeds(corners.size());
    const auto width = static_cast<std::int32_t>(screen.Width());
    const auto height = static_cast<std::int32_t>(screen.Height());
    // Rows are stored bottom up, three bytes a pixel: blue, green, red.
    const auto near = [](const std::uint8_t* pixel, platform::Colour colour) {
        return std::abs(pixel[2] - platform::RedOf(colour)) <= kSeedTolerance &&
               std::abs(pixel[1] - platform::GreenOf(colour)) <= kSeedTolerance &&
               std::abs(pixel[0] - platform::BlueOf(colour)) <= kSeedTolerance;
    };
    const std::int32_t left = std::max(region.left, 0);
    const std::int32_t right = std::min(region.right, width - 1);
    for (std::int32_t y = std::max(region.top, 0); y <= std::min(region.bottom, height - 1); ++y) {
        const std::uint8_t* row = screen.RowData(static_cast<std::uint32_t>(height - 1 - y));
        const std::uint8_t* above =
            y > 0 ? screen.RowData(static_cast<std::uint32_t>(height - y)) : nullptr;
        for (std::int32_t x = left; x <= right; ++x) {
            const std::size_t offset = std::size_t{3} * static_cast<std::uint32_t>(x);
            for (std::size_t c = 0; c < corners.size(); ++c) {
                const platform::Colour corner = corners[c];
                if (!near(row + offset, corner) || (x > 0 && near(row + offset - 3, corner)) ||
                    (above != nullptr && near(above + offset, corner)) ||
                    seeds[c].size() >= static_cast<std::size_t>(kMaxSeeds)) {
                    continue;
                }
                seeds[c].push_back({x, y});
            }
        }
    }
    return seeds;
}

// How closely the screen shows the mark with its top-left corner at (left, top) (screen
// pixels, fractional) and `scale` screen pixels per page pixel, compared at the centre of each
// of the mark's pixels: the pixels further off than the tolerance (counted up to one past
// `budget`) and the sum of every pixel's largest channel difference.
struct Closeness {
    int mismatches = 0;
    int difference = 0;
};

Closeness Compare(const TopDown& screen, const TopDown& mark, double left, double top, double scale,
                  int budget) {
    Closeness closeness;
    for (std::int32_t y = 0; y < mark.Height(); ++y) {
        const auto sy = static_cast<std::int32_t>(std::floor(top + (y + 0.5) * scale));
        for (std::int32_t x = 0; x < mark.Width(); ++x) {
            const auto sx = static_cast<std::int32_t>(std::floor(left + (x + 0.5) * scale));
            if (!screen.Contains(sx, sy)) {
                closeness.mismatches = budget + 1;
                return closeness;
            }
            const platform::RgbQuad shown = screen.At(sx, sy);
            const platform::RgbQuad wanted = mark.At(x, y);
            const int difference = std::max({std::abs(shown.rgbRed - wanted.rgbRed),
                                             std::abs(shown.rgbGreen - wanted.rgbGreen),
                                             std::abs(shown.rgbBlue - wanted.rgbBlue)});
            closeness.difference += difference;
            if (difference > kMarkColourTolerance && ++closeness.mismatches > budget) {
                return closeness;
            }
        }
    }
    return closeness;
}

std::vector<int> MakeBrowserPageScales() {
    std::vector<int> scales;
    for (const int display : page::kDisplayScales) {
        for (const int zoom : page::kZoomLevels) {
            const int scale = page::ZoomedScale(display, zoom);
            if (scale >= 7500 && scale <= 30000 && scale != page::kScaleOne) {
                scales.push_back(scale);
            }
        }
    }
    std::sort(scales.begin(), scales.end());
    scales.erase(std::unique(scales.begin(), scales.end()), scales.end());
    return scales;
}

}  // namespace

std::span<const int> BrowserPageScales() {
    static const std::vector<int> scales = MakeBrowserPageScales();
    return scales;
}

std::optional<ScaledMark> FindScaledEdgeMark(screen::CaptureSource& source,
                                             platform::WindowHandle window,
                                             const screen::Rect& region) {
    if (source.IsDesktopWindow(window)) return std::nullopt;
    const screen::CxImage* pixels = source.WindowSnapshot().PixelsFor(region);
    if (pixels == nullptr || pixels->BitsPerPixel() != 24) return std::nullopt;
    const TopDown screen(*pixels);

    struct Candidate {
        platform::Point centre;
        int scale = 0;
        int difference = 0;  // per pixel of the mark, times its pixel count
        bool edgeMark = false;
    };
    std::vector<Candidate> candidates;
    // One to one is compared too: a page that shows the mark best at one to one (the exact
    // search missed it: a window over part of it, colours further off) is no page at a scale.
    std::vector<int> scales(BrowserPageScales().begin(), BrowserPageScales().end());
    scales.push_back(page::kScaleOne);
    std::vector<int> marks(kEdgeMarks.begin(), kEdgeMarks.end());
    marks.insert(marks.end(), kAlternativeMarks.begin(), kAlternativeMarks.end());
    // A palette picture (the Windows resources' 8-bit bitmaps) is read through its palette.
    std::erase_if(marks, [](int number) {
        const screen::CxImage& picture = screen::TemplatePicture(number);
        return picture.Width() == 0 || picture.Height() == 0;
    });
    std::vector<platform::Colour> corners;
    for (const int number : marks) {
        corners.push_back(ColourOf(TopDown(screen::TemplatePicture(number)).At(0, 0)));
    }
    const std::vector<std::vector<platform::Point>> seedsOf = Seeds(*pixels, region, corners);
    for (std::size_t m = 0; m < marks.size(); ++m) {
        const int number = marks[m];
        const TopDown mark(screen::TemplatePicture(number));
        const std::vector<platform::Point>& seeds = seedsOf[m];
        const int budget = mark.Width() * mark.Height() * kMarkMismatchPercent / 100;
        for (const platform::Point seed : seeds) {
            for (const int scalePer10000 : scales) {
                const double scale = scalePer10000 / 10000.0;
                Closeness best{budget + 1, 0};
                double bestLeft = 0;
                double bestTop = 0;
                const auto tryAt = [&](double left, double top) {
                    const Closeness closeness = Compare(screen, mark, left, top, scale, budget);
                    if (closeness.mismatches <= budget &&
                        (best.mismatches > budget || closeness.difference < best.difference)) {
                        best = closeness;
                        bestLeft = left;
                        bestTop = top;
                    }
                };
                // The edges of the mark's top-left pixel: within the screen pixel before the
                // seed, in quarters.
                for (int y = 0; y <= 4; ++y) {
                    for (int x = 0; x <= 4; ++x)
                        tryAt(seed.x - 1 + x * 0.25, seed.y - 1 + y * 0.25);
                }
                if (best.mismatches > budget) continue;
                const platform::Point centre{static_cast<std::int32_t>(std::floor(
                                                 bestLeft + (mark.Width() / 2 + 0.5) * scale)),
                                             static_cast<std::int32_t>(std::floor(
                                                 bestTop + (mark.Height() / 2 + 0.5) * scale))};
                candidates.push_back(
                    {centre, scalePer10000, best.difference,
                     std::find(kEdgeMarks.begin(), kEdgeMarks.end(), number) != kEdgeMarks.end()});
            }
        }
        if (!candidates.empty()) break;
    }
    // The closest match first; of equal ones the smallest scale, as listed.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.difference < b.difference; });
    if (!candidates.empty() && candidates.front().scale == page::kScaleOne) return std::nullopt;
    for (const Candidate& candidate : candidates) {
        if (candidate.scale == page::kScaleOne) continue;
        if (!candidate.edgeMark || AcceptEdgeMark(source, window, candidate.centre,
                                                  kEdgeMarkTolerance, candidate.scale / 10000.0)) {
            return ScaledMark{candidate.centre, candidate.scale};
        }
    }
    return std::nullopt;
}

}  // namespace game
