#pragma once
// The Quorvex chime: Zentrel's default start-up sound, two soft bell-like notes rising a fifth
// (A5, then E6), a little over half a second. Made from code in whole-number arithmetic, so the
// same samples come out on every machine; zentrel-sound writes them as Quorvex.wav.

#include <cstdint>
#include <vector>

namespace sound {

inline constexpr std::uint32_t kChimeSampleRate = 22050;  // samples per second, mono

// Where each note starts, in samples from the beginning.
inline constexpr std::uint32_t kFirstNoteStart = 0;
inline constexpr std::uint32_t kSecondNoteStart = kChimeSampleRate * 120 / 1000;
// The notes' fundamentals in millihertz.
inline constexpr std::uint32_t kFirstNoteMilliHz = 880000;    // A5
inline constexpr std::uint32_t kSecondNoteMilliHz = 1318510;  // E6

// The whole chime: 16-bit samples at kChimeSampleRate, starting and ending at silence.
std::vector<std::int16_t> ChimeSamples();

// The phase step per sample of a tone of `milliHz` at `sampleRate` (one turn = 2^32), rounded.
std::uint32_t PhaseStep(std::uint64_t milliHz, std::uint32_t sampleRate);

}  // namespace sound
