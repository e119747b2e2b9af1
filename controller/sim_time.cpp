#include "controller/sim_time.h"

#include <algorithm>
#include <utility>

namespace controller {

Engine::WorkerStart EngineOnVirtualTime::Starter() {
    return [this](std::function<void()> computation) {
        held_.push_back(std::move(computation));
        return true;
    };
}

std::unique_ptr<Engine> EngineOnVirtualTime::MakeEngine(std::uint64_t seed) {
    auto engine = std::make_unique<Engine>(seed);
    engine->RunComputationsOn(Starter());
    return engine;
}

void EngineOnVirtualTime::Finish() {
    while (!held_.empty()) {
        std::function<void()> computation = std::move(held_.front());
        held_.pop_front();
        computation();
    }
}

void LetTimePass(platform::sim::SimDesktop& desktop, std::uint32_t milliseconds,
                 EngineOnVirtualTime& engineTime) {
    platform::sim::VirtualClock& clock = desktop.Clock();
    const std::uint64_t end = clock.Elapsed() + milliseconds;
    desktop.PumpMessages();
    while (clock.Elapsed() < end) {
        engineTime.Finish();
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
    engineTime.Finish();
    desktop.PumpMessages();
}

}  // namespace controller
