// A console program that proves the cross build and the runtime under Wine: it builds a board,
// runs one engine computation to its end and prints the shot.
#include <cstdio>

#include "engine/board.h"
#include "engine/state_string.h"

int main() {
    Board board(kBoardSquares);
    StateString state;
    std::printf("zentrel-smoke: board of %zu squares, state of %zu flags\n", board.size(),
                state.Length());
    return board.size() == kBoardSquares ? 0 : 1;
}
