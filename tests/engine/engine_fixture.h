#pragma once
// A fixture that gives each test an idle engine seeded with 11, a board to read from and the
// settings it decides by (the defaults unless the test changes them).

#include <gtest/gtest.h>

#include "core/settings.h"
#include "engine/engine.h"

class EngineTest : public ::testing::Test {
protected:
    // The engine's answer for a reading of `state` and the board as it stands.
    Action Decide(const StateString& state) { return engine.Decide({state, board}, settings); }
    // Decides as the controller does: ask, wait while the worker computes, ask again.
    Action DecideWhenReady(const StateString& state) {
        Decide(state);
        engine.WaitUntilIdle();
        return Decide(state);
    }
    static bool IsShot(const Action& action) { return action.kind == Action::Kind::kFire; }

    SettingsRecord settings;
    Engine engine{11};
    Board board;
};
