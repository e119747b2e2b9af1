#pragma once
// Keeping the user interface alive while waiting: dispatch what is waiting for the calling
// thread, or wait a while and dispatch all along. Handlers of the caller's own windows
// (timers, commands) may run inside these calls.

#include <cstdint>

namespace screen {

// Translates and dispatches every message waiting for the calling thread.
void PumpMessages();

// Pumps messages and sleeps 1 ms at a time until `milliseconds` have passed on the tick
// counter; the elapsed time is an unsigned 32-bit difference, so a wrap of the counter does
// no harm. 0 returns at once without pumping.
void WaitPumpingMessages(std::uint32_t milliseconds);

}  // namespace screen
