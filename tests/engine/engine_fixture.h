#pragma once
// A fixture that gives each test an idle engine with fresh process-wide state, default
// settings and an empty liveBoard, and puts them back afterwards.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/engine.h"
#include "shell/settings.h"

inline void WaitUntilIdle() {
    while (Engine::IsBusy()) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

inline void ResetEngineState() {
    WaitUntilIdle();
    EngineProcessState& s = EngineState();
    s.engineState = StateString::Empty();
    s.engineBoard.clear();
    s.lastState = StateString::Empty();
    s.lastBoard.clear();
    s.result.store(ShotPoint{});
    s.abort.store(false);
    s.fixedSeed = 11;
    s.computations = 0;
    s.lastStats = SampleStats{};
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngineState();
        Settings = SettingsRecord{};
        liveBoard.clear();
    }
    void TearDown() override {
        ResetEngineState();
        Settings = SettingsRecord{};
        liveBoard.clear();
    }

    // Decides as the controller does: ask, wait while the worker computes, ask again.
    std::vector<int> DecideWhenReady(const StateString& state) {
        engine.Decide(state);
        WaitUntilIdle();
        return engine.Decide(state);
    }

    Engine engine;
};
