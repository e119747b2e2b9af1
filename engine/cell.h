#pragma once
// Cell: one cell of the opponent's grid as the board reader saw it, a plain value with no screen
// position: only the reader and the clicker know where a cell is on the screen.

struct Cell {
    bool hit = false;
    bool sunk = false;  // implies hit
    bool miss = false;
    bool supply = false;     // a power-up pod is shown
    bool marked = false;     // red-and-yellow weapon preview (or right of a row marker)
    bool rowMarker = false;  // column 0, marked, shows the row highlight
    friend bool operator==(const Cell&, const Cell&) = default;
};
