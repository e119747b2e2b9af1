#include "engine/board_text.h"

#include <cstring>

Board BoardFromRows(const std::array<const char*, 10>& rows) {
    Board board(kBoardSquares);
    for (int i = 0; i < static_cast<int>(kBoardSquares); ++i) {
        const char* row = rows[i / kGridSide];
        const int column = i % kGridSide;
        const char c = std::strlen(row) > static_cast<std::size_t>(column) ? row[column] : '.';
        Cell& s = board[i];
        s.miss = c == 'o';
        s.hit = c == 'H' || c == 'S';
        s.sunk = c == 'S';
        s.supply = c == '$' || c == 'M';
        s.marked = c == 'm' || c == 'M';
    }
    return board;
}
