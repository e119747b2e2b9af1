#pragma once
// Engine: decides what the player should do next. Decide() answers a game button to click,
// a shot at the computed cell, or nothing; when it is the player's turn and the picture has
// changed it starts a worker thread that computes the shot by sampling.
//
// The engine object carries no data: its state is process-wide (EngineProcessState), shared
// lock-free between the UI thread and at most one detached worker.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/board.h"
#include "engine/sampler.h"
#include "engine/shot_point.h"
#include "engine/state_string.h"

static_assert(std::atomic<ShotPoint>::is_always_lock_free);

struct EngineProcessState {
    // Written by the UI thread only while `busy` is false.
    StateString engineState = StateString::Empty();
    Board engineBoard;
    StateString lastState = StateString::Empty();
    Board lastBoard;

    // Shared with the worker: it stores `result` before it clears `busy` (release), and the UI
    // thread reads `busy` before it trusts `result` (acquire).
    std::atomic<ShotPoint> result{ShotPoint{}};
    std::atomic<bool> busy{false};
    std::atomic<bool> abort{false};
    // What the last finished computation did; written by the worker before it clears `busy`,
    // so it may be read whenever `busy` is seen false.
    SampleStats lastStats;

    // Computations seed their generator from the calendar time in seconds unless a fixed base
    // seed is set; with one, computation n uses base + n so that runs can be replayed.
    std::optional<std::uint64_t> fixedSeed;
    std::uint64_t computations = 0;

    // Where a computation runs. Unset: on a new detached thread. A run on virtual time takes
    // the computations instead and carries them out when it lets time pass, so that whether a
    // step finds the result ready never depends on how fast the machine is. Answers whether the
    // computation was taken.
    std::function<bool(std::function<void()> computation)> startWorker;

    // How computations draw their target samples; tools switch to the reference to compare.
    TargetSampling targetSampling = TargetSampling::kConstructive;

    // Forgets every computation, as a new process starts: no memory of states or boards, no
    // result, computations counted from zero on `seed`. Only while no computation runs. Where
    // computations run and how they sample stay as whoever set them left them.
    void ForgetComputations(std::optional<std::uint64_t> seed);
};

// The one instance. It is never destroyed: a detached worker may still be finishing when the
// process exits.
EngineProcessState& EngineState();

class Engine {
public:
    Engine() = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    virtual ~Engine() = default;

    // UI thread only. Returns no code or exactly one: 100..113 (click that button) or 129
    // (fire at EngineState().result).
    std::vector<int> Decide(StateString state);

    // Snapshot of the shared flags, for the controller and the board display.
    static bool IsBusy() { return EngineState().busy.load(std::memory_order_acquire); }
    // Returns once no computation runs on a thread of its own (polling every 100 us).
    static void WaitUntilIdle();
    static ShotPoint Result() { return EngineState().result.load(std::memory_order_acquire); }

private:
    bool StartWorker();
};
