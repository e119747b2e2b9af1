#include "game/process_state_scope.h"

#include "screen/random.h"
#include "screen/screen_state.h"

namespace game {

ProcessStateScope::ProcessStateScope(FreshStart start)
    : settings_(Settings), matchTolerance_(screen::MatchTolerance) {
    Settings = SettingsRecord{};
    screen::MatchTolerance = 0;
    screen::WindowSnapshot.Reset();
    screen::SeedRandom(start.randomSeed);
}

ProcessStateScope::~ProcessStateScope() {
    screen::WindowSnapshot.Reset();
    Settings = settings_;
    screen::MatchTolerance = matchTolerance_;
}

}  // namespace game
