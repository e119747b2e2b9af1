#pragma once
// Cell art: the pictures of the target grid's cells. Each state is drawn so that the colours a
// reader counts in the cell's 21 x 21 sample square fall in that state's band, and no other:
// water counts nothing, a miss 53 pale pixels, a hit 220 red ones, a sunk cell 320, a pod 30
// green ones, a highlight 40 red and 40 yellow on the square's rim, a row marker 20 of those red
// rim pixels in exact orange. Free functions over a picture owned by the caller.

#include "platform/rgb_image.h"
#include "practice/game.h"
#include "practice/page_layout.h"

namespace practice {

// Pixel counts the cell pictures are built to.
inline constexpr int kMissPale = 53;
inline constexpr int kHitRed = 220;
inline constexpr int kSunkRed = 320;
inline constexpr int kPodGreen = 30;
inline constexpr int kMarkRed = 40;
inline constexpr int kMarkYellow = 40;
inline constexpr int kRowMarkerOrange = 20;

// Draws the cell's tile (26 x 26, top-left at tile.left, tile.top).
void DrawCell(platform::RgbImage& page, const PixelRect& tile, const CellLook& look);

}  // namespace practice
