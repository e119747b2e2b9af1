#pragma once
// SineQ15: the sine of a phase in whole-number arithmetic, for the sound generator. Integer
// arithmetic only, so that every compiler and C library gives the same samples and the
// generated WAV file is the same bytes everywhere.

#include <cstdint>

namespace sound {

// One full turn of `phase` is 2^32 (it wraps as an unsigned counter does). The result is
// 32767 x sin(2 pi phase / 2^32) within one unit, exact at the quarter turns: a seventh-order
// polynomial over the quarter wave.
std::int32_t SineQ15(std::uint32_t phase);

}  // namespace sound
