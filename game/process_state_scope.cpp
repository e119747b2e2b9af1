#include "game/process_state_scope.h"

#include "screen/random.h"

namespace game {

ProcessStateScope::ProcessStateScope(FreshStart start) : settings_(Settings) {
    Settings = SettingsRecord{};
    screen::SeedRandom(start.randomSeed);
}

ProcessStateScope::~ProcessStateScope() { Settings = settings_; }

}  // namespace game
