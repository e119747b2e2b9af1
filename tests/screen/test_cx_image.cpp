#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/forwarding_system.h"
#include "screen/cx_image.h"
#include "screen_fixture.h"

namespace screen {
namespace {

using platform::Rgb;
using platform::RgbQuad;

constexpr char kZeroSize[] = "CxImage::Create : width and height must be greater than zero";
constexpr char kTooLarge[] = "CXIMAGE_MAX_MEMORY exceeded";

platform::DibHeader HeaderOf(const std::uint8_t* block) {
    platform::DibHeader header;
    std::memcpy(&header, block, sizeof header);
    return header;
}

// Palette entry `index` of the block that Create returned.
void SetPaletteEntry(std::uint8_t* block, int index, RgbQuad colour) {
    std::memcpy(block + sizeof(platform::DibHeader) + 4 * index, &colour, sizeof colour);
}

TEST(CxImageCreate, DepthPaletteAndStrideFollowTheRequest) {
    struct Case {
        std::uint32_t width;
        std::uint32_t requestedBits;
        std::uint16_t bits;
        std::uint32_t paletteSize;
        std::uint32_t stride;
    };
    const Case cases[] = {
        {1, 24, 24, 0, 4},   {11, 24, 24, 0, 36}, {23, 24, 24, 0, 72}, {100, 24, 24, 0, 300},
        {10, 32, 24, 0, 32}, {10, 16, 24, 0, 32}, {10, 9, 24, 0, 32},  {1, 1, 1, 2, 4},
        {1, 0, 1, 2, 4},     {33, 1, 1, 2, 8},    {9, 4, 4, 16, 8},    {10, 2, 4, 16, 8},
        {5, 8, 8, 256, 8},   {4, 5, 8, 256, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width) + ", bits " +
                     std::to_string(c.requestedBits));
        CxImage image;
        const std::uint8_t* block = image.Create(c.width, 3, c.requestedBits);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(image.Width(), c.width);
        EXPECT_EQ(image.Height(), 3u);
        EXPECT_EQ(image.BitsPerPixel(), c.bits);
        EXPECT_EQ(image.RowStride(), c.stride);
        EXPECT_EQ(image.IsPalette(), c.paletteSize != 0);
        EXPECT_EQ(image.PaletteSize(), c.paletteSize);
        // The rows follow the header and the palette inside the one block.
        EXPECT_EQ(image.RowData(0), block + 40 + 4 * c.paletteSize);
        EXPECT_EQ(image.RowData(2), image.RowData(0) + 2 * c.stride);
    }
}

TEST(CxImageCreate, WritesThePackedHeaderAndABlackPalette) {
    CxImage image;
    const std::uint8_t* block = image.Create(9, 7, 4);
    ASSERT_NE(block, nullptr);
    const platform::DibHeader header = HeaderOf(block);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 9);
    EXPECT_EQ(header.biHeight, 7);
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 4);
    EXPECT_EQ(header.biCompression, 0u);
    EXPECT_EQ(header.biSizeImage, 8u * 7u);
    EXPECT_EQ(header.biXPelsPerMeter, 3780);
    EXPECT_EQ(header.biYPelsPerMeter, 3780);
    EXPECT_EQ(header.biClrUsed, 16u);
    EXPECT_EQ(header.biClrImportant, 0u);
    for (int i = 0; i < 16; ++i) {
        RgbQuad entry;
        std::memcpy(&entry, block + 40 + 4 * i, 4);
        EXPECT_EQ(entry, RgbQuad{}) << "entry " << i;
    }
}

TEST(CxImageCreate, RefusesAZeroSize) {
    for (const auto& [width, height] : {std::pair{0u, 10u}, {10u, 0u}, {0u, 0u}}) {
        CxImage image;
        ASSERT_NE(image.Create(4, 4, 24), nullptr);
        EXPECT_EQ(image.Create(width, height, 24), nullptr);
        EXPECT_STREQ(image.LastError(), kZeroSize);
        // The earlier picture is gone too.
        EXPECT_EQ(image.Width(), 0u);
        EXPECT_EQ(image.Height(), 0u);
        EXPECT_EQ(image.RowData(0), nullptr);
    }
}

