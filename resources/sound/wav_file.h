#pragma once
// WAV files of 16-bit PCM mono samples: the bytes of such a file, and writing it. Little-endian
// fields written byte by byte, so the file is the same on every host.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sound {

inline constexpr std::size_t kWavHeaderBytes = 44;

// True when `sampleCount` 16-bit samples fit a WAV file, whose RIFF size field (the file's
// size less 8 bytes) is 32 bits.
bool WavFitsSamples(std::uint64_t sampleCount);

// The whole file: the RIFF header, the "fmt " chunk (PCM, one channel, 16 bits, `sampleRate`)
// and the "data" chunk with the samples. Empty when the samples do not fit (WavFitsSamples).
std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples,
                                    std::uint32_t sampleRate);

// Writes EncodeWav(samples, sampleRate) to `path`, replacing the file. On failure returns false
// and says why in `error`.
bool WriteWavFile(const std::string& path, std::span<const std::int16_t> samples,
                  std::uint32_t sampleRate, std::string& error);

}  // namespace sound
