#pragma once
// The colours counted in a cell's sampling square (see page/cell_grid.h) and the bands of
// those counts that give the cell its flags. The reader decides each flag from these bands;
// the practice table draws each look of a cell so that its counts fall in that look's bands.

#include <limits>

#include "platform/types.h"

namespace page {

// A pixel counts when each of its red, green and blue lies within `tolerance` of the colour's,
// both ends included.
struct CountedColour {
    platform::Colour colour;
    int tolerance;
    // On a page whose colours the screen shows up to `allowance` units off (see below), a pixel
    // counts within the tolerance widened by that much.
    constexpr int ToleranceWith(int allowance) const { return tolerance + allowance; }
};

// The most a page's colours may lie off the game's own, per channel, for the reader to read it:
// colour management and display profiles shift them by a unit or two, 16-bit 5-6-5 colour by
// up to 7. The reader tells on the anchor whether a page shows exactly (read exactly) or off
// (read with this allowance).
inline constexpr int kMaxColourAllowance = 8;

inline constexpr CountedColour kCellRed = {platform::Rgb(156, 24, 21), 100};
inline constexpr CountedColour kCellGreen = {platform::Rgb(33, 182, 113), 10};
inline constexpr CountedColour kCellPale = {platform::Rgb(147, 191, 211), 0};
inline constexpr CountedColour kCellYellow = {platform::Rgb(255, 221, 119), 10};
inline constexpr CountedColour kCellOrange = {platform::Rgb(208, 74, 11), 0};

// Pixel counts from `least` to `most`, both included.
struct CountBand {
    int least;
    int most;
    constexpr bool Holds(int count) const { return count >= least && count <= most; }
    // The count a drawing aims at, as far from both ends as it can be.
    constexpr int Middle() const { return least + (most - least) / 2; }
};

inline constexpr int kNoMost = std::numeric_limits<int>::max();

// Red: a hit shows 219 to 222 red pixels; a sunk cell, also a hit, more than 230.
inline constexpr CountBand kHitRedBand = {219, 222};
inline constexpr CountBand kSunkRedBand = {231, kNoMost};
// A miss: 52 to 54 pale pixels, exactly the colour.
inline constexpr CountBand kMissPaleBand = {52, 54};
// A supply pod: 2 or more green pixels, on a cell that is not marked.
inline constexpr CountBand kSupplyGreenBand = {2, kNoMost};
// A marked cell (a weapon's preview): yellow is counted only with 10 or more red pixels, and
// 10 or more yellow ones mark it.
inline constexpr CountBand kMarkedRedBand = {10, kNoMost};
inline constexpr CountBand kMarkedYellowBand = {10, kNoMost};
// A marked cell of column 0 with 19 to 21 orange pixels carries the row marker.
inline constexpr CountBand kRowMarkerOrangeBand = {19, 21};

}  // namespace page