// Every one of these would wrap somewhere in 32-bit size arithmetic and reach a short block.
TEST(CxImageCreate, RefusesPicturesTooLargeToDescribeWithoutWrapping) {
    struct Case {
        std::uint32_t width;
        std::uint32_t height;
        std::uint32_t bits;
        const char* why;
    };
    const Case cases[] = {
        {65536, 65536, 24, "width x height x bits is 24 x 2^32"},
        {65536, 65536, 32, "width x height x bits is 32 x 2^32, 0 in 32 bits"},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 24, "the largest request"},
        {70000, 70000, 8, "the rows need more than 2^32 bytes"},
        {0x80000000u, 1, 1, "the width does not fit the signed header field"},
        {1, 0x80000000u, 1, "the height does not fit the signed header field"},
        {0x7FFFFFFFu, 3, 24, "width x bits passes 2^32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CxImage image;
        EXPECT_EQ(image.Create(c.width, c.height, c.bits), nullptr);
        EXPECT_STREQ(image.LastError(), kTooLarge);
        EXPECT_EQ(image.Width(), 0u);
        EXPECT_EQ(image.RowData(0), nullptr);
    }
}

TEST(CxImage, NewAndDestroyedImagesAreEmpty) {
    CxImage image;
    EXPECT_EQ(image.Width(), 0u);
    EXPECT_EQ(image.Height(), 0u);
    EXPECT_FALSE(image.IsPalette());
    EXPECT_EQ(image.RowData(0), nullptr);
    EXPECT_EQ(image.PixelAt(0, 0), RgbQuad{});
    image.SetPixelAt(0, 0, Rgb(1, 2, 3));  // nothing to write to

    ASSERT_NE(image.Create(5, 5, 8), nullptr);
    EXPECT_TRUE(image.Destroy());
    EXPECT_EQ(image.Width(), 0u);
    EXPECT_EQ(image.Height(), 0u);
    EXPECT_FALSE(image.IsPalette());
    EXPECT_EQ(image.RowStride(), 0u);
    EXPECT_EQ(image.RowData(0), nullptr);
}

TEST(CxImage, RowDataStopsAtTheHeight) {
    CxImage image;
    ASSERT_NE(image.Create(3, 4, 24), nullptr);
    EXPECT_NE(image.RowData(3), nullptr);
    EXPECT_EQ(image.RowData(4), nullptr);
    EXPECT_EQ(image.RowData(0xFFFFFFFFu), nullptr);
}

TEST(CxImagePixels, TrueColourStoresBlueGreenRed) {
    CxImage image;
    ASSERT_NE(image.Create(4, 3, 24), nullptr);
    image.SetPixelAt(2, 1, Rgb(10, 20, 30));
    const std::uint8_t* pixel = image.RowData(1) + 2 * 3;
    EXPECT_EQ(pixel[0], 30);
    EXPECT_EQ(pixel[1], 20);
    EXPECT_EQ(pixel[2], 10);
    EXPECT_EQ(image.PixelAt(2, 1), (RgbQuad{30, 20, 10, 0}));
}

TEST(CxImagePixels, OutsideReadsStoredPixelZeroAndWritesNothing) {
    CxImage image;
    ASSERT_NE(image.Create(4, 3, 24), nullptr);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) image.SetPixelAt(x, y, Rgb(7, 7, 7));
    }
    image.SetPixelAt(0, 0, Rgb(1, 2, 3));
    const RgbQuad corner{3, 2, 1, 0};
    for (const auto& [x, y] : {std::pair{4, 0}, {0, 3}, {-1, 0}, {0, -1}, {100, 100}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_EQ(image.PixelAt(x, y), corner);
        image.SetPixelAt(x, y, Rgb(200, 200, 200));
    }
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(image.PixelAt(x, y), (x == 0 && y == 0 ? corner : RgbQuad{7, 7, 7, 0}));
        }
    }
}

