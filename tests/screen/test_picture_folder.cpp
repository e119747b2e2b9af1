// The user's picture folder: bmp_NNNN.bmp files that replace the built-in bitmaps for every
// user of the number, and a clear message for a file that cannot be used.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bmp_file.h"
#include "platform/rgb_image.h"
#include "screen/cx_image.h"
#include "screen/picture_folder.h"
#include "screen/template_cache.h"
#include "screen/template_search.h"
#include "screen_fixture.h"

namespace screen {
namespace {

using platform::Colour;
using platform::Rgb;
using platform::RgbImage;

constexpr int kNumber = 988;
const std::string kProblem = ": not a readable 24- or 32-bit BMP file; using the built-in picture";

void PutU16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

// A 32-bit BMP file (blue, green, red, 0 per pixel), rows bottom-up or top-down.
std::vector<std::uint8_t> Bmp32(const RgbImage& picture, bool topDown) {
    const auto width = static_cast<std::size_t>(picture.Width());
    const auto height = static_cast<std::size_t>(picture.Height());
    std::vector<std::uint8_t> b(54 + width * height * 4, 0);
    b[0] = 'B';
    b[1] = 'M';
    PutU32(b, 2, static_cast<std::uint32_t>(b.size()));
    PutU32(b, 10, 54);
    PutU32(b, 14, 40);
    PutU32(b, 18, static_cast<std::uint32_t>(width));
    const auto h = static_cast<std::int32_t>(height);
    PutU32(b, 22, static_cast<std::uint32_t>(topDown ? -h : h));
    PutU16(b, 26, 1);
    PutU16(b, 28, 32);
    for (std::size_t y = 0; y < height; ++y) {
        const std::size_t stored = topDown ? y : height - 1 - y;
        for (std::size_t x = 0; x < width; ++x) {
            const Colour c = picture.At(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
            std::uint8_t* p = b.data() + 54 + (stored * width + x) * 4;
            p[0] = platform::BlueOf(c);
            p[1] = platform::GreenOf(c);
            p[2] = platform::RedOf(c);
        }
    }
    return b;
}

// An 8-bit palette BMP file: a depth the decoder reads but the folder does not take.
std::vector<std::uint8_t> Bmp8(std::int32_t width, std::int32_t height) {
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
    std::vector<std::uint8_t> b(54 + 256 * 4 + stride * static_cast<std::size_t>(height), 0);
    b[0] = 'B';
    b[1] = 'M';
    PutU32(b, 2, static_cast<std::uint32_t>(b.size()));
    PutU32(b, 10, 54 + 256 * 4);
    PutU32(b, 14, 40);
    PutU32(b, 18, static_cast<std::uint32_t>(width));
    PutU32(b, 22, static_cast<std::uint32_t>(height));
    PutU16(b, 26, 1);
    PutU16(b, 28, 8);
    return b;
}

class PictureFolderTest : public testing::ScreenFixture {
protected:
    void SetUp() override {
        static int made = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("zentrel_pictures_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) +
                   "_" + std::to_string(++made));
        std::filesystem::create_directories(folder_);
        desktop_.RegisterBitmapResource(kNumber, builtIn_);
        ClearPictureProblems();
        SetPictureFolder(folder_.string());
    }

    void TearDown() override {
        SetPictureFolder("");
        ClearPictureProblems();
        std::filesystem::remove_all(folder_);
        ScreenFixture::TearDown();
    }

    std::filesystem::path PathOf(int number) const { return folder_ / PictureFileName(number); }

    void Write(int number, const std::vector<std::uint8_t>& bytes) {
        std::ofstream file(PathOf(number), std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // What LoadBitmapResource hands out, as a picture.
    RgbImage Loaded(int number) {
        const platform::Bitmap bitmap = LoadBitmapResource(number);
        return desktop_.BitmapPixels(bitmap).value_or(RgbImage{});
    }

    // What the template search keeps, as a picture.
    static RgbImage Kept(int number) {
        const CxImage& image = TemplatePicture(number);
        RgbImage picture(static_cast<std::int32_t>(image.Width()),
                         static_cast<std::int32_t>(image.Height()));
        for (std::int32_t y = 0; y < picture.Height(); ++y) {
            for (std::int32_t x = 0; x < picture.Width(); ++x) {
                const platform::RgbQuad p = image.PixelAt(x, picture.Height() - 1 - y);
                picture.Set(x, y, Rgb(p.rgbRed, p.rgbGreen, p.rgbBlue));
            }
        }
        return picture;
    }

    std::filesystem::path folder_;
    const RgbImage builtIn_ = testing::NoisePicture(7, 5, 1);
    const RgbImage user_ = testing::NoisePicture(6, 4, 2);
};

TEST_F(PictureFolderTest, A24Or32BitFileReplacesTheBuiltInPicture) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"24 bits, bottom-up", platform::EncodeBmp24(user_)},
        {"32 bits, bottom-up", Bmp32(user_, false)},
        {"32 bits, top-down", Bmp32(user_, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(kNumber, c.bytes);
        SetPictureFolder(folder_.string());
        EXPECT_EQ(Loaded(kNumber), user_);
        EXPECT_EQ(Loaded(kNumber + 0x10000), user_);  // the resource number's low 16 bits
        EXPECT_EQ(Kept(kNumber), user_);
    }
    EXPECT_TRUE(PictureProblems().empty());
}

TEST_F(PictureFolderTest, TheTemplateSearchLooksForTheUsersPicture) {
    Write(kNumber, platform::EncodeBmp24(user_));
    RgbImage picture = testing::NoisePicture(40, 30, 3);
    testing::Paste(picture, user_, 11, 9);
    const platform::WindowHandle window = SnapshotPicture(picture);
    platform::Point point;
    ASSERT_TRUE(FindBitmap(captures_, window, kNumber, point, Rect{0, 0, 39, 29}, kExactColour));
    EXPECT_EQ(point, (platform::Point{14, 11}));
    SetPictureFolder("");
    EXPECT_FALSE(FindBitmap(captures_, window, kNumber, point, Rect{0, 0, 39, 29},
                            kExactColour));  // the built-in one
    captures_.WindowSnapshot().Reset();
}

TEST_F(PictureFolderTest, AFileThatCannotBeUsedIsNamedAndTheBuiltInPictureServes) {
    const std::vector<std::uint8_t> good = platform::EncodeBmp24(user_);
    struct Case {
        const char* name;
        int number;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"truncated pixels", 100, std::vector<std::uint8_t>(good.begin(), good.end() - 5)},
        {"truncated header", 101, std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
        {"empty", 102, {}},
        {"not a BMP", 103, std::vector<std::uint8_t>(200, 'x')},
        {"8 bits per pixel", 104, Bmp8(6, 4)},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop_.RegisterBitmapResource(c.number, builtIn_);
        Write(c.number, c.bytes);
        EXPECT_EQ(Loaded(c.number), builtIn_);
        EXPECT_EQ(Kept(c.number), builtIn_);
        EXPECT_EQ(Loaded(c.number), builtIn_);
        expected.push_back(PathOf(c.number).string() + kProblem);
    }
    // A folder where a file should be.
    std::filesystem::create_directories(PathOf(105));
    desktop_.RegisterBitmapResource(105, builtIn_);
    EXPECT_EQ(Loaded(105), builtIn_);
    expected.push_back(PathOf(105).string() + kProblem);
    // Each file once, however often it was asked for, in the order they were met.
    EXPECT_EQ(PictureProblems(), expected);
}

TEST_F(PictureFolderTest, AMissingFileOrFolderMeansTheBuiltInPictureSilently) {
    EXPECT_EQ(Loaded(kNumber), builtIn_);
    EXPECT_EQ(Kept(kNumber), builtIn_);
    SetPictureFolder((folder_ / "no" / "such").string());
    EXPECT_EQ(Loaded(kNumber), builtIn_);
    SetPictureFolder("");
    EXPECT_EQ(Loaded(kNumber), builtIn_);
    EXPECT_TRUE(PictureProblems().empty());
    // Neither user picture nor resource: nothing.
    SetPictureFolder(folder_.string());
    EXPECT_FALSE(LoadBitmapResource(kNumber + 1));
    EXPECT_EQ(TemplatePicture(kNumber + 1).Width(), 0u);
}

TEST_F(PictureFolderTest, SettingTheFolderEmptiesTheTemplateCache) {
    EXPECT_EQ(Kept(kNumber), builtIn_);
    Write(kNumber, platform::EncodeBmp24(user_));
    EXPECT_EQ(Kept(kNumber), builtIn_);  // kept from before the file came
    EXPECT_EQ(Loaded(kNumber), user_);   // a bitmap is loaded afresh every time
    SetPictureFolder(PictureFolder());
    EXPECT_EQ(TemplateCacheSize(), 0u);
    EXPECT_EQ(Kept(kNumber), user_);
    EXPECT_EQ(PictureFolder(), folder_.string());
}

TEST(PictureFolderNames, FileNamesHaveAtLeastFourDigits) {
    EXPECT_EQ(PictureFileName(988), "bmp_0988.bmp");
    EXPECT_EQ(PictureFileName(5), "bmp_0005.bmp");
    EXPECT_EQ(PictureFileName(2001), "bmp_2001.bmp");
    EXPECT_EQ(PictureFileName(12345), "bmp_12345.bmp");
    EXPECT_EQ(PictureFileName(0x10000 + 157), "bmp_0157.bmp");
}

TEST(PictureFolderNames, TheFolderLiesBesideTheProgram) {
    struct Case {
        const char* program;
        const char* folder;
    };
    const Case cases[] = {
        {"C:\\Zentrel\\Zentrel.exe", "C:\\Zentrel\\pictures"},
        {"C:\\Program Files\\Zentrel 2\\Zentrel.exe", "C:\\Program Files\\Zentrel 2\\pictures"},
        {"/opt/zentrel/bin/zentrel-read", "/opt/zentrel/bin/pictures"},
        {"C:/mixed\\Zentrel.exe", "C:/mixed\\pictures"},
        {"Zentrel.exe", "pictures"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(PictureFolderBeside(c.program), c.folder);
    }
}

}  // namespace
}  // namespace screen
