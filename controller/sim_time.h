#pragma once
// Virtual time for whole programs on the simulated desktop: the controller's timers, the
// practice table's clock and posted messages run in order as time passes, one scheduled call
// at a time, and the engine's worker (a real thread) is waited for in real time whenever it
// computes, so that a computation takes no virtual time and a run with a fixed engine seed
// replays exactly.

#include <cstdint>

#include "platform/sim/sim_desktop.h"

namespace controller {

// Lets `milliseconds` of virtual time pass on `desktop`, pumping its messages after every
// scheduled call.
void LetTimePass(platform::sim::SimDesktop& desktop, std::uint32_t milliseconds);

// Waits (in real time) until the engine's worker is idle.
void WaitForEngine();

}  // namespace controller
