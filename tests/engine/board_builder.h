#pragma once
// Short names for the engine tests' boards (see engine/board_text.h) and a player's-turn state.

#include <array>
#include <string>

#include "engine/board.h"
#include "engine/board_text.h"
#include "engine/state_string.h"

inline Board BoardFrom(const std::array<const char*, 10>& rows) { return BoardFromRows(rows); }

inline Board OpenBoard() {
    return BoardFrom({"..........", "..........", "..........", "..........", "..........",
                      "..........", "..........", "..........", "..........", ".........."});
}

inline int CellAt(const Board& board, int x, int y) { return CellAtPoint(board, x, y); }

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
