#pragma once
// Cell art: the pictures of the target grid's cells. Each state is drawn so that the colours a
// reader counts in the cell's 21 x 21 sample square fall in that state's band of the page's
// (page/cell_colours.h), and no other: water counts nothing, a miss 53 pale pixels, a hit 220
// red ones, a sunk cell 320, a pod 30 green ones, a highlight 40 red and 40 yellow on the
// square's rim, a row marker 20 of those red rim pixels in exact orange. Free functions over a
// picture owned by the caller.

#include "page/cell_colours.h"
#include "platform/rgb_image.h"
#include "practice/game.h"
#include "practice/page_layout.h"

namespace practice {

// Pixel counts the cell pictures are built to: the middle of a band with two ends, well inside
// one that is open above.
inline constexpr int kMissPale = page::kMissPaleBand.Middle();
inline constexpr int kHitRed = page::kHitRedBand.Middle();
inline constexpr int kSunkRed = 320;
inline constexpr int kPodGreen = 30;
inline constexpr int kMarkRed = 40;
inline constexpr int kMarkYellow = 40;
inline constexpr int kRowMarkerOrange = page::kRowMarkerOrangeBand.Middle();

// Draws the cell's tile (26 x 26, top-left at tile.left, tile.top).
void DrawCell(platform::RgbImage& page, const PixelRect& tile, const CellLook& look);

}  // namespace practice
