#pragma once
// VirtualClock: the simulated desktop's millisecond clock and its scheduler. Either virtual
// (time moves only when Advance or Sleep is called, so timer-driven code runs without waiting)
// or real (a monotonic clock). Scheduled calls run in order of due time, ties in order of
// scheduling. Owned by the desktop; single-threaded.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace platform::sim {

class VirtualClock {
public:
    using CallId = std::uint64_t;

    // A virtual clock starting at `startTick`.
    explicit VirtualClock(std::uint32_t startTick = 0);

    // Switches to virtual time starting at `startTick`, or to the real monotonic clock (whose
    // tick continues from the current one). Scheduled calls keep their remaining delays.
    void UseVirtualTime(std::uint32_t startTick);
    void UseRealTime();
    bool IsVirtual() const { return virtual_; }

    // GetTickCount: milliseconds, wrapping at 2^32.
    std::uint32_t Tick() const;
    // Milliseconds since the clock started, not wrapping.
    std::uint64_t Elapsed() const;

    // Virtual: moves time forward without running anything. Real: really sleeps.
    void Sleep(std::uint32_t milliseconds);
    // Virtual: moves time forward by `milliseconds`, running every scheduled call whose time
    // comes, each with the clock set to its due time. Real: sleeps, then runs what is due.
    void Advance(std::uint32_t milliseconds);

    // Schedules `call` for the next time the tick reads `tick` (now if it reads that now).
    CallId CallAt(std::uint32_t tick, std::function<void()> call);
    CallId CallAfter(std::uint32_t milliseconds, std::function<void()> call);
    bool Cancel(CallId id);
    std::size_t PendingCalls() const { return calls_.size(); }
    // The tick of the earliest scheduled call, if any.
    bool NextCallTick(std::uint32_t& tick) const;

    // Runs the calls due now that were scheduled before this call began (so a call that
    // schedules itself again for now does not loop); returns how many ran.
    std::size_t RunDueCalls();

private:
    using Key = std::pair<std::uint64_t, CallId>;  // due (elapsed ms), then order of scheduling
    std::uint64_t RealElapsed() const;

    bool virtual_ = true;
    std::uint32_t startTick_ = 0;
    std::uint64_t virtualElapsed_ = 0;
    // Real mode: elapsed = realBase_ + (steady ms - realOrigin_).
    std::uint64_t realBase_ = 0;
    std::uint64_t realOrigin_ = 0;
    CallId nextId_ = 1;
    std::map<Key, std::function<void()>> calls_;
};

}  // namespace platform::sim
