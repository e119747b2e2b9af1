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
    GatedWorkers() {
        EngineState().startWorker = [this](std::function<void()> computation) {
            threads_.emplace_back([this, computation = std::move(computation)] {
                gate_.wait();
                computation();
            });
            return true;
        };
    }
    GatedWorkers(const GatedWorkers&) = delete;
    GatedWorkers& operator=(const GatedWorkers&) = delete;
    ~GatedWorkers() {
        Open();
        for (std::thread& thread : threads_) thread.join();
        EngineState().startWorker = nullptr;
    }
    void Open() {
        if (opened_) return;
        opened_ = true;
        opening_.set_value();
    }

private:
    std::promise<void> opening_;
    std::shared_future<void> gate_{opening_.get_future().share()};
    bool opened_ = false;
    std::vector<std::thread> threads_;
};

TEST_F(WorkerTest, ChangedPictureAbortsTheRunningComputation) {
    GatedWorkers workers;
    liveBoard = OpenBoard();
    const StateString state = TurnState();
    EXPECT_TRUE(engine.Decide(state).empty());
    ASSERT_TRUE(Engine::IsBusy());
    liveBoard[0].miss = true;
    EXPECT_TRUE(engine.Decide(state).empty());  // busy: the answer is empty, abort is set
    EXPECT_TRUE(EngineState().abort.load());
    workers.Open();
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
