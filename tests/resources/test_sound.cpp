// The sound generator: the committed Quorvex.wav is exactly what zentrel-sound writes today and
// a valid 16-bit PCM mono WAV file under a second long; the integer sine, the WAV encoding and
// the chime's pitch, loudness and silent ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/sound/chime.h"
#include "resources/sound/integer_sine.h"
#include "resources/sound/wav_file.h"
#include "tests/source_tree.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCommittedWav = zentrel_test::SourceTreePath("resources/sound/Quorvex.wav");

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian fields of a file read back on their own, not through the encoder.
std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t U16At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string TagAt(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                       b.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

// A file name under the system's temporary folder, removed at the end.
class TempFile {
public:
    TempFile()
        : path_(fs::temp_directory_path() /
                ("zentrel-sound-" + std::to_string(static_cast<long>(::getpid())) + ".wav")) {}
    ~TempFile() {
        std::error_code ec;
        fs::remove(path_, ec);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// ---------------------------------------------------------------- the committed file

TEST(QuorvexWav, GeneratorWritesTheCommittedBytes) {
    TempFile file;
    std::string error;
    ASSERT_TRUE(sound::WriteWavFile(file.Path().string(), sound::ChimeSamples(),
                                    sound::kChimeSampleRate, error))
        << error;
    const std::vector<std::uint8_t> fresh = ReadAll(file.Path());
    const std::vector<std::uint8_t> committed = ReadAll(kCommittedWav);
    ASSERT_FALSE(fresh.empty());
    EXPECT_TRUE(fresh == committed)
        << "make it again with zentrel-sound resources/sound/Quorvex.wav and commit it";
}

TEST(QuorvexWav, CommittedFileIsPcmMonoUnderOneSecond) {
    const std::vector<std::uint8_t> b = ReadAll(kCommittedWav);
    ASSERT_GE(b.size(), sound::kWavHeaderBytes);
    EXPECT_EQ(TagAt(b, 0), "RIFF");
    EXPECT_EQ(U32At(b, 4), b.size() - 8);  // the RIFF size counts what follows the field
    EXPECT_EQ(TagAt(b, 8), "WAVE");
    EXPECT_EQ(TagAt(b, 12), "fmt ");
    EXPECT_EQ(U32At(b, 16), 16u);  // the plain PCM format chunk
    EXPECT_EQ(U16At(b, 20), 1u);   // PCM
    EXPECT_EQ(U16At(b, 22), 1u);   // mono
    const std::uint32_t rate = U32At(b, 24);
    EXPECT_EQ(rate, 22050u);
    EXPECT_EQ(U32At(b, 28), rate * 2);  // bytes per second: two per sample
    EXPECT_EQ(U16At(b, 32), 2u);        // block align
    EXPECT_EQ(U16At(b, 34), 16u);       // bits per sample
    EXPECT_EQ(TagAt(b, 36), "data");
    const std::uint32_t dataBytes = U32At(b, 40);
    EXPECT_EQ(dataBytes, b.size() - sound::kWavHeaderBytes);
    EXPECT_EQ(dataBytes % 2, 0u);
    ASSERT_GT(rate, 0u);
    const double seconds = dataBytes / 2.0 / rate;
    EXPECT_GT(seconds, 0.3);
    EXPECT_LT(seconds, 1.0);
}

// ---------------------------------------------------------------- the integer sine

TEST(IntegerSine, ExactAtTheQuarterTurns) {
    struct Case {
        std::uint32_t phase;
        std::int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {0x00000000u,      0},
        {0x40000000u,  32767},  // a quarter turn
        {0x80000000u,      0},  // half
        {0xC0000000u, -32767},  // three quarters
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        EXPECT_EQ(sound::SineQ15(c.phase), c.expected);
    }
}

TEST(IntegerSine, FollowsTheSineOverAWholeTurn) {
    // The polynomial is within half a unit of the sine; rounding the result adds half more.
    constexpr double kTwoPi = 6.283185307179586;
    int worst = 0;
    for (std::uint64_t i = 0; i < 4096; ++i) {
        const auto phase = static_cast<std::uint32_t>(i * 1048573u);  // odd step: every region
        const double exact = 32767.0 * std::sin(kTwoPi * phase / 4294967296.0);
        const int error = static_cast<int>(std::lround(std::fabs(sound::SineQ15(phase) - exact)));
        if (error > worst) worst = error;
    }
    EXPECT_LE(worst, 1);
}

// ---------------------------------------------------------------- the WAV encoding

TEST(WavEncoding, SamplesAreLittleEndianAfterTheHeader) {
    const std::int16_t samples[] = {0, 1, -1, 32767, -32768};
    const std::vector<std::uint8_t> b = sound::EncodeWav(samples, 8000);
    ASSERT_EQ(b.size(), sound::kWavHeaderBytes + 10);
    EXPECT_EQ(U32At(b, 4), 36u + 10u);
    EXPECT_EQ(U32At(b, 24), 8000u);
    EXPECT_EQ(U32At(b, 28), 16000u);
    EXPECT_EQ(U32At(b, 40), 10u);
    const std::vector<std::uint8_t> data(b.begin() + sound::kWavHeaderBytes, b.end());
    const std::vector<std::uint8_t> expected = {0x00, 0x00, 0x01, 0x00, 0xFF,
                                                0xFF, 0xFF, 0x7F, 0x00, 0x80};
    EXPECT_EQ(data, expected);
}

TEST(WavEncoding, NoSamplesIsAHeaderAlone) {
    const std::vector<std::uint8_t> b = sound::EncodeWav({}, 22050);
    ASSERT_EQ(b.size(), sound::kWavHeaderBytes);
    EXPECT_EQ(U32At(b, 4), 36u);
    EXPECT_EQ(U32At(b, 40), 0u);
}

TEST(WavEncoding, SizeFieldsMustNotWrap) {
    // The RIFF size is 36 + 2 n and must stay within 32 bits: n <= (2^32 - 1 - 36) / 2.
    constexpr std::uint64_t kLargest = (0xFFFFFFFFULL - 36) / 2;
    EXPECT_TRUE(sound::WavFitsSamples(0));
    EXPECT_TRUE(sound::WavFitsSamples(kLargest));
    EXPECT_FALSE(sound::WavFitsSamples(kLargest + 1));
    EXPECT_FALSE(sound::WavFitsSamples(0xFFFFFFFFFFFFFFFFULL));
}

// ---------------------------------------------------------------- the chime

TEST(Chime, PhaseStepIsTheFrequencyInTurnsPerSample) {
    struct Case {
        std::uint64_t milliHz;
        std::uint32_t rate;
        std::uint32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        {1000,    1024,  0x00400000u},  // 1 Hz at 1024 samples/s: 2^32 / 1024
        {1000,    1000,  4294967u},     // 2^32 / 1000 = 4294967.296, rounded down
        {3000,    1000,  12884902u},    // 3 x 2^32 / 1000 = 12884901.888, rounded up
        {250000,  1000,  0x40000000u},  // a quarter turn per sample
        {11025000, 22050, 0x80000000u},  // the Nyquist frequency: half a turn
        {880000,  0,     0u},           // no sample rate: no step rather than a division by 0
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.milliHz);
        EXPECT_EQ(sound::PhaseStep(c.milliHz, c.rate), c.expected);
    }
}

class ChimeSamples : public ::testing::Test {
protected:
    const std::vector<std::int16_t> samples_ = sound::ChimeSamples();
};

TEST_F(ChimeSamples, StartsAndEndsInSilence) {
    ASSERT_FALSE(samples_.empty());
    EXPECT_EQ(samples_.front(), 0);
    EXPECT_EQ(samples_.back(), 0);
}

TEST_F(ChimeSamples, LoudButNeverClipped) {
    int peak = 0;
    for (const std::int16_t s : samples_) peak = std::max(peak, std::abs(int{s}));
    // Between -12 and -3 dB of full scale: clearly heard, with room to spare (a sum that
    // overflowed would sit at the clamp, 32767).
    EXPECT_GT(peak, 32767 / 4);
    EXPECT_LT(peak, 32767 * 71 / 100);
}

TEST_F(ChimeSamples, FirstNoteSoundsAtItsPitch) {
    // Before the second note starts only A5 (880 Hz) sounds; its harmonics are too weak to add
    // zero crossings, so there are two per period.
    const std::uint32_t from = 200;
    const std::uint32_t to = sound::kSecondNoteStart;
    int crossings = 0;
    for (std::uint32_t i = from + 1; i < to; ++i) {
        if ((samples_[i - 1] < 0) != (samples_[i] < 0)) ++crossings;
    }
    const double expected =
        2.0 * sound::kFirstNoteMilliHz / 1000.0 * (to - from) / sound::kChimeSampleRate;
    EXPECT_NEAR(crossings, expected, 3.0);
}

}  // namespace
