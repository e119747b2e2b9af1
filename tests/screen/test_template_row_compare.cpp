#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "screen/template_row_compare.h"

namespace screen::row_compare {
namespace {

// Both forms of the chunk comparison the build has, by name.
struct Form {
    const char* name;
    unsigned (*agreements)(const std::uint8_t*, const BoundsChunk&);
};
const Form kForms[] = {
    {"scalar", ChunkAgreementsScalar},
#if defined(__SSE2__)
    {"sse2", ChunkAgreementsSse2},
#endif
};

// Every byte of the capture is 100 and agrees with bounds 98 to 102, except byte `byte`,
// which holds `capture` against bounds `low` and `span`.
struct OneByteCase {
    const char* what;
    int byte;
    std::uint8_t capture, low, span;
    unsigned expected;
};

TEST(TemplateRowCompare, EachFormFindsWhichPixelsAgree) {
    constexpr unsigned kAllBut[] = {kEveryPixel & ~1u, kEveryPixel & ~(1u << 3),
                                    kEveryPixel & ~(1u << 6), kEveryPixel & ~(1u << 9),
                                    kEveryPixel & ~(1u << 12)};
    const OneByteCase cases[] = {
        {"at the bottom of the span", 0, 98, 98, 4, kEveryPixel},
        {"at the top of the span", 4, 102, 98, 4, kEveryPixel},
        {"one above the span", 4, 103, 98, 4, kAllBut[1]},
        {"one below the bottom", 14, 97, 98, 4, kAllBut[4]},
        {"a zero span wants the very value", 8, 101, 100, 0, kAllBut[2]},
        {"the difference wraps past 255", 7, 3, 250, 10, kEveryPixel},
        {"and only as far as the span", 7, 5, 250, 10, kAllBut[2]},
        {"a full span takes anything", 11, 0, 1, 255, kEveryPixel},
        {"red of the fourth pixel", 11, 200, 98, 4, kAllBut[3]},
        {"blue of the first pixel", 0, 0, 98, 4, kAllBut[0]},
        {"the 16th byte is no pixel's", 15, 0, 98, 0, kEveryPixel},
    };
    for (const Form& form : kForms) {
        for (const OneByteCase& c : cases) {
            SCOPED_TRACE(std::string(form.name) + ": " + c.what);
            std::array<std::uint8_t, 16> capture;
            capture.fill(100);
            BoundsChunk chunk{};
            for (int b = 0; b < 16; ++b) {
                chunk.low[b] = 98;
                chunk.span[b] = 4;
            }
            capture[static_cast<std::size_t>(c.byte)] = c.capture;
            chunk.low[c.byte] = c.low;
            chunk.span[c.byte] = c.span;
            EXPECT_EQ(form.agreements(capture.data(), chunk), c.expected);
        }
    }
}

// A pixel agrees when each of its three bytes lies within its bounds, counted with wrapping.
unsigned LiteralAgreements(const std::array<std::uint8_t, 16>& capture, const BoundsChunk& chunk) {
    unsigned agree = 0;
    for (int pixel = 0; pixel < kPixelsPerChunk; ++pixel) {
        bool all = true;
        for (int b = pixel * 3; b < pixel * 3 + 3; ++b) {
            all = all && (capture[static_cast<std::size_t>(b)] - chunk.low[b] + 256) % 256 <=
                             chunk.span[b];
        }
        if (all) agree |= 1u << (pixel * 3);
    }
    return agree;
}

TEST(TemplateRowCompare, EachFormAgreesWithTheLiteralComparisonOnRandomChunks) {
    std::mt19937 random(77);
    for (int round = 0; round < 2000; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Values close to the bounds, so that roughly half the bytes agree.
        std::array<std::uint8_t, 16> capture;
        BoundsChunk chunk{};
        for (int b = 0; b < 16; ++b) {
            chunk.low[b] = static_cast<std::uint8_t>(random());
            chunk.span[b] = static_cast<std::uint8_t>(random() % 4);
            capture[static_cast<std::size_t>(b)] =
                static_cast<std::uint8_t>(chunk.low[b] - 1 + random() % 6);
        }
        const unsigned expected = LiteralAgreements(capture, chunk);
        for (const Form& form : kForms) {
            ASSERT_EQ(form.agreements(capture.data(), chunk), expected) << form.name;
        }
        ASSERT_EQ(ChunkAgreements(capture.data(), chunk), expected);
    }
}

}  // namespace
}  // namespace screen::row_compare
