#include "screen/random.h"

#include <atomic>

namespace screen {

namespace {

// Touched from the UI thread and possibly a worker; an atomic state keeps each draw whole.
std::atomic<std::uint32_t> state{1};

constexpr std::uint32_t Step(std::uint32_t s) { return s * 214013u + 2531011u; }

}  // namespace

void SeedRandom(std::uint32_t seed) { state.store(seed, std::memory_order_relaxed); }

int NextRandom() {
    std::uint32_t current = state.load(std::memory_order_relaxed);
    std::uint32_t next = Step(current);
    while (!state.compare_exchange_weak(current, next, std::memory_order_relaxed)) {
        next = Step(current);
    }
    return static_cast<int>((next >> 16) & 0x7FFFu);
}

}  // namespace screen
