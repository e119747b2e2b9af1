#include "platform/sim/virtual_clock.h"

#include <chrono>
#include <thread>
#include <vector>

namespace platform::sim {

VirtualClock::VirtualClock(std::uint32_t startTick) : startTick_(startTick) {}

std::uint64_t VirtualClock::RealElapsed() const {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    return realBase_ + (ms - realOrigin_);
}

std::uint64_t VirtualClock::Elapsed() const { return virtual_ ? virtualElapsed_ : RealElapsed(); }

std::uint32_t VirtualClock::Tick() const {
    return static_cast<std::uint32_t>(startTick_ + Elapsed());  // wraps at 2^32 as GetTickCount
}

void VirtualClock::UseVirtualTime(std::uint32_t startTick) {
    // Keep the elapsed count (scheduled calls are keyed on it) and move the tick's origin.
    const std::uint64_t elapsed = Elapsed();
    virtual_ = true;
    virtualElapsed_ = elapsed;
    startTick_ = static_cast<std::uint32_t>(startTick - static_cast<std::uint32_t>(elapsed));
}

void VirtualClock::UseRealTime() {
    if (!virtual_) return;
    realBase_ = virtualElapsed_;
    realOrigin_ = 0;
    virtual_ = false;
    realOrigin_ = RealElapsed() - realBase_;
}

void VirtualClock::Sleep(std::uint32_t milliseconds) {
    if (virtual_) {
        virtualElapsed_ += milliseconds;
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

void VirtualClock::Advance(std::uint32_t milliseconds) {
    if (!virtual_) {
        Sleep(milliseconds);
        RunDueCalls();
        return;
    }
    const std::uint64_t end = virtualElapsed_ + milliseconds;
    while (!calls_.empty() && calls_.begin()->first.first <= end) {
        auto node = calls_.extract(calls_.begin());
        if (node.key().first > virtualElapsed_) virtualElapsed_ = node.key().first;
        node.mapped()();
    }
    // A call may itself have slept past the end.
    if (virtualElapsed_ < end) virtualElapsed_ = end;
}

VirtualClock::CallId VirtualClock::CallAt(std::uint32_t tick, std::function<void()> call) {
    return CallAfter(static_cast<std::uint32_t>(tick - Tick()), std::move(call));
}

VirtualClock::CallId VirtualClock::CallAfter(std::uint32_t milliseconds,
                                             std::function<void()> call) {
    const CallId id = nextId_++;
    calls_.emplace(Key{Elapsed() + milliseconds, id}, std::move(call));
    return id;
}

bool VirtualClock::Cancel(CallId id) {
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
        if (it->first.second == id) {
            calls_.erase(it);
            return true;
        }
    }
    return false;
}

bool VirtualClock::NextCallTick(std::uint32_t& tick) const {
    if (calls_.empty()) return false;
    tick = static_cast<std::uint32_t>(startTick_ + calls_.begin()->first.first);
    return true;
}

std::size_t VirtualClock::RunDueCalls() {
    const CallId limit = nextId_;
    std::size_t ran = 0;
    bool again = true;
    while (again) {
        again = false;
        const std::uint64_t now = Elapsed();
        for (auto it = calls_.begin(); it != calls_.end() && it->first.first <= now; ++it) {
            if (it->first.second >= limit) continue;
            auto node = calls_.extract(it);
            node.mapped()();
            ++ran;
            again = true;  // the map may have changed under the call: start over
            break;
        }
    }
    return ran;
}

}  // namespace platform::sim
