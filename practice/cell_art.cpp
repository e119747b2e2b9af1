#include "practice/cell_art.h"

#include <algorithm>
#include <vector>

namespace practice {
namespace {

using platform::Colour;
using platform::Rgb;

// Colours the reader counts, exactly as it looks for them.
constexpr Colour kPale = page::kCellPale.colour;
constexpr Colour kPodGreenColour = page::kCellGreen.colour;
constexpr Colour kYellow = page::kCellYellow.colour;
constexpr Colour kOrange = page::kCellOrange.colour;
// Reds inside the reader's wide red band.
constexpr Colour kHitBright = Rgb(224, 44, 30);
constexpr Colour kHitDeep = Rgb(182, 26, 20);
constexpr Colour kSunkDark = Rgb(122, 16, 14);
constexpr Colour kSunkDeep = Rgb(150, 28, 22);
constexpr Colour kMarkRedColour = Rgb(204, 30, 30);
// Colours that no count takes (red below 56 or green above 124).
constexpr Colour kWater = Rgb(22, 60, 110);
constexpr Colour kWaterRipple = Rgb(34, 80, 132);
constexpr Colour kGridLine = Rgb(48, 88, 140);
constexpr Colour kPodShine = Rgb(226, 244, 236);

struct Offset {
    int u;
    int v;
};

// The sample square's rim, clockwise from its top-left pixel (80 pixels).
const std::vector<Offset>& Rim() {
    static const std::vector<Offset> rim = [] {
        std::vector<Offset> r;
        const int lo = kSampleInset;
        const int hi = kSampleInset + kSampleSize - 1;
        for (int u = lo; u <= hi; ++u) r.push_back({u, lo});
        for (int v = lo + 1; v <= hi; ++v) r.push_back({hi, v});
        for (int u = hi - 1; u >= lo; --u) r.push_back({u, hi});
        for (int v = hi - 1; v > lo; --v) r.push_back({lo, v});
        return r;
    }();
    return rim;
}

// Rim pixels in runs of five alternate between the highlight's red and its yellow.
bool RedRimSlot(std::size_t i) { return (i / 5) % 2 == 0; }

// The square's inside (19 x 19), nearest the centre first.
const std::vector<Offset>& InsideByDistance() {
    static const std::vector<Offset> inside = [] {
        std::vector<Offset> r;
        const int lo = kSampleInset + 1;
        const int hi = kSampleInset + kSampleSize - 2;
        for (int v = lo; v <= hi; ++v) {
            for (int u = lo; u <= hi; ++u) r.push_back({u, v});
        }
        const int c = kSampleInset + kSampleSize / 2;
        std::stable_sort(r.begin(), r.end(), [c](const Offset& a, const Offset& b) {
            const int da = (a.u - c) * (a.u - c) + (a.v - c) * (a.v - c);
            const int db = (b.u - c) * (b.u - c) + (b.v - c) * (b.v - c);
            return da < db;
        });
        return r;
    }();
    return inside;
}

// Paints the `count` inside pixels nearest the centre, skipping the first `skip`.
void Blob(platform::RgbImage& page, const PixelRect& tile, int skip, int count, Colour a,
          Colour b) {
    const std::vector<Offset>& inside = InsideByDistance();
    for (int i = skip; i < skip + count; ++i) {
        const Offset o = inside[static_cast<std::size_t>(i)];
        page.Set(tile.left + o.u, tile.top + o.v, ((o.u + o.v) % 3 == 0) ? b : a);
    }
}

void RedRim(platform::RgbImage& page, const PixelRect& tile, Colour colour) {
    const std::vector<Offset>& rim = Rim();
    for (std::size_t i = 0; i < rim.size(); ++i) {
        if (RedRimSlot(i)) page.Set(tile.left + rim[i].u, tile.top + rim[i].v, colour);
    }
}

}  // namespace

void DrawCell(platform::RgbImage& page, const PixelRect& tile, const CellLook& look) {
    for (int v = 0; v < kCellPitch; ++v) {
        for (int u = 0; u < kCellPitch; ++u) {
            Colour c = kWater;
            if (u == 0 || v == 0)
                c = kGridLine;
            else if ((u * 7 + v * 3) % 11 == 0)
                c = kWaterRipple;
            page.Set(tile.left + u, tile.top + v, c);
        }
    }
    const int redInside = kMarkRed;  // the red rim slots count toward hits as well
    switch (look.base) {
        case CellBase::kWater:
            break;
        case CellBase::kMiss:
            Blob(page, tile, 0, kMissPale, kPale, kPale);
            break;
        case CellBase::kHit:
            RedRim(page, tile, kHitDeep);
            Blob(page, tile, 0, kHitRed - redInside, kHitBright, kHitDeep);
            break;
        case CellBase::kSunk:
            RedRim(page, tile, kSunkDark);
            Blob(page, tile, 0, kSunkRed - redInside, kSunkDark, kSunkDeep);
            break;
    }
    if (look.pod) {
        Blob(page, tile, 0, kPodGreen, kPodGreenColour, kPodGreenColour);
        Blob(page, tile, kPodGreen, 16, kPodShine, kPodShine);
    }
    if (look.marked) {
        const std::vector<Offset>& rim = Rim();
        int orange = look.rowMarker ? kRowMarkerOrange : 0;
        for (std::size_t i = 0; i < rim.size(); ++i) {
            Colour c = kYellow;
            if (RedRimSlot(i)) {
                c = kMarkRedColour;
                if (orange > 0) {
                    c = kOrange;
                    --orange;
                }
            }
            page.Set(tile.left + rim[i].u, tile.top + rim[i].v, c);
        }
    }
}

}  // namespace practice
