#pragma once
// Board: the opponent's grid as a row-major sequence of cells (index = row * 10 + column).
// A complete board holds 100 cells; a read in which some cells failed holds fewer, and the
// engine never shoots on it.

#include <cstddef>
#include <vector>

#include "engine/cell.h"

using Board = std::vector<Cell>;

inline constexpr int kGridSide = 10;
inline constexpr std::size_t kBoardSquares = 100;

// True when the lengths differ or some cell differs in hit, sunk, miss or marked.
bool BoardsDiffer(const Board& a, const Board& b);

int CountSupply(const Board& board);
int CountMarked(const Board& board);
