// The worker thread and the UI thread share `busy`, `abort` and `result` without locks; these
// tests run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "board_builder.h"
#include "engine_fixture.h"

using WorkerTest = EngineTest;

// Starts each computation on a thread of its own that waits at a gate until the test opens
// it, so that the test decides what the UI thread does while the worker is busy, however fast
// or slow the machine is.
class GatedWorkers {
public:
    explicit GatedWorkers(Engine& engine) : engine_(engine) {
        engine_.RunComputationsOn([this](std::function<void()> computation) {
            threads_.emplace_back([this, computation = std::move(computation)] {
                gate_.wait();
                computation();
            });
            return true;
        });
    }
    GatedWorkers(const GatedWorkers&) = delete;
    GatedWorkers& operator=(const GatedWorkers&) = delete;
    ~GatedWorkers() {
        Open();
        for (std::thread& thread : threads_) thread.join();
        engine_.RunComputationsOn(nullptr);
    }
    void Open() {
        if (opened_) return;
        opened_ = true;
        opening_.set_value();
    }

private:
    Engine& engine_;
    std::promise<void> opening_;
    std::shared_future<void> gate_{opening_.get_future().share()};
    bool opened_ = false;
    std::vector<std::thread> threads_;
};

TEST_F(WorkerTest, ChangedPictureAbortsTheRunningComputation) {
    GatedWorkers workers(engine);
    board = OpenBoard();
    const StateString state = TurnState();
    EXPECT_TRUE(Decide(state).IsNone());
    ASSERT_TRUE(engine.IsBusy());
    board[0].miss = true;
    EXPECT_TRUE(Decide(state).IsNone());  // busy: no answer, the running one is told to stop
    workers.Open();
    engine.WaitUntilIdle();
    EXPECT_TRUE(engine.LastStats().aborted);
    EXPECT_LT(engine.Result(), 0);
    // The next call sees the new picture and computes for it.
    EXPECT_TRUE(IsShot(DecideWhenReady(state)));
    EXPECT_EQ(engine.Computations(), 2u);
}

TEST_F(WorkerTest, ResultSeenWhenIdleAlwaysBelongsToTheLatestPicture) {
    const StateString state = TurnState();
    board = OpenBoard();
    for (int turn = 0; turn < 40; ++turn) {
        Action answer = Decide(state);
        while (engine.IsBusy()) {
            EXPECT_TRUE(answer.IsNone());
            std::this_thread::yield();
            answer = Decide(state);
        }
        answer = Decide(state);
        ASSERT_TRUE(IsShot(answer));
        const int cell = answer.cell;
        ASSERT_GE(cell, 0);
        ASSERT_FALSE(board[cell].miss) << "shot at a cell already shot, turn " << turn;
        board[cell].miss = true;
    }
}
