#include "resources/sound/chime.h"

#include <algorithm>

#include "resources/sound/integer_sine.h"

namespace sound {
namespace {

constexpr std::uint32_t kLengthSamples = kChimeSampleRate * 700 / 1000;
// Each note swells in over 5 ms, so it starts without a click.
constexpr std::uint32_t kAttackSamples = kChimeSampleRate * 5 / 1000;
// The last 30 ms fade linearly to silence, so the file ends without a click.
constexpr std::uint32_t kFadeSamples = kChimeSampleRate * 30 / 1000;

// A bell-like note: the fundamental and two harmonics, each dying away on its own. A partial's
// envelope loses 1/2^decayShift of itself per sample, a time constant of 2^decayShift samples
// (shift 12: 4096 samples, 186 ms); the higher partials fade faster, which makes the tone
// soften as it rings.
struct Partial {
    std::uint32_t multiple;  // of the note's fundamental
    std::int64_t level;      // peak amplitude in sample units
    int decayShift;
};
// clang-format off
constexpr Partial kPartials[] = {
    {1, 9000, 12},
    {2, 2200, 11},
    {3,  700, 10},
};
// clang-format on

struct Note {
    std::uint32_t start;  // in samples
    std::uint32_t milliHz;
};
constexpr Note kNotes[] = {{kFirstNoteStart, kFirstNoteMilliHz},
                           {kSecondNoteStart, kSecondNoteMilliHz}};

constexpr int kEnvelopeBits = 30;  // an envelope of 1.0 is 2^30

// One partial of one note as it rings: its phase and its envelope, both advanced per sample.
struct Voice {
    std::uint32_t start = 0;
    std::uint32_t step = 0;
    std::uint32_t phase = 0;
    std::int64_t envelope = std::int64_t{1} << kEnvelopeBits;
    std::int64_t level = 0;
    int decayShift = 0;

    // The voice's value at sample `index` (0 before its note starts), then one sample on.
    std::int64_t Next(std::uint32_t index) {
        if (index < start) return 0;
        const std::uint32_t age = index - start;
        std::int64_t amplitude = (level * envelope) >> kEnvelopeBits;
        if (age < kAttackSamples) amplitude = amplitude * age / kAttackSamples;
        const std::int64_t value = amplitude * SineQ15(phase) / 32767;
        phase += step;  // wraps once per turn, as the phase is meant to
        envelope -= envelope >> decayShift;
        return value;
    }
};

}  // namespace

std::uint32_t PhaseStep(std::uint64_t milliHz, std::uint32_t sampleRate) {
    if (sampleRate == 0) return 0;
    // milliHz x 2^32 / (sampleRate x 1000): below 2^64 for any tone under 4 MHz.
    const std::uint64_t denominator = std::uint64_t{sampleRate} * 1000;
    return static_cast<std::uint32_t>(((milliHz << 32) + denominator / 2) / denominator);
}

std::vector<std::int16_t> ChimeSamples() {
    std::vector<Voice> voices;
    for (const Note& note : kNotes) {
        for (const Partial& partial : kPartials) {
            Voice voice;
            voice.start = note.start;
            voice.step =
                PhaseStep(std::uint64_t{note.milliHz} * partial.multiple, kChimeSampleRate);
            voice.level = partial.level;
            voice.decayShift = partial.decayShift;
            voices.push_back(voice);
        }
    }
    std::vector<std::int16_t> samples(kLengthSamples);
    for (std::uint32_t i = 0; i < kLengthSamples; ++i) {
        std::int64_t sum = 0;
        for (Voice& voice : voices) sum += voice.Next(i);
        const std::uint32_t left = kLengthSamples - 1 - i;  // samples after this one
        if (left < kFadeSamples) sum = sum * left / kFadeSamples;
        samples[i] = static_cast<std::int16_t>(std::clamp<std::int64_t>(sum, -32767, 32767));
    }
    return samples;
}

}  // namespace sound
