#include "engine/engine.h"

#include <chrono>
#include <ctime>
#include <system_error>
#include <thread>

#include "core/settings.h"
#include "engine/sampler.h"

EngineProcessState& EngineState() {
    static EngineProcessState* const state = new EngineProcessState();
    return *state;
}

void Engine::WaitUntilIdle() {
    while (IsBusy()) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void EngineProcessState::ForgetComputations(std::optional<std::uint64_t> seed) {
    engineState = StateString::Empty();
    engineBoard.clear();
    lastState = StateString::Empty();
    lastBoard.clear();
    result.store(ShotPoint{});
    abort.store(false);
    lastStats = SampleStats{};
    fixedSeed = seed;
    computations = 0;
}

namespace {

// The worker owns its copies of the board and the flags; it shares only the atomics.
void RunWorker(Board board, SampleContext context) {
    EngineProcessState& shared = EngineState();
    context.abort = &shared.abort;
    const ShotPoint shot = SampleShot(board, context, &shared.lastStats);
    shared.result.store(shot, std::memory_order_release);
    shared.busy.store(false, std::memory_order_release);
}

}  // namespace

bool Engine::StartWorker() {
    EngineProcessState& shared = EngineState();
    SampleContext context;
    context.state = shared.engineState;
    context.collectSupply = Settings.supply;
    context.targetSampling = shared.targetSampling;
    const std::uint64_t n = shared.computations++;
    context.seed =
        shared.fixedSeed ? *shared.fixedSeed + n : static_cast<std::uint64_t>(std::time(nullptr));
    if (shared.startWorker) {
        return shared.startWorker(
            [board = shared.engineBoard, context = std::move(context)]() mutable {
                RunWorker(std::move(board), std::move(context));
            });
    }
    try {
        std::thread(RunWorker, shared.engineBoard, std::move(context)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;  // no thread: no result; the next change of picture tries again
    }
}

std::vector<int> Engine::Decide(StateString state) {
    EngineProcessState& shared = EngineState();
    const bool busy = shared.busy.load(std::memory_order_acquire);
    if (!busy) {
        shared.engineState = state;
        shared.engineBoard = liveBoard;
    }
    const bool changed = shared.lastState != shared.engineState ||
                         BoardsDiffer(shared.engineBoard, shared.lastBoard);

    // A worker still busy with an outdated picture stops; with no worker this has no effect,
    // since every start clears the flag.
    if (BoardsDiffer(liveBoard, shared.lastBoard) || shared.lastState != state) {
        shared.abort.store(true, std::memory_order_release);
    }

    for (std::size_t i = state::kFirstButton; i <= state::kLastButton; ++i) {
        if (state.IsSet(i)) {
            shared.lastState = StateString::Empty();
            return {static_cast<int>(i)};
        }
    }
    if (state.IsSet(state::kExtend) && Settings.outoftime)
        return {static_cast<int>(state::kExtend)};
    if (state.IsSet(state::kDontExtend) && !Settings.outoftime) {
        return {static_cast<int>(state::kDontExtend)};
    }

    const StateString& seen = shared.engineState;
    const bool playersTurn = seen.Length() == StateString::kLength &&
                             seen.IsSet(state::kTurnFirst) && seen.IsSet(state::kTurnSecond);
    if (!playersTurn) return {};

    if (!busy && changed) {
        shared.lastState = shared.engineState;
        shared.lastBoard = shared.engineBoard;
        shared.result.store(ShotPoint{}, std::memory_order_relaxed);
        shared.abort.store(false, std::memory_order_relaxed);
        shared.busy.store(true, std::memory_order_release);
        if (!StartWorker()) shared.busy.store(false, std::memory_order_release);
    }
    // The worker stores its result a moment before it clears `busy`; a result seen in that
    // moment is still the running computation's, so only an idle engine answers with a shot.
    if (!IsBusy() && Result().IsValid()) return {action::kFireAtResult};
    return {};
}
