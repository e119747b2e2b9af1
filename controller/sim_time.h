#pragma once
// Virtual time for whole programs on the simulated desktop: the controller's timers, the
// practice table's clock and posted messages run in order as time passes, one scheduled call
// at a time. The engine's computations are held (EngineOnVirtualTime) and carried out between
// two scheduled calls, so that a computation takes no virtual time, a step never finds one
// finished that it has just started, and a run with a fixed engine seed replays exactly on any
// machine, however busy.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "platform/sim/sim_desktop.h"

namespace controller {

// The computations of an engine on virtual time: the engine hands each here (Starter) instead
// of starting a thread, and they are carried out when virtual time moves on (LetTimePass,
// Finish). It must outlive the engines it serves; it carries out what is still held when it
// goes.
class EngineOnVirtualTime {
public:
    EngineOnVirtualTime() = default;
    EngineOnVirtualTime(const EngineOnVirtualTime&) = delete;
    EngineOnVirtualTime& operator=(const EngineOnVirtualTime&) = delete;
    ~EngineOnVirtualTime() { Finish(); }

    // What an engine runs its computations on to hold them here.
    Engine::WorkerStart Starter();
    // An engine that computes on this virtual time, seeded with `seed`.
    std::unique_ptr<Engine> MakeEngine(std::uint64_t seed);
    // Carries out the held computations now, on this thread.
    void Finish();

private:
    // The engine starts at most one while it is busy, so this holds one at most.
    std::deque<std::function<void()>> held_;
};

// Lets `milliseconds` of virtual time pass on `desktop`, pumping its messages after every
// scheduled call and finishing the engine's computation before each.
void LetTimePass(platform::sim::SimDesktop& desktop, std::uint32_t milliseconds,
                 EngineOnVirtualTime& engineTime);

}  // namespace controller
