#include "resources/sound/integer_sine.h"

namespace sound {
namespace {

// Numbers in Q30: 1.0 is 2^30.
constexpr int kFractionBits = 30;
constexpr std::int64_t kOne = std::int64_t{1} << kFractionBits;

constexpr std::int64_t ToQ30(double value) {
    return static_cast<std::int64_t>(value * static_cast<double>(kOne) + (value < 0 ? -0.5 : 0.5));
}

// sin(pi/2 z) for z in [-1, 1] as an odd polynomial to z^7: the Taylor coefficients to z^5,
// and the z^7 coefficient chosen so that the four add up to exactly 1, so that the peaks are
// exact. That takes up the series' tail as well: the error stays below 1.5e-5, half a unit of
// the 16-bit result.
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kT1 = kHalfPi;
constexpr double kT3 = -kHalfPi * kHalfPi * kHalfPi / 6.0;
constexpr double kT5 = kHalfPi * kHalfPi * kHalfPi * kHalfPi * kHalfPi / 120.0;
constexpr std::int64_t kC1 = ToQ30(kT1);
constexpr std::int64_t kC3 = ToQ30(kT3);
constexpr std::int64_t kC5 = ToQ30(kT5);
constexpr std::int64_t kC7 = kOne - kC1 - kC3 - kC5;

// a x b in Q30, truncated toward minus infinity (an arithmetic shift).
std::int64_t MulQ30(std::int64_t a, std::int64_t b) { return (a * b) >> kFractionBits; }

}  // namespace

std::int32_t SineQ15(std::uint32_t phase) {
    // The phase as a signed fraction t of a turn in [-1/2, 1/2), scaled by 2^32; then folded
    // onto the rising half wave: sin(2 pi t) = sin(pi/2 z) with z = 4t in the middle half, and
    // z = +-2 - 4t in the outer quarters. 4t scaled by 2^30 is t scaled by 2^32, so z in Q30 is
    // the signed phase itself.
    const std::int64_t t = static_cast<std::int32_t>(phase);
    constexpr std::int64_t kQuarter = std::int64_t{1} << 30;
    constexpr std::int64_t kHalf = std::int64_t{1} << 31;
    std::int64_t z = t;
    if (t > kQuarter) z = kHalf - t;
    if (t < -kQuarter) z = -kHalf - t;

    const std::int64_t z2 = MulQ30(z, z);
    std::int64_t sum = kC7;
    sum = kC5 + MulQ30(z2, sum);
    sum = kC3 + MulQ30(z2, sum);
    sum = kC1 + MulQ30(z2, sum);
    const std::int64_t sine = MulQ30(z, sum);  // Q30, |sine| <= 1 within the series' error

    constexpr std::int64_t kFull = 32767;
    std::int64_t scaled = (sine * kFull + (kOne >> 1)) >> kFractionBits;
    if (scaled > kFull) scaled = kFull;
    if (scaled < -kFull) scaled = -kFull;
    return static_cast<std::int32_t>(scaled);
}

}  // namespace sound
