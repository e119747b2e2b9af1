#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/bmp_file.h"
#include "platform/dib_rows.h"

namespace platform {
namespace {

void PutU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}
std::uint32_t GetU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The colour of a test pixel: distinct per position.
Colour PatternColour(std::int32_t x, std::int32_t y) {
    return Rgb(static_cast<std::uint8_t>(x * 37 + 1), static_cast<std::uint8_t>(y * 53 + 2),
               static_cast<std::uint8_t>(x * 11 + y * 7 + 3));
}

RgbImage Pattern(std::int32_t width, std::int32_t height) {
    RgbImage image(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) image.Set(x, y, PatternColour(x, y));
    }
    return image;
}

// A BMP file written by hand: `height` negative for top-down rows. Palette depths store
// index (x + y) % palette size; true-colour depths store PatternColour.
std::vector<std::uint8_t> HandMadeBmp(std::int32_t width, std::int32_t height, std::uint16_t bpp,
                                      const std::vector<RgbQuad>& palette) {
    const std::size_t stride = DibRowStride(width, bpp);
    const std::int32_t rows = height < 0 ? -height : height;
    const std::size_t offset = 54 + palette.size() * 4;
    std::vector<std::uint8_t> b(offset + stride * static_cast<std::size_t>(rows), 0);
    b[0] = 'B';
    b[1] = 'M';
    PutU32(b, 2, static_cast<std::uint32_t>(b.size()));
    PutU32(b, 10, static_cast<std::uint32_t>(offset));
    PutU32(b, 14, 40);
    PutU32(b, 18, static_cast<std::uint32_t>(width));
    PutU32(b, 22, static_cast<std::uint32_t>(height));
    PutU16(b, 26, 1);
    PutU16(b, 28, bpp);
    PutU32(b, 46, static_cast<std::uint32_t>(palette.size()));
    if (!palette.empty()) std::memcpy(b.data() + 54, palette.data(), palette.size() * 4);
    for (std::int32_t y = 0; y < rows; ++y) {
        const std::int32_t stored = height > 0 ? rows - 1 - y : y;
        std::uint8_t* row = b.data() + offset + stride * static_cast<std::size_t>(stored);
        for (std::int32_t x = 0; x < width; ++x) {
            if (bpp <= 8) {
                SetDibIndexAt(row, x, bpp, static_cast<std::uint8_t>((x + y) % palette.size()));
            } else {
                SetDibColourAt(row, x, bpp, PatternColour(x, y));
            }
        }
    }
    return b;
}

std::vector<RgbQuad> TestPalette(std::size_t entries) {
    std::vector<RgbQuad> palette(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        palette[i] = RgbQuad{static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(255 - i),
                             static_cast<std::uint8_t>(i * 7), 0};
    }
    return palette;
}

TEST(BmpFile, EncodeThenDecodeGivesTheSamePictureForEveryRowPadding) {
    for (std::int32_t width : {1, 2, 3, 4, 5, 7}) {
        SCOPED_TRACE(width);
        const RgbImage image = Pattern(width, 3);
        const std::optional<RgbImage> decoded = DecodeBmp(EncodeBmp24(image));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, image);
    }
}

TEST(BmpFile, EncodedFileHasTheStandardHeaderAndBottomUpPaddedRows) {
    const RgbImage image = Pattern(3, 2);  // 9 bytes of pixels, padded to 12 per row
    const std::vector<std::uint8_t> bytes = EncodeBmp24(image);
    ASSERT_EQ(bytes.size(), 54u + 2 * 12);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(GetU32(bytes, 2), bytes.size());
    EXPECT_EQ(GetU32(bytes, 10), 54u);
    EXPECT_EQ(GetU32(bytes, 14), 40u);
    EXPECT_EQ(static_cast<std::int32_t>(GetU32(bytes, 22)), 2);  // positive: bottom-up
    EXPECT_EQ(GetU32(bytes, 34), 24u);                           // biSizeImage
    EXPECT_EQ(GetU32(bytes, 38), 3780u);
    // The first stored row is the bottom one, blue first.
    EXPECT_EQ(bytes[54], BlueOf(image.At(0, 1)));
    EXPECT_EQ(bytes[55], GreenOf(image.At(0, 1)));
    EXPECT_EQ(bytes[56], RedOf(image.At(0, 1)));
    for (std::size_t pad = 54 + 9; pad < 54 + 12; ++pad) EXPECT_EQ(bytes[pad], 0) << pad;
}

