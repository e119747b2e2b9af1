#pragma once
// The comparison at the heart of the true-colour template search: a stretch of five 24-bit
// capture pixels against the bounds of five template pixels. The search compares whole rows
// as runs of these stretches and looks at no pixel any other way, so the vector form and
// the plain form below are the only places that differ between builds. Internal to the
// screen library; a header of its own so that both forms can be run side by side.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace screen::row_compare {

constexpr std::int64_t kPixelsPerChunk = 5;

// One agreement bit per pixel of a chunk, at bits 0, 3, 6, 9 and 12: where the vector form
// finds its pixels' first bytes.
constexpr unsigned kEveryPixel = 0x1249;

// The agreement bits of a chunk's first `pixels` pixels (at most kPixelsPerChunk).
constexpr unsigned FirstPixels(std::int64_t pixels) {
    return kEveryPixel & ((1u << (pixels * 3)) - 1);
}

// The capture values that agree with five template pixels (15 bytes, blue, green, red each):
// a byte agrees when its wrapping difference from `low` is at most `span`. The 16th byte, and
// any pixel that stands for no template pixel, has low 0 and span 255 and so always agrees.
struct alignas(16) BoundsChunk {
    std::uint8_t low[16];
    std::uint8_t span[16];
};

constexpr BoundsChunk AlwaysAgreeingChunk() {
    BoundsChunk chunk{};
    for (std::uint8_t& span : chunk.span) span = 255;
    return chunk;
}

// The agreement bits of the five capture pixels at `pixels`, one pixel at a time. Reads 15
// bytes.
inline unsigned ChunkAgreementsScalar(const std::uint8_t* pixels, const BoundsChunk& chunk) {
    unsigned agree = 0;
    for (int byte = 0; byte < kPixelsPerChunk * 3; byte += 3) {
        bool pixelAgrees = true;
        for (int c = byte; c < byte + 3; ++c) {
            pixelAgrees &= static_cast<std::uint8_t>(pixels[c] - chunk.low[c]) <= chunk.span[c];
        }
        agree |= static_cast<unsigned>(pixelAgrees) << byte;
    }
    return agree;
}

#if defined(__SSE2__)
// As ChunkAgreementsScalar, all 16 bytes at once. Reads 16 bytes.
inline unsigned ChunkAgreementsSse2(const std::uint8_t* pixels, const BoundsChunk& chunk) {
    const __m128i capture = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m128i low = _mm_load_si128(reinterpret_cast<const __m128i*>(chunk.low));
    const __m128i span = _mm_load_si128(reinterpret_cast<const __m128i*>(chunk.span));
    // Saturating away the span leaves zero exactly where the difference is within it.
    const __m128i over = _mm_subs_epu8(_mm_sub_epi8(capture, low), span);
    const auto agree =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(over, _mm_setzero_si128())));
    return agree & agree >> 1 & agree >> 2 & kEveryPixel;
}
#endif

// The form the build can run fastest. `pixels` must be followed by 16 readable bytes.
inline unsigned ChunkAgreements(const std::uint8_t* pixels, const BoundsChunk& chunk) {
#if defined(__SSE2__)
    return ChunkAgreementsSse2(pixels, chunk);
#else
    return ChunkAgreementsScalar(pixels, chunk);
#endif
}

// The number of the five capture pixels at `pixels` that disagree.
inline int ChunkMismatches(const std::uint8_t* pixels, const BoundsChunk& chunk) {
    const unsigned disagree = ~ChunkAgreements(pixels, chunk) & kEveryPixel;
    // Multiplying the five one-bit counts by their own pattern sums them in bits 12 to 14,
    // with no carry from the partial sums below.
    return static_cast<int>(((disagree * kEveryPixel) >> 12) & 7);
}

}  // namespace screen::row_compare
