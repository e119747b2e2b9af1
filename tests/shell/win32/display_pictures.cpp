/*
 * Colours of the two hand-made pictures, each worked out from the pixel's position alone.
 */
#include "tests/shell/win32/display_pictures.h"

namespace display_check {

COLORREF ElementColour(int x, int y) {
    if (x == kAlmostWhitePixel.x && y == kAlmostWhitePixel.y) return RGB(254, 255, 255);
    if (x % 7 == 3 || y == 12 || (x + y) % 11 == 0) return kWhite;
    return RGB(30 + 5 * x, 240 - 8 * y, 60 + (x * y) % 100);
}

// Integer division picks the block: x = 100 falls in column 1, since 100 / 87 is 1.
COLORREF BoardColour(int x, int y) { return kBlockColours[y / kBlock][x / kBlock]; }

}  // namespace display_check
