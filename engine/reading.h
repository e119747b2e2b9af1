#pragma once
// Reading: what one reading pass saw of the game, as values: the page's flags (which screen
// elements show) and the opponent's grid. No pixels and no screen positions.

#include "engine/board.h"
#include "engine/state_string.h"

struct Reading {
    StateString flags;
    Board board;
};
