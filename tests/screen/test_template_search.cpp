#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "screen/cx_image.h"
#include "screen/template_search.h"
#include "screen_fixture.h"

namespace screen {
namespace {

using platform::Colour;
using platform::Point;
using platform::Rgb;
using platform::RgbImage;

constexpr int kTemplate = 201;
const Point kUntouched{-77, -77};

class TemplateSearchTest : public testing::ScreenFixture {
protected:
    // Registers `templ` as resource kTemplate and snapshots `picture` as the game window.
    void Prepare(const RgbImage& picture, const RgbImage& templ) {
        desktop_.RegisterBitmapResource(kTemplate, templ);
        window_ = SnapshotPicture(picture);
    }

    // Whole-picture search (the picture's inclusive rectangle).
    bool Find(const RgbImage& picture, Point& point) {
        return FindBitmap(captures_, window_, kTemplate, point, 0, 0, picture.Width() - 1,
                          picture.Height() - 1, kExactColour);
    }

    platform::WindowHandle window_ = platform::kNoWindow;
};

TEST_F(TemplateSearchTest, FindsTheTemplateAndAnswersItsCentreInTheRectangle) {
    const RgbImage picture = testing::NoisePicture(60, 40, 1);
    struct Case {
        const char* name;
        Point at;  // top-left in the picture
        int width, height;
        Rect rect;
        Point centre;
    };
    const Case cases[] = {
        {"3 x 3 in a 3 x 3 rectangle", {100 - 80, 200 - 180}, 3, 3, {20, 20, 22, 22}, {21, 21}},
        {"4 x 4 at the rectangle's origin", {10, 12}, 4, 4, {10, 12, 30, 30}, {12, 14}},
        {"odd sizes, inside", {33, 7}, 7, 5, {0, 0, 59, 39}, {36, 9}},
        {"touching the far edges", {53, 38}, 7, 2, {40, 30, 59, 39}, {56, 39}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(picture, testing::Crop(picture, c.at.x, c.at.y, c.width, c.height));
        Point point = kUntouched;
        ASSERT_TRUE(FindBitmap(captures_, window_, kTemplate, point, c.rect, kExactColour));
        EXPECT_EQ(point, c.centre);
        captures_.WindowSnapshot().Reset();
    }
}

TEST_F(TemplateSearchTest, ThePointIsInTheRectanglesCoordinateSystem) {
    // A 3 x 3 template filling a 3 x 3 rectangle at (100, 200) answers (101, 201).
    RgbImage picture = testing::NoisePicture(150, 250, 9);
    Prepare(picture, testing::Crop(picture, 100, 200, 3, 3));
    Point point = kUntouched;
    ASSERT_TRUE(FindBitmap(captures_, window_, kTemplate, point, 100, 200, 102, 202, kExactColour));
    EXPECT_EQ(point, (Point{101, 201}));
    // On the live screen the same search runs in screen coordinates (picture at (30, 40)).
    ASSERT_TRUE(FindBitmap(captures_, desktop_.DesktopWindow(), kTemplate, point, 130, 240, 132,
                           242, kExactColour));
    EXPECT_EQ(point, (Point{131, 241}));
}

TEST_F(TemplateSearchTest, TheFirstOccurrenceInRasterOrderWins) {
    const RgbImage templ = testing::NoisePicture(5, 4, 77);
    struct Case {
        const char* name;
        Point pastedFirst, pastedLast;
        Point expectedTopLeft;
    };
    const Case cases[] = {
        {"the higher one", {2, 5}, {30, 20}, {2, 5}},
        {"the higher one, whatever its column", {2, 5}, {30, 4}, {30, 4}},
        {"same height: the left one", {12, 9}, {30, 9}, {12, 9}},
        // The later paste covers most of the earlier one, which is no longer whole.
        {"overlapping", {11, 10}, {10, 10}, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RgbImage picture = testing::NoisePicture(50, 40, 3);
        testing::Paste(picture, templ, c.pastedFirst.x, c.pastedFirst.y);
        testing::Paste(picture, templ, c.pastedLast.x, c.pastedLast.y);
        Prepare(picture, templ);
        Point point = kUntouched;
        ASSERT_TRUE(Find(picture, point));
        EXPECT_EQ(point, (Point{c.expectedTopLeft.x + 2, c.expectedTopLeft.y + 2}));
        captures_.WindowSnapshot().Reset();
    }
}

TEST_F(TemplateSearchTest, TheToleranceDecidesWhetherANearPixelAgrees) {
    RgbImage picture = testing::NoisePicture(20, 20, 4);
    RgbImage templ = testing::Crop(picture, 6, 6, 4, 4);
    const Colour c = templ.At(3, 2);
    // Off by one in green only, away from the edges of the byte range.
    const Colour off =
        Rgb(platform::RedOf(c), platform::GreenOf(c) == 255 ? 254 : platform::GreenOf(c) + 1,
            platform::BlueOf(c));
    templ.Set(3, 2, off);
    Prepare(picture, templ);
    for (const auto& [tolerance, found] : {std::pair{0, false}, {1, true}, {200, true}}) {
        SCOPED_TRACE(tolerance);
        Point point = kUntouched;
        EXPECT_EQ(FindBitmap(captures_, window_, kTemplate, point, 6, 6, 9, 9, tolerance), found);
        EXPECT_EQ(point, (found ? Point{8, 8} : kUntouched));
    }
}

TEST_F(TemplateSearchTest, ATemplateTooLargeOrMissingIsNeverFound) {
    const RgbImage picture = testing::NoisePicture(30, 30, 6);
    Prepare(picture, testing::Crop(picture, 0, 0, 6, 5));
    Point point = kUntouched;
    EXPECT_FALSE(
        FindBitmap(captures_, window_, kTemplate, point, 0, 0, 4, 10, kExactColour));  // too narrow
    EXPECT_FALSE(
        FindBitmap(captures_, window_, kTemplate, point, 0, 0, 10, 3, kExactColour));  // too low
    EXPECT_FALSE(
        FindBitmapApprox(captures_, window_, kTemplate, point, 0, 0, 4, 10, 100, kExactColour));
    EXPECT_FALSE(FindBitmap(captures_, window_, kTemplate + 1, point, 0, 0, 29, 29,
                            kExactColour));  // no resource
    EXPECT_FALSE(FindBitmapApprox(captures_, window_, kTemplate + 1, point, 0, 0, 29, 29, 100,
                                  kExactColour));
    EXPECT_EQ(point, kUntouched);
    EXPECT_EQ(desktop_.LiveBitmapCount(), 1u);  // only the snapshot
}

TEST_F(TemplateSearchTest, ResourceNumbersUseTheirLow16Bits) {
    const RgbImage picture = testing::NoisePicture(30, 30, 8);
    Prepare(picture, testing::Crop(picture, 4, 4, 5, 5));
    Point point = kUntouched;
    EXPECT_TRUE(
        FindBitmap(captures_, window_, kTemplate + 0x30000, point, 0, 0, 29, 29, kExactColour));
    EXPECT_EQ(point, (Point{6, 6}));
}

TEST(MismatchBudget, ScalesThePercentageThroughASinglePrecisionNumber) {
    struct Case {
        int percentage;
        std::int64_t pixels;
        int budget;
    };
    const Case cases[] = {
        {15, 23 * 23, 79},
        {0, 529, 0},
        {100, 529, 529},
        {15, 7 * 7, 7},
        {33, 3, 0},
        // 0.29 x 100 is 28.999999999999996 in double; stored as a float it is 29.
        {29, 100, 29},
        {57, 100, 57},
        {-15, 529, -79},
        {std::numeric_limits<int>::max(), 65 * 25, std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::min(), 65 * 25, std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.percentage) + " % of " + std::to_string(c.pixels));
        EXPECT_EQ(MismatchBudget(c.percentage, c.pixels), c.budget);
    }
}

// A 23 x 23 template with 15 % allows 79 disagreeing pixels: 79 pass, 80 do not.
TEST_F(TemplateSearchTest, ApproxAcceptsUpToTheBudgetAndNoMore) {
    const RgbImage templ = testing::NoisePicture(23, 23, 12);
    for (const auto& [differing, found] :
         {std::pair{0, true}, {79, true}, {80, false}, {529, false}}) {
        SCOPED_TRACE(differing);
        RgbImage picture = templ;
        for (int i = 0; i < differing; ++i) {
            // Spread over the picture; each changed pixel moves far in every channel.
            const int n = (i * 37) % 529;
            picture.Set(n % 23, n / 23, picture.At(n % 23, n / 23) ^ 0x808080);
        }
        Prepare(picture, templ);
        Point point = kUntouched;
        EXPECT_EQ(
            FindBitmapApprox(captures_, window_, kTemplate, point, 0, 0, 22, 22, 15, kExactColour),
            found);
        EXPECT_EQ(point, (found ? Point{11, 11} : kUntouched));
        Point exact = kUntouched;
        EXPECT_EQ(FindBitmap(captures_, window_, kTemplate, exact, 0, 0, 22, 22, kExactColour),
                  differing == 0);
        captures_.WindowSnapshot().Reset();
    }
}

TEST_F(TemplateSearchTest, ApproxTakesTheFirstPositionWithinTheBudget) {
    // Position (0, 0) has 80 disagreeing pixels, position (1, 0) has 79: the search passes
    // over the first and accepts the second.
    RgbImage templ(23, 23, Rgb(10, 10, 10));
    RgbImage picture(24, 23, Rgb(10, 10, 10));
    // Column 23 of the picture is outside position (0, 0); column 0 is outside (1, 0).
    for (int y = 0; y < 23; ++y) picture.Set(0, y, Rgb(200, 200, 200));  // 23 for (0, 0)
    int placed = 0;
    for (int y = 0; y < 23 && placed < 57; ++y) {
        for (int x = 1; x < 23 && placed < 57; x += 2, ++placed)
            picture.Set(x, y, Rgb(200, 200, 200));
    }
    // (0, 0) sees 23 + 57 = 80; (1, 0) sees 57 plus column 23 (plain): 57. Add 22 there.
    for (int y = 0; y < 22; ++y) picture.Set(23, y, Rgb(200, 200, 200));
    Prepare(picture, templ);
    Point point = kUntouched;
    ASSERT_TRUE(
        FindBitmapApprox(captures_, window_, kTemplate, point, 0, 0, 23, 22, 15, kExactColour));
    EXPECT_EQ(point, (Point{1 + 11, 11}));
}

TEST_F(TemplateSearchTest, ApproxAtTheExtremes) {
    RgbImage picture = testing::NoisePicture(40, 30, 13);
    const RgbImage templ = testing::Crop(picture, 17, 9, 6, 6);
    Prepare(picture, templ);
    Point exact = kUntouched;
    Point approx = kUntouched;
    ASSERT_TRUE(FindBitmap(captures_, window_, kTemplate, exact, 0, 0, 39, 29, kExactColour));
    ASSERT_TRUE(
        FindBitmapApprox(captures_, window_, kTemplate, approx, 0, 0, 39, 29, 0, kExactColour));
    EXPECT_EQ(approx, exact);
    // 100 %: every position passes, so the first one does.
    ASSERT_TRUE(
        FindBitmapApprox(captures_, window_, kTemplate, approx, 5, 6, 39, 29, 100, kExactColour));
    EXPECT_EQ(approx, (Point{5 + 3, 6 + 3}));
    // No pair agrees at a negative tolerance; only a budget of every pixel accepts.
    EXPECT_FALSE(FindBitmapApprox(captures_, window_, kTemplate, approx, 0, 0, 39, 29, 99, -1));
    EXPECT_TRUE(FindBitmapApprox(captures_, window_, kTemplate, approx, 2, 2, 39, 29, 100, -1));
    EXPECT_EQ(approx, (Point{5, 5}));
    // A negative budget accepts nothing, not even a perfect position.
    approx = kUntouched;
    EXPECT_FALSE(
        FindBitmapApprox(captures_, window_, kTemplate, approx, 17, 9, 22, 14, -100, kExactColour));
    EXPECT_EQ(approx, kUntouched);
}

TEST_F(TemplateSearchTest, ATemplateAsLargeAsTheCaptureHasOnePosition) {
    const RgbImage picture = testing::NoisePicture(9, 8, 21);
    Prepare(picture, picture);
    Point point = kUntouched;
    ASSERT_TRUE(Find(picture, point));
    EXPECT_EQ(point, (Point{4, 4}));
    RgbImage changed = picture;
    changed.Set(8, 7, changed.At(8, 7) ^ 1);
    Prepare(changed, picture);
    EXPECT_FALSE(Find(changed, point));
}

// ---- MatchTemplate on palette pictures ----

class PaletteTemplateTest : public testing::ScreenFixture {
protected:
    // An 8-bit bitmap whose pixels index a four-colour palette.
    platform::Bitmap PaletteBitmap(int width, int height, const std::vector<int>& indexes) {
        CxImage image;
        std::uint8_t* block =
            image.Create(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 8);
        std::memcpy(block + 40, kPalette, sizeof kPalette);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.RowData(static_cast<std::uint32_t>(height - 1 - y))[x] =
                    static_cast<std::uint8_t>(indexes[static_cast<std::size_t>(y * width + x)]);
            }
        }
        return image.ToBitmap();
    }

