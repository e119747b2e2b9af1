#include "controller/sim_time.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/engine.h"

namespace controller {

void WaitForEngine() {
    while (Engine::IsBusy()) std::this_thread::sleep_for(std::chrono::microseconds(200));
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
