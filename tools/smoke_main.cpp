// A console program that proves the cross build and the runtime under Wine: it runs one
// engine computation on its worker thread, as the controller would, and prints the shot.
#include <chrono>
#include <cstdio>
#include <thread>

#include "core/settings.h"
#include "engine/board.h"
#include "engine/engine.h"
#include "engine/state_string.h"

int main() {
    Reading reading;
    reading.board.assign(kBoardSquares, Cell{});
    reading.board[45].hit = true;
    for (std::size_t i :
         {state::kTurnFirst, state::kTurnSecond, state::kShip5, state::kShip4First,
          state::kShip4Second, state::kShip3First, state::kShip3Second, state::kShip2}) {
        reading.flags.Set(i, true);
    }
    const SettingsRecord settings;
    Engine engine;
    engine.Decide(reading, settings);
    engine.WaitUntilIdle();
    const Action answer = engine.Decide(reading, settings);
    const bool shot = answer.kind == Action::Kind::kFire;
    std::printf("zentrel-smoke: %s, cell %d, next to the hit at 45\n", shot ? "a shot" : "no shot",
                answer.cell);
    const bool nextToHit =
        answer.cell == 35 || answer.cell == 55 || answer.cell == 44 || answer.cell == 46;
    return shot && nextToHit ? 0 : 1;
}
