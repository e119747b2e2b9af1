#pragma once
// The engine tests' open board and player's-turn state; boards come from engine/board_text.h.

#include <array>
#include <string>

#include "engine/board.h"
#include "engine/board_text.h"
#include "engine/state_string.h"

inline Board OpenBoard() {
    return BoardFromRows({"..........", "..........", "..........", "..........", "..........",
                          "..........", "..........", "..........", "..........", ".........."});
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
