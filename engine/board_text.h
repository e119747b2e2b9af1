#pragma once
// Boards written as ten rows of text, for tests, benchmarks and tools:
// '.' open water, 'o' miss, 'H' hit, 'S' sunk, '$' supply pod, 'm' marked, 'M' marked pod.

#include <array>

#include "engine/board.h"

Board BoardFromRows(const std::array<const char*, 10>& rows);
