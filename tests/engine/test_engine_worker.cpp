// The worker thread and the UI thread share `busy`, `abort` and `result` without locks; these
// tests run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <thread>

#include "board_builder.h"
#include "engine_fixture.h"

using WorkerTest = EngineTest;

TEST_F(WorkerTest, ChangedPictureAbortsTheRunningComputation) {
    // Hits that only a rare fleet covers keep the worker busy until the budget ends, unless
    // the changed picture aborts it.
    liveBoard =
        BoardFromRows({"H.H.H.H.H.", "..........", "H.H.H.H.H.", "..........", "H.H.H.H.H.",
                       "..........", "H.H.H.H.H.", "..........", "H.H.H.H.H.", ".........."});
    const StateString state = TurnState();
    EXPECT_TRUE(engine.Decide(state).empty());
    ASSERT_TRUE(Engine::IsBusy());
    liveBoard = OpenBoard();
    EXPECT_TRUE(engine.Decide(state).empty());  // busy: the answer is empty, abort is set
    EXPECT_TRUE(EngineState().abort.load());
    WaitUntilIdle();
    EXPECT_TRUE(EngineState().lastStats.aborted);
    EXPECT_FALSE(Engine::Result().IsValid());
    // The next call sees the new picture and computes for it.
    EXPECT_EQ(DecideWhenReady(state), std::vector<int>{action::kFireAtResult});
    EXPECT_EQ(EngineState().computations, 2u);
}

TEST_F(WorkerTest, ResultSeenWhenIdleAlwaysBelongsToTheLatestPicture) {
    const StateString state = TurnState();
    liveBoard = OpenBoard();
    for (int turn = 0; turn < 40; ++turn) {
        std::vector<int> codes = engine.Decide(state);
        while (Engine::IsBusy()) {
            EXPECT_TRUE(codes.empty());
            std::this_thread::yield();
            codes = engine.Decide(state);
        }
        codes = engine.Decide(state);
        ASSERT_EQ(codes, std::vector<int>{action::kFireAtResult});
        const ShotPoint shot = Engine::Result();
        const int cell = CellAtPoint(liveBoard, shot.x, shot.y);
        ASSERT_GE(cell, 0);
        ASSERT_FALSE(liveBoard[cell].miss) << "shot at a cell already shot, turn " << turn;
        liveBoard[cell].miss = true;
    }
}
