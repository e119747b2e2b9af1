#include "resources/sound/wav_file.h"

#include <fstream>

namespace sound {
namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBytesPerFrame = kChannels * kBitsPerSample / 8;
constexpr std::uint32_t kFormatChunkBytes = 16;
// The RIFF size counts everything after its own field: "WAVE", the two chunk headers (8 bytes
// each) with the format chunk, and the data.
constexpr std::uint64_t kRiffOverhead = 4 + 8 + kFormatChunkBytes + 8;

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}

}  // namespace

bool WavFitsSamples(std::uint64_t sampleCount) {
    constexpr std::uint64_t kLimit = 0xFFFFFFFFULL;
    return sampleCount <= (kLimit - kRiffOverhead) / kBytesPerFrame;
}

std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples,
                                    std::uint32_t sampleRate) {
    if (!WavFitsSamples(samples.size())) return {};
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerFrame);
    std::vector<std::uint8_t> out;
    out.reserve(kWavHeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, static_cast<std::uint32_t>(kRiffOverhead) + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, kFormatChunkBytes);
    Put16(out, kPcmFormat);
    Put16(out, kChannels);
    Put32(out, sampleRate);
    Put32(out, sampleRate * kBytesPerFrame);  // bytes per second
    Put16(out, kBytesPerFrame);
    Put16(out, kBitsPerSample);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (const std::int16_t sample : samples) Put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

bool WriteWavFile(const std::string& path, std::span<const std::int16_t> samples,
                  std::uint32_t sampleRate, std::string& error) {
    const std::vector<std::uint8_t> bytes = EncodeWav(samples, sampleRate);
    if (bytes.empty()) {
        error = "too many samples for a WAV file";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace sound
