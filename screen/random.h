#pragma once
// The process-wide pseudo-random generator of the input code: a seedable linear congruential
// sequence with the range and the sequence of the Windows C runtime's rand() (values 0 to
// 32767, seed 1 at start), so that a seeded run draws the same click points everywhere.
// One state for the process; safe to call from any thread.

#include <cstdint>

namespace screen {

inline constexpr int kRandomMax = 32767;

// Restarts the sequence from `seed` (srand).
void SeedRandom(std::uint32_t seed);

// The next value of the sequence, 0 to kRandomMax (rand).
int NextRandom();

}  // namespace screen
