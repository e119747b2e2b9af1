#pragma once
// Places on the game page as offsets from the anchor, the centre of the edge mark of the
// screen that shows them (x to the right, y down, in page pixels at the default zoom).
// Rectangles include all four edges. Plain values.

#include <cstdint>

namespace page {

struct Offsets {
    std::int32_t left, top, right, bottom;
};

struct PointOffset {
    std::int32_t x, y;
};

}  // namespace page
