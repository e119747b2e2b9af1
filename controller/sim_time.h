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

#include "platform/sim/sim_desktop.h"

namespace controller {

// While it lives, the engine's computations are not started on threads of their own but held
// here until virtual time moves on (LetTimePass, WaitForEngine). One at a time per process; it
// puts back what was installed before it.
class EngineOnVirtualTime {
public:
    EngineOnVirtualTime();
    EngineOnVirtualTime(const EngineOnVirtualTime&) = delete;
    EngineOnVirtualTime& operator=(const EngineOnVirtualTime&) = delete;
    ~EngineOnVirtualTime();

private:
    std::function<bool(std::function<void()>)> previous_;
};

// Lets `milliseconds` of virtual time pass on `desktop`, pumping its messages after every
// scheduled call and finishing the engine's computation before each.
void LetTimePass(platform::sim::SimDesktop& desktop, std::uint32_t milliseconds);

// Finishes the engine's computation: a held one is carried out now, on this thread; one on a
// thread of its own is waited for.
void WaitForEngine();

}  // namespace controller
