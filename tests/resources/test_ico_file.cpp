// Icon files as Windows reads them: directory, 32-bit images twice as tall as wide with the
// colour rows and then the AND mask, and the clear colour transparent in both.
#include <gtest/gtest.h>

#include <vector>

#include "resources/generator/ico_file.h"

namespace {

using platform::Rgb;
using platform::RgbImage;

std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}

TEST(IcoFile, DirectoryAndImagesAreLaidOutAsWindowsReadsThem) {
    const platform::Colour clear = Rgb(255, 0, 255);
    RgbImage small(16, 16, clear);
    small.Set(0, 15, Rgb(10, 20, 30));  // bottom-left: first stored pixel
    RgbImage large(32, 32, Rgb(1, 2, 3));
    const std::vector<RgbImage> images{small, large};
    const auto bytes = art::EncodeIco(images, clear);
    ASSERT_GE(bytes.size(), 6u + 2 * 16u);
    EXPECT_EQ(U16(bytes, 0), 0u);
    EXPECT_EQ(U16(bytes, 2), 1u);
    EXPECT_EQ(U16(bytes, 4), 2u);

    const std::uint32_t smallSize = 40 + 16 * 16 * 4 + 4 * 16;
    const std::uint32_t largeSize = 40 + 32 * 32 * 4 + 4 * 32;
    struct Entry {
        std::size_t at;
        std::uint8_t side;
        std::uint32_t size;
        std::uint32_t offset;
    };
    const Entry entries[] = {{6, 16, smallSize, 38}, {22, 32, largeSize, 38 + smallSize}};
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.side);
        EXPECT_EQ(bytes[e.at], e.side);
        EXPECT_EQ(bytes[e.at + 1], e.side);
        EXPECT_EQ(U16(bytes, e.at + 6), 32u);
        EXPECT_EQ(U32(bytes, e.at + 8), e.size);
        EXPECT_EQ(U32(bytes, e.at + 12), e.offset);
        EXPECT_EQ(U32(bytes, e.offset), 40u);
        EXPECT_EQ(U32(bytes, e.offset + 4), e.side);
        EXPECT_EQ(U32(bytes, e.offset + 8), 2u * e.side);
        EXPECT_EQ(U16(bytes, e.offset + 14), 32u);
    }
    EXPECT_EQ(bytes.size(), 38u + smallSize + largeSize);

    // Small image: first stored pixel opaque (B, G, R, A), second clear; mask bits to match.
    const std::size_t pixels = 38 + 40;
    EXPECT_EQ(bytes[pixels + 0], 30);
    EXPECT_EQ(bytes[pixels + 1], 20);
    EXPECT_EQ(bytes[pixels + 2], 10);
    EXPECT_EQ(bytes[pixels + 3], 0xFF);
    EXPECT_EQ(bytes[pixels + 7], 0);
    const std::size_t mask = pixels + 16 * 16 * 4;
    EXPECT_EQ(bytes[mask], 0x7F);  // pixel 0 opaque, 1..7 transparent
    EXPECT_EQ(bytes[mask + 1], 0xFF);
}

TEST(IcoFile, NothingOrOversizedGivesNoFile) {
    EXPECT_TRUE(art::EncodeIco({}, Rgb(0, 0, 0)).empty());
    const std::vector<RgbImage> tooLarge{RgbImage(257, 16)};
    EXPECT_TRUE(art::EncodeIco(tooLarge, Rgb(0, 0, 0)).empty());
}

}  // namespace