TEST(BmpFile, DecodesEveryDepthInBothRowOrders) {
    struct Case {
        std::uint16_t bpp;
        std::size_t paletteSize;
    };
    const Case cases[] = {{1, 2}, {4, 16}, {4, 5}, {8, 256}, {8, 3}, {24, 0}, {32, 0}};
    for (const Case& c : cases) {
        for (std::int32_t sign : {1, -1}) {
            SCOPED_TRACE(testing::Message() << c.bpp << " bits, " << c.paletteSize
                                            << " entries, height sign " << sign);
            const std::vector<RgbQuad> palette = TestPalette(c.paletteSize);
            const std::optional<RgbImage> image =
                DecodeBmp(HandMadeBmp(11, 3 * sign, c.bpp, palette));
            ASSERT_TRUE(image.has_value());
            ASSERT_EQ(image->Width(), 11);
            ASSERT_EQ(image->Height(), 3);
            for (std::int32_t y = 0; y < 3; ++y) {
                for (std::int32_t x = 0; x < 11; ++x) {
                    Colour expected = PatternColour(x, y);
                    if (c.bpp <= 8) {
                        const RgbQuad& q =
                            palette[static_cast<std::size_t>(x + y) % palette.size()];
                        expected = Rgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
                    }
                    ASSERT_EQ(image->At(x, y), expected) << x << "," << y;
                }
            }
        }
    }
}

