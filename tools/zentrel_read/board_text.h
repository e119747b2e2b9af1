#pragma once
// The 10 x 10 board as text: one compact token per cell for the flags the board reader set,
// ten rows top to bottom, and the legend that explains the tokens. Free functions over a Board.

#include <string>
#include <string_view>
#include <vector>

#include "engine/board.h"

namespace zentrel_read {

// The flags of a cell as letters, in this order: '#' sunk (else 'x' hit), 'o' miss, '+' supply,
// 'r' row marker (else 'm' marked); "." for a cell with none of them (open water).
std::string CellToken(const Cell& cell);

// Ten rows of ten tokens, row 0 (the top row) first; empty when the board does not hold
// exactly 100 squares (a partial read).
std::vector<std::vector<std::string>> BoardTokens(const Board& board);

// One row's tokens separated by blanks, each padded to `width` characters (0: no padding).
std::string BoardRowText(const std::vector<std::string>& tokens, std::size_t width);

// The widest token of the board (1 for a board of single flags).
std::size_t WidestToken(const std::vector<std::vector<std::string>>& rows);

// One line that explains every letter.
std::string_view BoardLegend();

}  // namespace zentrel_read