// Each depth packs indexes its own way; the palette turns them back into colours.
TEST(CxImagePixels, PaletteDepthsPackIndexesAsTheLayoutSays) {
    struct Case {
        std::uint32_t bits;
        int x;
        int byteIndex;
        std::uint8_t expectedByte;  // with every other pixel at index 0
    };
    const Case cases[] = {
        {8, 3, 3, 0x01},  // one byte per pixel
        {4, 2, 1, 0x10},  // even x: high half-byte
        {4, 3, 1, 0x01},  // odd x: low half-byte
        {1, 0, 0, 0x80},  // leftmost pixel: most significant bit
        {1, 9, 1, 0x40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits, x " + std::to_string(c.x));
        CxImage image;
        std::uint8_t* block = image.Create(16, 2, c.bits);
        ASSERT_NE(block, nullptr);
        SetPaletteEntry(block, 1, {40, 50, 60, 0});
        image.SetPixelAt(c.x, 1, Rgb(60, 50, 40));
        EXPECT_EQ(image.RowData(1)[c.byteIndex], c.expectedByte);
        EXPECT_EQ(image.PixelAt(c.x, 1), (RgbQuad{40, 50, 60, 0}));
        // The neighbours keep index 0, black.
        EXPECT_EQ(image.PixelAt(c.x + 1, 1), RgbQuad{});
        EXPECT_EQ(image.PixelAt(c.x, 0), RgbQuad{});
        // Writing black again clears just that pixel.
        image.SetPixelAt(c.x, 1, Rgb(0, 0, 0));
        EXPECT_EQ(image.RowData(1)[c.byteIndex], 0);
    }
}

TEST(CxImagePalette, NearestEntryWinsAndTheLowestIndexBreaksATie) {
    CxImage image;
    std::uint8_t* block = image.Create(4, 1, 8);
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 256; ++i) SetPaletteEntry(block, i, {255, 255, 255, 0});
    SetPaletteEntry(block, 5, {30, 20, 10, 0});
    SetPaletteEntry(block, 9, {30, 20, 10, 0});
    SetPaletteEntry(block, 12, {0, 0, 100, 0});
    SetPaletteEntry(block, 13, {0, 0, 104, 0});

    image.SetPixelAt(0, 0, Rgb(10, 20, 30));  // equal to entries 5 and 9
    EXPECT_EQ(image.RowData(0)[0], 5);
    image.SetPixelAt(1, 0, Rgb(103, 0, 0));  // distance 9 to entry 12, 1 to entry 13
    EXPECT_EQ(image.RowData(0)[1], 13);
    image.SetPixelAt(2, 0, Rgb(102, 0, 0));  // 4 to both: the lower index
    EXPECT_EQ(image.RowData(0)[2], 12);
}

TEST(CxImagePalette, RepeatsTheLastAnswerForTheSameColour) {
    CxImage image;
    std::uint8_t* block = image.Create(4, 1, 8);
    ASSERT_NE(block, nullptr);
    SetPaletteEntry(block, 3, {0, 0, 200, 0});
    image.SetPixelAt(0, 0, Rgb(200, 0, 0));
    ASSERT_EQ(image.RowData(0)[0], 3);
    // An exact entry appears at a lower index; the remembered answer still stands for this
    // colour, while a new colour is searched afresh.
    SetPaletteEntry(block, 1, {0, 0, 200, 0});
    image.SetPixelAt(1, 0, Rgb(200, 0, 0));
    EXPECT_EQ(image.RowData(0)[1], 3);
    image.SetPixelAt(2, 0, Rgb(199, 0, 0));
    EXPECT_EQ(image.RowData(0)[2], 1);
    // A new picture forgets it.
    block = image.Create(4, 1, 8);
    SetPaletteEntry(block, 0, {0, 0, 0, 0});
    SetPaletteEntry(block, 2, {0, 0, 200, 0});
    image.SetPixelAt(0, 0, Rgb(200, 0, 0));
    EXPECT_EQ(image.RowData(0)[0], 2);
}

using CxImageOnDesktop = testing::ScreenFixture;

