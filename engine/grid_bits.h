#pragma once
// GridBits: a set of grid cells (index = row * 10 + column) as a 100-bit mask. The sampler
// keeps misses, hits, marks and the ships of a sample as masks, so that testing a ship
// placement is two ANDs instead of a walk over squares.

#include <bit>
#include <cstdint>

struct GridBits {
    std::uint64_t low = 0;   // cells 0..63
    std::uint64_t high = 0;  // cells 64..99

    static GridBits Cell(int index) {
        GridBits bits;
        bits.Set(index);
        return bits;
    }

    void Set(int index) {
        if (index < 64) {
            low |= std::uint64_t{1} << index;
        } else {
            high |= std::uint64_t{1} << (index - 64);
        }
    }
    bool Test(int index) const {
        return index < 64 ? ((low >> index) & 1u) != 0 : ((high >> (index - 64)) & 1u) != 0;
    }
    bool Any() const { return (low | high) != 0; }
    bool Intersects(const GridBits& other) const {
        return ((low & other.low) | (high & other.high)) != 0;
    }
    int Count() const { return std::popcount(low) + std::popcount(high); }
    // The lowest cell of a set that is not empty.
    int First() const { return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(high); }

    GridBits operator|(const GridBits& o) const { return {low | o.low, high | o.high}; }
    GridBits operator&(const GridBits& o) const { return {low & o.low, high & o.high}; }
    GridBits Without(const GridBits& o) const { return {low & ~o.low, high & ~o.high}; }
    GridBits& operator|=(const GridBits& o) {
        low |= o.low;
        high |= o.high;
        return *this;
    }
    friend bool operator==(const GridBits&, const GridBits&) = default;

    // Calls f(index) for every cell in the set, in increasing index order.
    template <typename F>
    void ForEach(F&& f) const {
        for (std::uint64_t w = low; w != 0; w &= w - 1) f(std::countr_zero(w));
        for (std::uint64_t w = high; w != 0; w &= w - 1) f(64 + std::countr_zero(w));
    }
};
