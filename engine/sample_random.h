#pragma once
// SampleRandom: the engine worker's own pseudo-random generator. A SplitMix64 stream: small,
// fast, well mixed, and seedable so that a computation can be replayed from its seed. Each
// worker owns one; it is never shared between threads.

#include <cstdint>

class SampleRandom {
public:
    explicit SampleRandom(std::uint64_t seed) : state_(seed) {}

    // 32 well-mixed bits.
    std::uint32_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
    }

    // A draw reduced modulo n (n > 0), as the sampler's rules state them.
    std::uint32_t Below(std::uint32_t n) { return Next() % n; }

    // Uniform in [0, 1), on a grid of 2^-53 (two draws).
    double Unit() {
        const std::uint64_t high = Next() >> 5;  // 27 bits
        const std::uint64_t low = Next() >> 6;   // 26 bits
        return static_cast<double>((high << 26) | low) * 0x1p-53;
    }

private:
    std::uint64_t state_;
};
