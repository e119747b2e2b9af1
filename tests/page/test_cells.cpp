// The target grid's cells as the practice table draws them and the reader counts them: every
// look a cell can have, drawn in every cell of the grid, gives colour counts in the contract's
// sampling square of that cell that fall in exactly the bands of the look.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page/cell_colours.h"
#include "page/cell_grid.h"
#include "platform/rgb_image.h"
#include "practice/cell_art.h"
#include "practice/page_layout.h"
#include "screen/colour_match.h"
#include "tests/page/colour_shift.h"

namespace page {
namespace {

using practice::CellBase;
using practice::CellLook;

// Which bands a cell's counts fall in.
struct Bands {
    bool hit = false;
    bool sunk = false;
    bool miss = false;
    bool supply = false;
    bool marked = false;
    bool rowMarker = false;
    friend bool operator==(const Bands&, const Bands&) = default;
};

std::string Describe(const Bands& b) {
    std::string text;
    if (b.hit) text += " hit";
    if (b.sunk) text += " sunk";
    if (b.miss) text += " miss";
    if (b.supply) text += " supply";
    if (b.marked) text += " marked";
    if (b.rowMarker) text += " rowMarker";
    return text.empty() ? " none" : text;
}

// The bands a look is drawn for. A sunk cell's red lies above the hit band (the reader counts
// it a hit as well, from the sunk band).
Bands BandsOfLook(const CellLook& look) {
    Bands bands;
    bands.hit = look.base == CellBase::kHit;
    bands.sunk = look.base == CellBase::kSunk;
    bands.miss = look.base == CellBase::kMiss;
    bands.supply = look.pod;
    bands.marked = look.marked;
    bands.rowMarker = look.marked && look.rowMarker;
    return bands;
}

int Count(const platform::RgbImage& picture, const CountedColour& counted, const Offsets& area,
          int allowance) {
    const screen::ColourMatch match(counted.colour, counted.ToleranceWith(allowance));
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            const platform::Colour c = picture.At(x, y);
            count += match.Matches(platform::BlueOf(c), platform::GreenOf(c), platform::RedOf(c));
        }
    }
    return count;
}

// The bands the counts in the contract's sampling square of (column, row) fall in, on a page
// whose playing anchor is the table's, read with a colour allowance.
Bands BandsAt(const platform::RgbImage& picture, int column, int row, int allowance) {
    const std::int32_t dx = practice::kPlayingAnchor.x + kCellPitch * column;
    const std::int32_t dy = practice::kPlayingAnchor.y + kCellPitch * row;
    const Offsets sample{kFirstCellSample.left + dx, kFirstCellSample.top + dy,
                         kFirstCellSample.right + dx, kFirstCellSample.bottom + dy};
    const auto count = [&](const CountedColour& counted) {
        return Count(picture, counted, sample, allowance);
    };
    const int red = count(kCellRed);
    Bands bands;
    bands.hit = kHitRedBand.Holds(red);
    bands.sunk = kSunkRedBand.Holds(red);
    bands.miss = kMissPaleBand.Holds(count(kCellPale));
    bands.supply = kSupplyGreenBand.Holds(count(kCellGreen));
    bands.marked = kMarkedRedBand.Holds(red) && kMarkedYellowBand.Holds(count(kCellYellow));
    bands.rowMarker = kRowMarkerOrangeBand.Holds(count(kCellOrange));
    return bands;
}

// Every look the table draws: each base, a pod on water, each with no highlight, a highlight
// and a highlight with the row marker's orange.
std::vector<CellLook> EveryLook() {
    std::vector<CellLook> looks;
    for (const CellBase base :
         {CellBase::kWater, CellBase::kMiss, CellBase::kHit, CellBase::kSunk}) {
        for (const bool pod : {false, true}) {
            if (pod && base != CellBase::kWater) continue;
            looks.push_back({base, pod, false, false});
            looks.push_back({base, pod, true, false});
            looks.push_back({base, pod, true, true});
        }
    }
    return looks;
}

// Each round shifts the looks by one cell, so that every look is drawn in every cell: the
// picture of one round, as the screen shows it.
platform::RgbImage RoundPicture(const std::vector<CellLook>& looks, std::size_t round,
                                const testing::ColourShift& shift) {
    platform::RgbImage picture(practice::kContentWidth, practice::kContentHeight,
                               platform::Rgb(0, 0, 0));
    for (int cell = 0; cell < kGridColumns * kGridRows; ++cell) {
        const CellLook& look = looks[(static_cast<std::size_t>(cell) + round) % looks.size()];
        practice::DrawCell(picture, practice::CellTile(cell % kGridColumns, cell / kGridColumns),
                           look);
    }
    return testing::Shifted(picture, shift);
}

void ExpectBandsOfEveryCell(const std::vector<CellLook>& looks, std::size_t round,
                            const platform::RgbImage& picture, int allowance) {
    for (int cell = 0; cell < kGridColumns * kGridRows; ++cell) {
        const CellLook& look = looks[(static_cast<std::size_t>(cell) + round) % looks.size()];
        const Bands expected = BandsOfLook(look);
        const Bands read = BandsAt(picture, cell % kGridColumns, cell / kGridColumns, allowance);
        EXPECT_EQ(read, expected) << "cell " << cell << ": counts in" << Describe(read)
                                  << ", drawn as" << Describe(expected);
    }
}

TEST(PageCells, EveryLookCountsInExactlyItsBandsInEveryCell) {
    const std::vector<CellLook> looks = EveryLook();
    ASSERT_EQ(looks.size(), 15u);
    for (std::size_t round = 0; round < looks.size(); ++round) {
        ExpectBandsOfEveryCell(looks, round, RoundPicture(looks, round, {}), 0);
        if (HasFailure()) return;
    }
}

// On a screen that shows the colours a little off, read with any allowance from the one the
// shift needs up to the largest the reader uses (and an exact page with all of them): each look
// still counts in exactly its bands.
TEST(PageCells, ShiftedColoursCountInTheSameBandsAtEveryAllowanceUsed) {
    const std::vector<CellLook> looks = EveryLook();
    std::vector<testing::ColourShift> shifts = {{"exact", {}, 0}};
    shifts.insert(shifts.end(), std::begin(testing::kColourShifts),
                  std::end(testing::kColourShifts));
    for (const testing::ColourShift& shift : shifts) {
        for (std::size_t round = 0; round < looks.size(); ++round) {
            const platform::RgbImage picture = RoundPicture(looks, round, shift);
            for (int allowance = shift.allowance; allowance <= kMaxColourAllowance; ++allowance) {
                SCOPED_TRACE(shift.name + ", allowance " + std::to_string(allowance));
                ExpectBandsOfEveryCell(looks, round, picture, allowance);
                if (HasFailure()) return;
            }
        }
    }
}

}  // namespace
}  // namespace page
