#pragma once
// A fixture that gives each test an idle engine with fresh process-wide state (default
// settings, an empty liveBoard, the engine seeded with 11), put back afterwards.

#include <gtest/gtest.h>

#include "core/settings.h"
#include "engine/engine.h"
#include "game/process_state_scope.h"

inline void WaitUntilIdle() { Engine::WaitUntilIdle(); }

class EngineTest : public ::testing::Test {
protected:
    // Decides as the controller does: ask, wait while the worker computes, ask again.
    std::vector<int> DecideWhenReady(const StateString& state) {
        engine.Decide(state);
        WaitUntilIdle();
        return engine.Decide(state);
    }

    // Fresh before the engine and put back after it.
    game::ProcessStateScope processState_;
    Engine engine;
};
