#include <gtest/gtest.h>

#include <array>

#include "screen/random.h"

namespace {

using namespace screen;

TEST(Random, FollowsTheRuntimeSequenceFromItsSeed) {
    // The first values of the Windows C runtime's rand() after srand(1).
    constexpr std::array<int, 5> kFromSeedOne = {41, 18467, 6334, 26500, 19169};
    SeedRandom(1);
    for (int expected : kFromSeedOne) EXPECT_EQ(NextRandom(), expected);
}

TEST(Random, ReseedingReplaysTheSequence) {
    SeedRandom(20240601);
    std::array<int, 16> first{};
    for (int& value : first) value = NextRandom();
    SeedRandom(20240601);
    for (int value : first) EXPECT_EQ(NextRandom(), value);
}

TEST(Random, StaysInRangeAndReachesBothEnds) {
    SeedRandom(7);
    bool sawLow = false;
    bool sawHigh = false;
    // The generator's period covers every 15-bit value; 2^20 draws see both ends.
    for (int i = 0; i < (1 << 20); ++i) {
        const int value = NextRandom();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, kRandomMax);
        sawLow = sawLow || value < 16;
        sawHigh = sawHigh || value > kRandomMax - 16;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

}  // namespace
