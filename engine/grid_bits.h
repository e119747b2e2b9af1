#pragma once
// GridBits: a set of grid cells (index = row * 10 + column) as a 100-bit mask. The sampler
// keeps misses, hits, marks and the ships of a sample as masks, so that testing a ship
// placement is two ANDs instead of a walk over squares.

#include <bit>
#include <cstdint>

// Set bits of a word. The portable build targets processors without a popcount instruction,
// where std::popcount becomes a library call; the sampler counts bits in its inner loops.
inline int CountBits(std::uint64_t w) {
#if defined(__POPCNT__)
    return std::popcount(w);
#else
    w -= (w >> 1) & 0x5555555555555555ull;
    w = (w & 0x3333333333333333ull) + ((w >> 2) & 0x3333333333333333ull);
    w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((w * 0x0101010101010101ull) >> 56);
#endif
}

struct GridBits {
    std::uint64_t low = 0;   // cells 0..63
    std::uint64_t high = 0;  // cells 64..99

    // Every cell of the grid.
    static constexpr GridBits All() { return {~std::uint64_t{0}, (std::uint64_t{1} << 36) - 1}; }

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
    int Count() const { return CountBits(low) + CountBits(high); }
    // The lowest cell of a set that is not empty.
    int First() const { return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(high); }

    // The cell of rank k (0 <= k < Count()) in increasing index order.
    int Nth(int k) const {
        std::uint64_t word = low;
        int base = 0;
        if (const int inLow = CountBits(low); k >= inLow) {
            k -= inLow;
            word = high;
            base = 64;
        }
        // Halve the word until one bit is left: six steps instead of a walk over k bits.
        for (int width = 32; width >= 1; width /= 2) {
            const std::uint64_t lowerHalf = word & ((std::uint64_t{1} << width) - 1);
            const int inLower = CountBits(lowerHalf);
            if (k >= inLower) {
                k -= inLower;
                word >>= width;
                base += width;
            } else {
                word = lowerHalf;
            }
        }
        return base;
    }

    GridBits operator|(const GridBits& o) const { return {low | o.low, high | o.high}; }
    GridBits operator&(const GridBits& o) const { return {low & o.low, high & o.high}; }
    GridBits Without(const GridBits& o) const { return {low & ~o.low, high & ~o.high}; }
    GridBits& operator&=(const GridBits& o) {
        low &= o.low;
        high &= o.high;
        return *this;
    }
    // The set moved n cells towards index 0 (0 <= n < 64): cell i of the result is cell i + n.
    // With n = 1 a cell sees its right neighbour, with n = 10 the cell below it.
    GridBits Shifted(int n) const {
        if (n == 0) return *this;
        return {(low >> n) | (high << (64 - n)), high >> n};
    }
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