TEST_F(CxImageOnDesktop, FillsTrueColourFromABitmapOfAnyDepth) {
    const platform::RgbImage picture = testing::NoisePicture(13, 5, 11);
    for (const std::uint16_t depth : {24, 32}) {
        SCOPED_TRACE(depth);
        const platform::Bitmap bitmap = desktop_.MakeBitmap(picture, depth);
        CxImage image;
        ASSERT_TRUE(image.CreateFromBitmap(bitmap));
        ASSERT_EQ(image.Width(), 13u);
        ASSERT_EQ(image.Height(), 5u);
        EXPECT_EQ(image.BitsPerPixel(), 24);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 13; ++x) {
                const platform::Colour c = picture.At(x, y);
                // Picture row y (from the top) is stored row height - 1 - y.
                const std::uint8_t* pixel = image.RowData(4 - y) + 3 * x;
                ASSERT_EQ(pixel[0], platform::BlueOf(c));
                ASSERT_EQ(pixel[1], platform::GreenOf(c));
                ASSERT_EQ(pixel[2], platform::RedOf(c));
            }
        }
    }
}

TEST_F(CxImageOnDesktop, ANullBitmapLeavesTheImageEmpty) {
    CxImage image;
    ASSERT_NE(image.Create(3, 3, 24), nullptr);
    EXPECT_FALSE(image.CreateFromBitmap(platform::Bitmap{}));
    EXPECT_EQ(image.Width(), 0u);
    EXPECT_EQ(image.Height(), 0u);
    EXPECT_FALSE(image.ToBitmap());
}

TEST_F(CxImageOnDesktop, ToBitmapCopiesThePixelsAndKeepsThem) {
    const platform::RgbImage picture = testing::NoisePicture(7, 6, 3);
    const platform::Bitmap source = desktop_.MakeBitmap(picture);
    CxImage image;
    ASSERT_TRUE(image.CreateFromBitmap(source));
    const std::size_t before = desktop_.LiveBitmapCount();
    {
        const platform::Bitmap copy = image.ToBitmap();
        ASSERT_TRUE(copy);
        EXPECT_EQ(desktop_.BitmapPixels(copy), picture);
        EXPECT_EQ(desktop_.LiveBitmapCount(), before + 1);
    }
    EXPECT_EQ(desktop_.LiveBitmapCount(), before);
    EXPECT_NE(image.RowData(0), nullptr);
    image.Destroy();
    EXPECT_FALSE(image.ToBitmap());
}

// A palette picture survives the trip to a platform bitmap and back, palette included.
TEST_F(CxImageOnDesktop, PalettePicturesRoundTrip) {
    CxImage image;
    std::uint8_t* block = image.Create(5, 2, 4);
    ASSERT_NE(block, nullptr);
    SetPaletteEntry(block, 6, {1, 2, 3, 0});
    SetPaletteEntry(block, 7, {9, 8, 7, 0});
    image.SetPixelAt(1, 0, Rgb(3, 2, 1));
    image.SetPixelAt(4, 1, Rgb(7, 8, 9));
    const platform::Bitmap bitmap = image.ToBitmap();
    ASSERT_TRUE(bitmap);

    CxImage back;
    ASSERT_TRUE(back.CreateFromBitmap(bitmap));
    EXPECT_EQ(back.BitsPerPixel(), 4);
    EXPECT_TRUE(back.IsPalette());
    EXPECT_EQ(back.PixelAt(1, 0), (RgbQuad{1, 2, 3, 0}));
    EXPECT_EQ(back.PixelAt(4, 1), (RgbQuad{9, 8, 7, 0}));
    EXPECT_EQ(back.PixelAt(0, 0), RgbQuad{});
}

// The simulated desktop, except that it cannot transfer pixels out of a bitmap.
class NoTransferSystem final : public platform::ForwardingSystem {
public:
    explicit NoTransferSystem(platform::sim::SimDesktop& desktop) : ForwardingSystem(desktop) {}

    bool ReadBitmapBits(const platform::Bitmap&, const platform::DibHeader&, RgbQuad*,
                        std::uint8_t*) override {
        return false;
    }
};

TEST_F(CxImageOnDesktop, AFailedTransferKeepsTheSizeAndSaysSo) {
    const platform::Bitmap bitmap = desktop_.MakeBitmap(testing::NoisePicture(6, 4, 2));
    NoTransferSystem failing(desktop_);
    const platform::ScopedSystem installed(failing);
    CxImage image;
    EXPECT_FALSE(image.CreateFromBitmap(bitmap));
    EXPECT_STREQ(image.LastError(), "GetDIBits failed");
    EXPECT_EQ(image.Width(), 6u);
    EXPECT_EQ(image.Height(), 4u);
}

}  // namespace
}  // namespace screen
