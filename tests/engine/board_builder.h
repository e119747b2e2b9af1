#pragma once
// Builds boards for engine tests from ten rows of text: '.' open, 'o' miss, 'H' hit,
// 'S' sunk, '$' supply, 'm' marked, 'M' marked supply. Click points are made unique per cell.

#include <array>
#include <string>

#include "engine/board.h"
#include "engine/state_string.h"

inline Board BoardFrom(const std::array<const char*, 10>& rows) {
    Board board(kBoardSquares);
    for (int i = 0; i < 100; ++i) {
        const char c = rows[i / 10][i % 10];
        square& s = board[i];
        s.x = 220 + (i % 10) * 26;
        s.y = 148 + (i / 10) * 26;
        s.miss = c == 'o';
        s.hit = c == 'H' || c == 'S';
        s.sunk = c == 'S';
        s.supply = c == '$' || c == 'M';
        s.marked = c == 'm' || c == 'M';
    }
    return board;
}

inline Board OpenBoard() {
    return BoardFrom({"..........", "..........", "..........", "..........", "..........",
                      "..........", "..........", "..........", "..........", ".........."});
}

inline int CellAt(const Board& board, int x, int y) {
    for (int i = 0; i < static_cast<int>(board.size()); ++i) {
        if (board[i].x == x && board[i].y == y) return i;
    }
    return -1;
}

// A player's-turn state with the whole fleet afloat and the given extra flags on.
inline StateString TurnState(std::initializer_list<std::size_t> extra = {}) {
    StateString s;
    for (std::size_t i : {state::kTurnFirst, state::kTurnSecond, state::kGridReady, state::kShip5,
                          state::kShip4First, state::kShip4Second, state::kShip3First,
                          state::kShip3Second, state::kShip2}) {
        s.Set(i, true);
    }
    for (std::size_t i : extra) s.Set(i, true);
    return s;
}
