/*
 * Hands out one GameLocationState, made on the first call; every later call returns that same
 * object.
 */
#include "game/location_state.h"

namespace game {

GameLocationState& GameLocation() {
    static GameLocationState state;
    return state;
}

}  // namespace game
