#include "controller/sim_time.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"

namespace controller {
namespace {

// The computations taken while an EngineOnVirtualTime lives; the engine starts at most one
// while it is busy, so this holds one at most.
std::deque<std::function<void()>>& HeldComputations() {
    static std::deque<std::function<void()>> held;
    return held;
}

}  // namespace

EngineOnVirtualTime::EngineOnVirtualTime() : previous_(std::move(EngineState().startWorker)) {
    EngineState().startWorker = [](std::function<void()> computation) {
        HeldComputations().push_back(std::move(computation));
        return true;
    };
}

EngineOnVirtualTime::~EngineOnVirtualTime() {
    WaitForEngine();
    EngineState().startWorker = std::move(previous_);
}

void WaitForEngine() {
    std::deque<std::function<void()>>& held = HeldComputations();
    while (!held.empty()) {
        std::function<void()> computation = std::move(held.front());
        held.pop_front();
        computation();
    }
    Engine::WaitUntilIdle();
}

void LetTimePass(platform::sim::SimDesktop& desktop, std::uint32_t milliseconds) {
    platform::sim::VirtualClock& clock = desktop.Clock();
    const std::uint64_t end = clock.Elapsed() + milliseconds;
    desktop.PumpMessages();
    while (clock.Elapsed() < end) {
        WaitForEngine();
        std::uint64_t step = end - clock.Elapsed();
        std::uint32_t next = 0;
        if (clock.NextCallTick(next)) {
            // Ticks wrap at 2^32; the distance to the next call is taken the same way.
            const std::uint32_t untilNext = next - clock.Tick();
            step = std::min<std::uint64_t>(step, untilNext);
        }
        desktop.AdvanceClock(static_cast<std::uint32_t>(step));
        desktop.PumpMessages();
    }
    WaitForEngine();
    desktop.PumpMessages();
}

}  // namespace controller