TEST(BmpFile, RejectsMalformedFiles) {
    const std::vector<std::uint8_t> good = HandMadeBmp(4, 4, 24, {});
    ASSERT_TRUE(DecodeBmp(good).has_value());
    struct Case {
        const char* what;
        std::size_t at;  // where to patch; SIZE_MAX truncates instead
        std::uint32_t value;
        int width;  // bytes written at `at`
    };
    const Case cases[] = {
        {"bad magic", 0, 'X', 1},
        {"zero width", 18, 0, 4},
        {"negative width", 18, 0xFFFFFFFF, 4},
        {"zero height", 22, 0, 4},
        {"run-length compression", 30, 1, 4},
        {"16 bits", 28, 16, 2},
        {"header size too small", 14, 12, 4},
        {"pixel offset beyond the file", 10, 1000, 4},
        {"width whose row bytes overflow", 18, 0x7FFFFFFF, 4},
        {"height whose byte count overflows", 22, 0x7FFFFFFF, 4},
        {"truncated pixels", SIZE_MAX, 54 + 10, 0},
        {"truncated header", SIZE_MAX, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> bytes = good;
        if (c.at == SIZE_MAX) {
            bytes.resize(c.value);
        } else if (c.width == 1) {
            bytes[c.at] = static_cast<std::uint8_t>(c.value);
        } else if (c.width == 2) {
            PutU16(bytes, c.at, static_cast<std::uint16_t>(c.value));
        } else {
            PutU32(bytes, c.at, c.value);
        }
        EXPECT_FALSE(DecodeBmp(bytes).has_value());
    }
    EXPECT_FALSE(DecodeBmp({}).has_value());
}

// Hostile input (a user's picture folder holds whatever it holds): seeded random damage to
// well-formed files of every depth must never read outside the bytes (AddressSanitizer
// watches) and whatever decodes must be what the header says.
TEST(BmpFile, DamagedFilesNeverCrashTheDecoder) {
    std::vector<std::vector<std::uint8_t>> seeds;
    for (std::int32_t sign : {1, -1}) {
        seeds.push_back(HandMadeBmp(5, 3 * sign, 1, TestPalette(2)));
        seeds.push_back(HandMadeBmp(5, 3 * sign, 4, TestPalette(16)));
        seeds.push_back(HandMadeBmp(5, 3 * sign, 8, TestPalette(7)));
        seeds.push_back(HandMadeBmp(5, 3 * sign, 24, {}));
        seeds.push_back(HandMadeBmp(5, 3 * sign, 32, {}));
    }
    // Values that probe the size arithmetic, written over whole header fields.
    const std::uint32_t extremes[] = {
        0, 1, 2, 3, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFF, 0x10000, 0x40000000, 54, 40};
    std::mt19937 random(1234);
    int decoded = 0;
    for (int round = 0; round < 100000; ++round) {
        std::vector<std::uint8_t> bytes = seeds[random() % seeds.size()];
        const int damage = 1 + static_cast<int>(random() % 4);
        for (int d = 0; d < damage; ++d) {
            switch (random() % 4) {
                case 0:  // a random byte anywhere, most often in the headers
                    if (bytes.empty()) break;
                    bytes[random() % 3 == 0 ? random() % bytes.size()
                                            : random() % std::min<std::size_t>(bytes.size(), 58)] =
                        static_cast<std::uint8_t>(random());
                    break;
                case 1:  // a header field made extreme
                    if (bytes.size() >= 58) {
                        PutU32(bytes, 2 + 4 * (random() % 13), extremes[random() % 12]);
                    }
                    break;
                case 2:  // cut short
                    bytes.resize(random() % (bytes.size() + 1));
                    break;
                default:  // grown with junk
                    bytes.resize(bytes.size() + random() % 40, static_cast<std::uint8_t>(random()));
                    break;
            }
        }
        const std::optional<RgbImage> image = DecodeBmp(bytes);
        if (!image) continue;
        ++decoded;
        ASSERT_GE(bytes.size(), 54u);
        const auto width = static_cast<std::int32_t>(GetU32(bytes, 18));
        const auto height = static_cast<std::int32_t>(GetU32(bytes, 22));
        ASSERT_EQ(image->Width(), width);
        ASSERT_EQ(image->Height(), height < 0 ? -height : height);
        ASSERT_EQ(image->Pixels().size(), static_cast<std::size_t>(image->Width()) *
                                              static_cast<std::size_t>(image->Height()));
    }
    // Some damage leaves a file readable (a changed pixel, junk after the rows).
    EXPECT_GT(decoded, 0);
}

TEST(BmpFile, PaletteShorterThanDeclaredIsRejected) {
    std::vector<std::uint8_t> bytes = HandMadeBmp(4, 4, 8, TestPalette(4));
    PutU32(bytes, 46, 200);  // claims 200 entries that the file does not hold
    bytes.resize(54 + 4 * 4 + 4 * 4);
    EXPECT_FALSE(DecodeBmp(bytes).has_value());
}

TEST(BmpFile, EmptyPictureEncodesToNothing) {
    EXPECT_TRUE(EncodeBmp24(RgbImage()).empty());
    EXPECT_FALSE(WriteBmpFile("unused.bmp", RgbImage()));
}

class BmpFileOnDisk : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("zentrel_bmp_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(BmpFileOnDisk, WrittenFileReadsBackTheSame) {
    const RgbImage image = Pattern(13, 5);
    const std::string path = (dir_ / "pattern.bmp").string();
    ASSERT_TRUE(WriteBmpFile(path, image));
    EXPECT_EQ(std::filesystem::file_size(path), EncodeBmp24(image).size());
    const std::optional<RgbImage> read = ReadBmpFile(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, image);
}

TEST_F(BmpFileOnDisk, MissingFilesAndFoldersFail) {
    EXPECT_FALSE(ReadBmpFile((dir_ / "none.bmp").string()).has_value());
    EXPECT_FALSE(WriteBmpFile((dir_ / "no" / "such" / "dir.bmp").string(), Pattern(2, 2)));
}

}  // namespace
}  // namespace platform
