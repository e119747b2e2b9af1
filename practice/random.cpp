#include "practice/random.h"

namespace practice {

std::uint64_t PracticeRandom::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t PracticeRandom::Below(std::uint32_t bound) {
    if (bound == 0) return 0;
    // Rejection keeps the draw unbiased for bounds that do not divide 2^64.
    const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % bound);
    std::uint64_t value = Next();
    while (value >= limit) value = Next();
    return static_cast<std::uint32_t>(value % bound);
}

bool PracticeRandom::Chance(double probability) {
    if (probability <= 0.0) return false;
    if (probability >= 1.0) return true;
    const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    return unit < probability;
}

}  // namespace practice
