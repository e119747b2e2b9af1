#pragma once
// square: one cell of the opponent's grid as the board reader saw it. A plain value; the
// engine sets `occupied` only on its own scratch copies.

#include <cstdint>

class square {
public:
    square() = default;
    square(const square&) = default;
    square& operator=(const square&) = default;
    virtual ~square() = default;

    bool rowMarker = false;  // column 0, marked, shows the row highlight
    bool occupied = false;   // scratch: a ship of the current sample covers this cell
    bool marked = false;     // red-and-yellow weapon preview (or right of a row marker)
    std::int32_t x = -1;     // click point, window coordinates of the game window
    std::int32_t y = -1;
    bool miss = false;
    bool supply = false;  // a power-up pod is shown
    bool sunk = false;    // implies hit
    bool hit = false;
};
