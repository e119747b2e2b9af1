#include "game/process_state_scope.h"

#include "engine/engine.h"
#include "screen/random.h"
#include "screen/screen_state.h"

namespace game {

ProcessStateScope::ProcessStateScope(FreshStart start, EngineWait waitForEngine)
    : waitForEngine_(waitForEngine),
      settings_(Settings),
      board_(liveBoard),
      matchTolerance_(screen::MatchTolerance),
      engineSeed_(EngineState().fixedSeed) {
    WaitForEngine();
    Settings = SettingsRecord{};
    liveBoard.clear();
    screen::MatchTolerance = 0;
    screen::WindowSnapshot.Reset();
    screen::SeedRandom(start.randomSeed);
    EngineState().ForgetComputations(start.engineSeed);
}

ProcessStateScope::~ProcessStateScope() {
    WaitForEngine();
    screen::WindowSnapshot.Reset();
    EngineState().ForgetComputations(engineSeed_);
    Settings = settings_;
    liveBoard = board_;
    screen::MatchTolerance = matchTolerance_;
}

void ProcessStateScope::WaitForEngine() const {
    if (waitForEngine_ != nullptr) {
        waitForEngine_();
        return;
    }
    Engine::WaitUntilIdle();
}

}  // namespace game
