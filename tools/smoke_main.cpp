// A console program that proves the cross build and the runtime under Wine: it runs one
// engine computation on its worker thread, as the controller would, and prints the shot.
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/board.h"
#include "engine/engine.h"
#include "engine/state_string.h"

int main() {
    liveBoard.assign(kBoardSquares, square{});
    for (int i = 0; i < static_cast<int>(kBoardSquares); ++i) {
        liveBoard[i].x = 220 + (i % 10) * 26;
        liveBoard[i].y = 148 + (i / 10) * 26;
    }
    liveBoard[45].hit = true;
    StateString state;
    for (std::size_t i :
         {state::kTurnFirst, state::kTurnSecond, state::kShip5, state::kShip4First,
          state::kShip4Second, state::kShip3First, state::kShip3Second, state::kShip2}) {
        state.Set(i, true);
    }
    Engine engine;
    engine.Decide(state);
    while (Engine::IsBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::vector<int> codes = engine.Decide(state);
    const ShotPoint shot = Engine::Result();
    const int cell = (shot.y - 148) / 26 * 10 + (shot.x - 220) / 26;
    std::printf("zentrel-smoke: %zu code(s), shot at (%d, %d), cell %d next to the hit at 45\n",
                codes.size(), shot.x, shot.y, cell);
    const bool nextToHit = cell == 35 || cell == 55 || cell == 44 || cell == 46;
    return codes.size() == 1 && codes[0] == action::kFireAtResult && nextToHit ? 0 : 1;
}