    static constexpr platform::RgbQuad kPalette[4] = {
        {0, 0, 0, 0}, {0, 0, 255, 0}, {0, 0, 254, 0}, {255, 255, 255, 0}};
};

TEST_F(PaletteTemplateTest, ComparesExactColoursAndGivesUpAtTheFirstDifference) {
    // 4 x 3 capture; the 2 x 2 template sits at (2, 1).
    const platform::Bitmap capture = PaletteBitmap(4, 3,
                                                   {0, 0, 0, 0,  //
                                                    0, 3, 1, 3,  //
                                                    0, 0, 3, 1});
    const platform::Bitmap same = PaletteBitmap(2, 2, {1, 3, 3, 1});
    const platform::Bitmap near = PaletteBitmap(2, 2, {2, 3, 3, 1});  // red 254, not 255
    Point point = kUntouched;
    ASSERT_TRUE(MatchTemplate(capture, same, 0, point, 10));
    EXPECT_EQ(point, (Point{3, 2}));
    point = kUntouched;
    EXPECT_FALSE(MatchTemplate(capture, near, 0, point, 10));
    EXPECT_FALSE(MatchTemplate(capture, near, 3, point, 10));  // the budget does not help
    EXPECT_EQ(point, kUntouched);
}

TEST_F(PaletteTemplateTest, APaletteTemplateInATrueColourCaptureComparesColours) {
    RgbImage picture(5, 5, Rgb(0, 0, 0));
    picture.Set(3, 3, Rgb(255, 0, 0));
    const platform::Bitmap capture = desktop_.MakeBitmap(picture);
    Point point = kUntouched;
    ASSERT_TRUE(MatchTemplate(capture, PaletteBitmap(1, 1, {1}), 0, point, kExactColour));
    EXPECT_EQ(point, (Point{3, 3}));
    EXPECT_FALSE(MatchTemplate(capture, PaletteBitmap(1, 1, {2}), 0, point, kExactColour));
}

TEST_F(PaletteTemplateTest, AnEmptyTemplateIsNeverFound) {
    const platform::Bitmap capture = desktop_.MakeBitmap(RgbImage(5, 5));
    Point point = kUntouched;
    EXPECT_FALSE(MatchTemplate(capture, platform::Bitmap{}, 100, point, kExactColour));
    EXPECT_FALSE(MatchTemplate(platform::Bitmap{}, capture, 100, point, kExactColour));
    EXPECT_EQ(point, kUntouched);
}

// ---- the fast search against the literal one ----

// Every position in raster order, every template pixel compared, the count against the
// budget at the end.
bool ReferenceMatch(const RgbImage& capture, const RgbImage& templ, int budget, int tolerance,
                    Point& point) {
    const auto agree = [&](Colour a, Colour b) {
        const auto near = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
        return near(platform::RedOf(a), platform::RedOf(b)) &&
               near(platform::GreenOf(a), platform::GreenOf(b)) &&
               near(platform::BlueOf(a), platform::BlueOf(b));
    };
    for (int y = 0; y + templ.Height() <= capture.Height(); ++y) {
        for (int x = 0; x + templ.Width() <= capture.Width(); ++x) {
            int mismatches = 0;
            for (int j = 0; j < templ.Height(); ++j) {
                for (int i = 0; i < templ.Width(); ++i) {
                    mismatches += !agree(templ.At(i, j), capture.At(x + i, y + j));
                }
            }
            if (mismatches <= budget) {
                point = {x + templ.Width() / 2, y + templ.Height() / 2};
                return true;
            }
        }
    }
    return false;
}

TEST_F(TemplateSearchTest, AgreesWithTheLiteralSearchOnRandomPictures) {
    std::mt19937 random(2024);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int width = 1 + static_cast<int>(random() % 24);
        const int height = 1 + static_cast<int>(random() % 10);
        // Few, close colours: partial matches and near misses are everywhere.
        RgbImage picture(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto v = static_cast<std::uint8_t>(100 + random() % 4);
                picture.Set(x, y, Rgb(v, static_cast<std::uint8_t>(v + random() % 2), 7));
            }
        }
        const int tw = 1 + static_cast<int>(random() % 5);
        const int th = 1 + static_cast<int>(random() % 5);
        RgbImage templ(tw, th);
        for (int y = 0; y < th; ++y) {
            for (int x = 0; x < tw; ++x) {
                const auto v = static_cast<std::uint8_t>(100 + random() % 4);
                templ.Set(x, y, Rgb(v, v, 7));
            }
        }
        const int budget = static_cast<int>(random() % 4);
        const int tolerance = static_cast<int>(random() % 3);
        const platform::Bitmap capture = desktop_.MakeBitmap(picture);
        const platform::Bitmap templateBitmap = desktop_.MakeBitmap(templ);
        Point expected = kUntouched;
        Point point = kUntouched;
        const bool expectedFound = ReferenceMatch(picture, templ, budget, tolerance, expected);
        ASSERT_EQ(MatchTemplate(capture, templateBitmap, budget, point, tolerance), expectedFound);
        ASSERT_EQ(point, expected);
    }
}

}  // namespace
}  // namespace screen
