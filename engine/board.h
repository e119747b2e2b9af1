#pragma once
// Board: the opponent's grid as a row-major sequence of squares (index = row * 10 + column).
// A complete board holds 100 squares; a read in which some cells failed holds fewer.
// liveBoard is the one process-wide board that the board reader refills on every read.

#include <cstddef>
#include <vector>

#include "engine/square.h"

using Board = std::vector<square>;

inline constexpr int kGridSide = 10;
inline constexpr std::size_t kBoardSquares = 100;

// Refilled by the board reader on the UI thread; the engine copies it.
extern Board liveBoard;

// True when the lengths differ or some square differs in hit, sunk, miss or marked.
bool BoardsDiffer(const Board& a, const Board& b);

// Squares that are hit, not sunk and not covered by a ship of the current sample.
int CountUncoveredHits(const Board& board);
int CountSupply(const Board& board);
int CountMarked(const Board& board);
