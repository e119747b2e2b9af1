#pragma once
// Boards written as ten rows of text, for tests, benchmarks and tools:
// '.' open water, 'o' miss, 'H' hit, 'S' sunk, '$' supply pod, 'm' marked, 'M' marked pod.
// Each square gets the click point of a grid at pitch 26 from (220, 148), so that a shot maps
// back to its cell.

#include <array>

#include "engine/board.h"

Board BoardFromRows(const std::array<const char*, 10>& rows);

// The cell whose click point is (x, y), or -1.
int CellAtPoint(const Board& board, int x, int y);
