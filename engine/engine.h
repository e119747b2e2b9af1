#pragma once
// Engine: decides what the player should do next. Decide() takes a reading and the user's
// settings and answers an action: a game button to click, a shot at the computed cell, or
// nothing. When it is the player's turn and the reading has changed it starts a computation that
// chooses the shot by sampling, on a worker thread of its own unless its owner runs computations
// elsewhere.
//
// Its owner (the main window, a test, a simulated run) holds it and calls it from one thread.
// A worker shares only the part it writes (the result and the flags); it keeps that part alive,
// so that an engine may go while a detached worker is still finishing.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/settings.h"
#include "engine/action.h"
#include "engine/board.h"
#include "engine/reading.h"
#include "engine/sampler.h"
#include "engine/state_string.h"

// The flags of a player's turn, read whole.
bool IsPlayersTurn(const StateString& state);
// A shot is what the page waits for: the player's turn, with no button or choice showing.
bool AwaitsShot(const StateString& state);

class Engine {
public:
    // Runs one computation; answers whether it was taken. A run on virtual time holds the
    // computations and carries them out when it lets time pass, so that whether a step finds
    // the result ready never depends on how fast the machine is.
    using WorkerStart = std::function<bool(std::function<void()> computation)>;

    // Computations seed their generator from the calendar time in seconds unless a fixed base
    // seed is given; with one, computation n uses base + n so that runs can be replayed.
    explicit Engine(std::optional<std::uint64_t> fixedSeed = std::nullopt);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // A computation still running is told to stop; it finishes on its own.
    ~Engine();

    // Where computations run (none: each on a new detached thread).
    void RunComputationsOn(WorkerStart start) { startWorker_ = std::move(start); }
    // How computations draw their target samples; tools switch to the reference to compare.
    void UseTargetSampling(TargetSampling sampling) { targetSampling_ = sampling; }

    // Follows `settings` as they are now: whether the out-of-time question is answered with
    // Extend, and whether a computation started here collects pods.
    Action Decide(const Reading& reading, const SettingsRecord& settings);

    bool IsBusy() const { return shared_->busy.load(std::memory_order_acquire); }
    // Returns once no computation runs; the worker wakes the waiting thread as it ends, so the
    // wait adds no polling interval to the computation's time.
    void WaitUntilIdle() const;
    // The cell the last finished computation chose; -1 while none is known (and while one runs).
    int Result() const;
    // What the last finished computation did; valid whenever the engine is not busy.
    const SampleStats& LastStats() const { return shared_->lastStats; }
    // The board the last computation was started for: its result belongs to that board.
    const Board& LastBoard() const { return lastBoard_; }
    std::uint64_t Computations() const { return computations_; }

private:
    // What a computation writes: it stores `result` and `lastStats` before it clears `busy`
    // (release), and the owner reads `busy` before it trusts them (acquire).
    struct Shared {
        std::atomic<int> result{-1};
        std::atomic<bool> busy{false};
        std::atomic<bool> abort{false};
        SampleStats lastStats;
    };
    static_assert(std::atomic<int>::is_always_lock_free);

    bool StartWorker(const SettingsRecord& settings);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    // The owner's side; written only while no computation runs.
    StateString engineState_ = StateString::Empty();
    Board engineBoard_;
    StateString lastState_ = StateString::Empty();
    Board lastBoard_;
    std::optional<std::uint64_t> fixedSeed_;
    std::uint64_t computations_ = 0;
    WorkerStart startWorker_;
    TargetSampling targetSampling_ = TargetSampling::kConstructive;
};
