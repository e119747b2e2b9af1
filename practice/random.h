#pragma once
// PracticeRandom: the practice table's own seeded generator (splitmix64). Every random choice
// of the table (fleet, opponent, events) draws from one of these, so a seed fixes a whole game.
// Owned by value by whoever draws from it; not shared between threads.

#include <cstdint>

namespace practice {

class PracticeRandom {
public:
    explicit PracticeRandom(std::uint64_t seed = 1) : state_(seed) {}

    std::uint64_t Next();
    // Uniform in [0, bound); 0 when bound is 0.
    std::uint32_t Below(std::uint32_t bound);
    // True with the given probability (clamped to [0, 1]).
    bool Chance(double probability);

private:
    std::uint64_t state_;
};

}  // namespace practice
