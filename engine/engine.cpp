#include "engine/engine.h"

#include <ctime>
#include <system_error>
#include <thread>

#include "engine/sampler.h"

bool IsPlayersTurn(const StateString& state) {
    return state.Length() == StateString::kLength && state.IsSet(state::kTurnFirst) &&
           state.IsSet(state::kTurnSecond);
}

bool AwaitsShot(const StateString& state) {
    for (std::size_t i = state::kFirstButton; i <= state::kLastButton; ++i) {
        if (state.IsSet(i)) return false;
    }
    return !state.IsSet(state::kExtend) && !state.IsSet(state::kDontExtend) && IsPlayersTurn(state);
}

Engine::Engine(std::optional<std::uint64_t> fixedSeed) : fixedSeed_(fixedSeed) {}

Engine::~Engine() { shared_->abort.store(true, std::memory_order_release); }

void Engine::WaitUntilIdle() const {
    // A spurious wake-up or a new computation started meanwhile by another caller: wait again.
    while (IsBusy()) shared_->busy.wait(true, std::memory_order_acquire);
}

int Engine::Result() const {
    // The worker stores its result a moment before it clears `busy`; a result seen in that
    // moment is still the running computation's, so only an idle engine has one.
    if (IsBusy()) return -1;
    return shared_->result.load(std::memory_order_acquire);
}

bool Engine::StartWorker(const SettingsRecord& settings) {
    SampleContext context;
    context.state = engineState_;
    context.collectSupply = settings.supply;
    context.targetSampling = targetSampling_;
    const std::uint64_t n = computations_++;
    context.seed = fixedSeed_ ? *fixedSeed_ + n : static_cast<std::uint64_t>(std::time(nullptr));
    // The worker owns its copies of the board and the flags; it shares only `Shared`.
    auto computation = [shared = shared_, board = engineBoard_,
                        context = std::move(context)]() mutable {
        context.abort = &shared->abort;
        const int shot = SampleShot(board, context, &shared->lastStats);
        shared->result.store(shot, std::memory_order_release);
        shared->busy.store(false, std::memory_order_release);
        shared->busy.notify_all();
    };
    if (startWorker_) return startWorker_(std::move(computation));
    try {
        std::thread(std::move(computation)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;  // no thread: no result; the next change of picture tries again
    }
}

Action Engine::Decide(const Reading& reading, const SettingsRecord& settings) {
    const StateString& state = reading.flags;
    Shared& shared = *shared_;
    const bool busy = shared.busy.load(std::memory_order_acquire);
    if (!busy) {
        engineState_ = state;
        engineBoard_ = reading.board;
    }
    const bool changed = lastState_ != engineState_ || BoardsDiffer(engineBoard_, lastBoard_);

    // A worker still busy with an outdated picture stops; with no worker this has no effect,
    // since every start clears the flag.
    if (BoardsDiffer(reading.board, lastBoard_) || lastState_ != state) {
        shared.abort.store(true, std::memory_order_release);
    }

    for (std::size_t i = state::kFirstButton; i <= state::kLastButton; ++i) {
        if (state.IsSet(i)) {
            lastState_ = StateString::Empty();
            return Action::Click(i);
        }
    }
    if (state.IsSet(state::kExtend) && settings.outoftime) return Action::Click(state::kExtend);
    if (state.IsSet(state::kDontExtend) && !settings.outoftime) {
        return Action::Click(state::kDontExtend);
    }

    if (!IsPlayersTurn(engineState_)) return Action::None();

    if (!busy && changed) {
        lastState_ = engineState_;
        lastBoard_ = engineBoard_;
        shared.result.store(-1, std::memory_order_relaxed);
        shared.abort.store(false, std::memory_order_relaxed);
        shared.busy.store(true, std::memory_order_release);
        if (!StartWorker(settings)) shared.busy.store(false, std::memory_order_release);
    }
    const int cell = Result();
    return cell >= 0 ? Action::Fire(cell) : Action::None();
}
