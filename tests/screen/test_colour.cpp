#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "screen/colour.h"
#include "screen/cx_image.h"
#include "screen_fixture.h"

namespace screen {
namespace {

using platform::Colour;
using platform::Point;
using platform::Rgb;
using platform::RgbImage;

// ---- CountColour ----

class CountColourTest : public testing::ScreenFixture {};

TEST_F(CountColourTest, ToleranceBoundsEveryChannelBothEndsIncluded) {
    // Reference colour (250, 100, 50); row 0 holds the probes, the rest is far away.
    struct Case {
        Colour pixel;
        int tolerance;
        bool matches;
    };
    const Case cases[] = {
        {Rgb(250, 100, 50), 0, true},   {Rgb(251, 100, 50), 0, false},
        {Rgb(240, 100, 50), 10, true},  {Rgb(255, 100, 50), 10, true},
        {Rgb(239, 100, 50), 10, false}, {Rgb(250, 89, 50), 10, false},
        {Rgb(250, 110, 60), 10, true},  {Rgb(250, 100, 61), 10, false},
        {Rgb(250, 100, 50), -1, false}, {Rgb(0, 255, 0), 255, true},
        {Rgb(0, 255, 0), 100000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pixel " + std::to_string(c.pixel) + ", tolerance " +
                     std::to_string(c.tolerance));
        RgbImage picture(4, 3, Rgb(0, 255, 255));
        picture.Set(2, 1, c.pixel);
        SnapshotPicture(picture);
        const int everything = c.tolerance >= 255 ? 11 : 0;  // the background matches too
        EXPECT_EQ(CountColour(captures_, platform::WindowHandle{1}, Rgb(250, 100, 50), 0, 0, 3, 2,
                              c.tolerance),
                  (c.matches ? 1 : 0) + everything);
        captures_.WindowSnapshot().Reset();
    }
}

TEST_F(CountColourTest, CountsOnlyInsideTheInclusiveRectangle) {
    RgbImage picture = testing::NoisePicture(40, 30, 2);
    const Colour ink = Rgb(12, 34, 56);
    for (int y = 5; y <= 14; ++y) {
        for (int x = 10; x <= 19; ++x) picture.Set(x, y, ink);  // 10 x 10 block
    }
    const platform::WindowHandle window = SnapshotPicture(picture);
    EXPECT_EQ(CountColour(captures_, window, ink, Rect{10, 5, 19, 14}, 0), 100);
    EXPECT_EQ(CountColour(captures_, window, ink, Rect{11, 6, 19, 14}, 0), 81);
    EXPECT_EQ(CountColour(captures_, window, ink, Rect{19, 14, 19, 14}, 0), 1);
    EXPECT_EQ(CountColour(captures_, window, ink, Rect{20, 5, 25, 14}, 0), 0);
    // The desktop window counts on the live screen, where the picture sits at (30, 40).
    EXPECT_EQ(CountColour(captures_, desktop_.DesktopWindow(), ink, Rect{40, 45, 49, 54}, 0), 100);
    EXPECT_EQ(desktop_.LiveBitmapCount(), 1u);  // only the snapshot is left
}

TEST_F(CountColourTest, PaletteSnapshotsAreCountedOnTheirColours) {
    CxImage image;
    std::uint8_t* block = image.Create(6, 2, 8);
    ASSERT_NE(block, nullptr);
    const platform::RgbQuad near{52, 102, 252, 0};  // (252, 102, 52)
    std::memcpy(block + 40 + 4 * 7, &near, 4);
    image.SetPixelAt(1, 0, Rgb(252, 102, 52));
    image.SetPixelAt(4, 1, Rgb(252, 102, 52));
    captures_.WindowSnapshot().Replace(image.ToBitmap());
    ASSERT_TRUE(captures_.WindowSnapshot());
    EXPECT_EQ(CountColour(captures_, platform::WindowHandle{1}, Rgb(250, 100, 50), 0, 0, 5, 1, 2),
              2);
    EXPECT_EQ(CountColour(captures_, platform::WindowHandle{1}, Rgb(250, 100, 50), 0, 0, 5, 1, 1),
              0);
    EXPECT_EQ(CountColour(captures_, platform::WindowHandle{1}, Rgb(0, 0, 0), 0, 0, 5, 1, 0), 10);
}

TEST_F(CountColourTest, NoSnapshotCountsNothing) {
    EXPECT_EQ(CountColour(captures_, platform::WindowHandle{1}, Rgb(0, 0, 0), 0, 0, 5, 5, 255), 0);
}

// ---- FindColourPixel ----

// The literal rule: scan every row top to bottom, left to right, and let a match replace the
// point as the table says. The search under test takes shortcuts; it must agree with this.
bool ReferenceFind(const RgbImage& picture, Colour colour, int tolerance, Point& point, int x1,
                   int y1, int x2, int y2, int mode, int direction) {
    const auto near = [&](Colour c) {
        const auto within = [&](int a, int b) { return a >= b - tolerance && a <= b + tolerance; };
        return within(platform::RedOf(c), platform::RedOf(colour)) &&
               within(platform::GreenOf(c), platform::GreenOf(colour)) &&
               within(platform::BlueOf(c), platform::BlueOf(colour));
    };
    point = {-1, -1};
    if (mode == 0 && (direction == 0 || direction == 1)) {
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) {
                if (!near(picture.At(x, y))) continue;
                if (point.x == -1 || (direction == 0 ? point.x > x : point.x < x)) point = {x, y};
            }
        }
    } else if (mode == 1 && (direction == 0 || direction == 1)) {
        for (int i = 0; i < y2 - y1 && point.x == -1; ++i) {
            const int y = direction == 0 ? y1 + i : y2 - 1 - i;
            for (int x = x1; x < x2; ++x) {
                if (near(picture.At(x, y))) {
                    point = {x, y};
                    break;
                }
            }
        }
    }
    return point.x != -1;
}

class FindColourPixelTest : public testing::ScreenFixture {
protected:
    // A 10 x 10 grey bitmap with ink at the given points (x, y from the top).
    platform::Bitmap Picture(std::initializer_list<Point> inkAt) {
        RgbImage picture(10, 10, Rgb(128, 128, 128));
        for (const Point& p : inkAt) picture.Set(p.x, p.y, kInk);
        return desktop_.MakeBitmap(picture);
    }

    static constexpr Colour kInk = Rgb(200, 30, 30);
};

TEST_F(FindColourPixelTest, ModesAndDirectionsPickTheOutermostMatch) {
    struct Case {
        const char* name;
        std::initializer_list<Point> ink;
        int mode;
        int direction;
        bool found;
        Point point;
    };
    const Case cases[] = {
        {"leftmost column, topmost in it", {{5, 2}, {5, 7}}, 0, 0, true, {5, 2}},
        {"a column further left wins", {{5, 2}, {5, 7}, {3, 7}}, 0, 0, true, {3, 7}},
        {"rightmost column, topmost in it", {{5, 7}, {8, 6}, {8, 9}, {2, 0}}, 0, 1, true, {8, 6}},
        {"topmost row, leftmost in it", {{7, 3}, {2, 3}, {0, 8}}, 1, 0, true, {2, 3}},
        {"bottommost row, leftmost in it", {{7, 8}, {4, 8}, {0, 1}}, 1, 1, true, {4, 8}},
        {"top row counts from the top", {{6, 0}}, 1, 0, true, {6, 0}},
        {"no match", {}, 0, 0, false, {-1, -1}},
        {"no match, rows", {}, 1, 1, false, {-1, -1}},
        {"unknown mode scans nothing", {{1, 1}}, 2, 0, false, {-1, -1}},
        {"unknown direction scans nothing", {{1, 1}}, 0, 2, false, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Bitmap bitmap = Picture(c.ink);
        Point point{77, 77};
        EXPECT_EQ(FindColourPixel(bitmap, kInk, point, 0, 0, 10, 10, c.mode, c.direction, false,
                                  kExactColour),
                  c.found);
        EXPECT_EQ(point, c.point);
    }
}

TEST_F(FindColourPixelTest, RegionIsClippedAndTheInclusiveFlagAddsTheFarEdges) {
    struct Case {
        const char* name;
        std::initializer_list<Point> ink;
        int x1, y1, x2, y2;
        bool inclusive;
        bool found;
        Point point;
    };
    const Case cases[] = {
        {"x1 at the width: untouched", {{0, 0}}, 10, 0, 10, 10, false, false, {77, 77}},
        {"y1 past the height: untouched", {{0, 0}}, 0, 12, 10, 20, false, false, {77, 77}},
        {"x2 past the width stops at column 9", {{9, 4}}, 3, 0, 20, 10, false, true, {9, 4}},
        {"x2 is excluded", {{6, 4}}, 3, 0, 6, 10, false, false, {-1, -1}},
        {"inclusive x1 = x2 = 4 sees column 4", {{4, 4}}, 4, 0, 4, 9, true, true, {4, 4}},
        {"inclusive x1 = x2 = 4 misses column 5",
         {{5, 4}, {3, 4}},
         4,
         0,
         4,
         9,
         true,
         false,
         {-1, -1}},
        {"inclusive adds the bottom row", {{4, 9}}, 0, 0, 9, 8, true, false, {-1, -1}},
        {"inclusive reaches row 9", {{4, 9}}, 0, 0, 9, 9, true, true, {4, 9}},
        {"an empty region still resets the point", {{4, 4}}, 5, 0, 2, 10, false, false, {-1, -1}},
        {"negative starts count from 0", {{0, 0}}, -5, -5, 3, 3, false, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Bitmap bitmap = Picture(c.ink);
        Point point{77, 77};
        EXPECT_EQ(FindColourPixel(bitmap, kInk, point, c.x1, c.y1, c.x2, c.y2, 0, 0, c.inclusive,
                                  kExactColour),
                  c.found);
        EXPECT_EQ(point, c.point);
    }
}

TEST_F(FindColourPixelTest, UsesTheToleranceForTrueColour) {
    const platform::Bitmap bitmap = Picture({});
    Point point;
    EXPECT_FALSE(FindColourPixel(bitmap, Rgb(200, 200, 200), point, 0, 0, 10, 10, 0, 0, false, 71));
    EXPECT_TRUE(FindColourPixel(bitmap, Rgb(200, 200, 200), point, 0, 0, 10, 10, 0, 0, false, 72));
    EXPECT_EQ(point, (Point{0, 0}));
    EXPECT_FALSE(FindColourPixel(bitmap, Rgb(128, 128, 128), point, 0, 0, 10, 10, 1, 0, false, -1));
}

TEST_F(FindColourPixelTest, PalettePicturesNeedTheExactColour) {
    CxImage image;
    std::uint8_t* block = image.Create(10, 10, 8);
    ASSERT_NE(block, nullptr);
    const platform::RgbQuad entry{30, 30, 200, 0};
    std::memcpy(block + 40 + 4 * 3, &entry, 4);
    image.SetPixelAt(6, 9 - 2, kInk);  // (6, 2) from the top
    const platform::Bitmap bitmap = image.ToBitmap();
    Point point;
    EXPECT_TRUE(FindColourPixel(bitmap, kInk, point, 0, 0, 10, 10, 1, 1, false, 50));
    EXPECT_EQ(point, (Point{6, 2}));
    EXPECT_FALSE(FindColourPixel(bitmap, Rgb(201, 30, 30), point, 0, 0, 10, 10, 1, 1, false, 50));
}

TEST_F(FindColourPixelTest, AgreesWithTheLiteralScanOnRandomPictures) {
    std::mt19937 random(42);
    for (int round = 0; round < 300; ++round) {
        const int width = 1 + static_cast<int>(random() % 12);
        const int height = 1 + static_cast<int>(random() % 12);
        // Few colours, so that matches are common and scattered.
        RgbImage picture(width, height);
        const Colour palette[] = {Rgb(10, 10, 10), Rgb(14, 12, 9), Rgb(200, 0, 0)};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) picture.Set(x, y, palette[random() % 3]);
        }
        const platform::Bitmap bitmap = desktop_.MakeBitmap(picture);
        const int tolerance = static_cast<int>(random() % 6);
        const int x1 = static_cast<int>(random() % (width + 1));
        const int y1 = static_cast<int>(random() % (height + 1));
        const int x2 = static_cast<int>(random() % (width + 3));
        const int y2 = static_cast<int>(random() % (height + 3));
        const int mode = static_cast<int>(random() % 2);
        const int direction = static_cast<int>(random() % 2);
        SCOPED_TRACE("round " + std::to_string(round));
        if (x1 == width || y1 == height) continue;  // covered above
        Point expected;
        const bool expectedFound =
            ReferenceFind(picture, Rgb(10, 10, 10), tolerance, expected, x1, y1,
                          std::min(x2, width), std::min(y2, height), mode, direction);
        Point point;
        ASSERT_EQ(FindColourPixel(bitmap, Rgb(10, 10, 10), point, x1, y1, x2, y2, mode, direction,
                                  false, tolerance),
                  expectedFound);
        ASSERT_EQ(point, expected);
    }
}

// ---- ThresholdBitmap ----

class ThresholdTest : public testing::ScreenFixture {
protected:
    static constexpr Colour kInk = Rgb(255, 255, 255);
    static constexpr Colour kPaper = Rgb(0, 0, 0);
};

TEST_F(ThresholdTest, InkNearTheColourBecomesExactlyInkAndTheRestBackground) {
    RgbImage picture(5, 3, Rgb(40, 60, 80));
    picture.Set(0, 0, Rgb(250, 250, 250));
    picture.Set(4, 2, Rgb(255, 255, 255));
    picture.Set(2, 1, Rgb(249, 255, 255));
    const platform::Bitmap source = desktop_.MakeBitmap(picture);
    platform::Bitmap out;
    EXPECT_TRUE(ThresholdBitmap(source, kInk, kPaper, out, 5));

    RgbImage expected(5, 3, kPaper);
    expected.Set(0, 0, kInk);
    expected.Set(4, 2, kInk);
    EXPECT_EQ(desktop_.BitmapPixels(out), expected);
    EXPECT_EQ(desktop_.BitmapPixels(source), picture);  // the source is left alone
}

TEST_F(ThresholdTest, NoInkStillHandsOutABackgroundPicture) {
    const platform::Bitmap source = desktop_.MakeBitmap(testing::NoisePicture(6, 4, 1));
    platform::Bitmap out;
    EXPECT_FALSE(ThresholdBitmap(source, kInk, Rgb(1, 2, 3), out, -1));
    EXPECT_EQ(desktop_.BitmapPixels(out), RgbImage(6, 4, Rgb(1, 2, 3)));
}

TEST_F(ThresholdTest, TheSameBitmapAsSourceAndOutIsReducedInPlace) {
    RgbImage picture(4, 4, Rgb(90, 90, 90));
    picture.Set(1, 1, Rgb(254, 254, 254));
    platform::Bitmap bitmap = desktop_.MakeBitmap(picture);
    const std::size_t before = desktop_.LiveBitmapCount();
    EXPECT_TRUE(ThresholdBitmap(bitmap, kInk, kPaper, bitmap, 1));
    RgbImage expected(4, 4, kPaper);
    expected.Set(1, 1, kInk);
    EXPECT_EQ(desktop_.BitmapPixels(bitmap), expected);
    EXPECT_EQ(desktop_.LiveBitmapCount(), before);  // the source went, the result came
    EXPECT_EQ(desktop_.BadBitmapDeletes(), 0u);
}

TEST_F(ThresholdTest, WhatOutHeldIsReleased) {
    const platform::Bitmap source = desktop_.MakeBitmap(RgbImage(3, 3));
    platform::Bitmap out = desktop_.MakeBitmap(RgbImage(8, 8));
    const std::size_t before = desktop_.LiveBitmapCount();
    ThresholdBitmap(source, kInk, kPaper, out, 0);
    EXPECT_EQ(desktop_.LiveBitmapCount(), before);
    EXPECT_EQ(desktop_.BitmapPixels(out), RgbImage(3, 3, kPaper));
}

TEST_F(ThresholdTest, ANullSourceGivesANullResult) {
    platform::Bitmap out = desktop_.MakeBitmap(RgbImage(2, 2));
    EXPECT_FALSE(ThresholdBitmap(platform::Bitmap{}, kInk, kPaper, out, 10));
    EXPECT_FALSE(out);
    platform::Bitmap none;
    EXPECT_FALSE(ThresholdBitmap(none, kInk, kPaper, none, 10));
    EXPECT_FALSE(none);
}

TEST_F(ThresholdTest, PalettePicturesTakeTheNearestEntries) {
    CxImage image;
    std::uint8_t* block = image.Create(4, 1, 8);
    ASSERT_NE(block, nullptr);
    const platform::RgbQuad entries[] = {{0, 0, 0, 0}, {250, 250, 250, 0}, {10, 10, 10, 0}};
    std::memcpy(block + 40, entries, sizeof entries);
    image.SetPixelAt(0, 0, Rgb(250, 250, 250));
    image.SetPixelAt(2, 0, Rgb(10, 10, 10));
    const platform::Bitmap source = image.ToBitmap();
    platform::Bitmap out;
    // Ink white within 5: entry 1 matches and becomes the entry nearest white (itself); the
    // rest becomes the entry nearest (8, 8, 8), entry 2.
    EXPECT_TRUE(ThresholdBitmap(source, kInk, Rgb(8, 8, 8), out, 5));
    CxImage result;
    ASSERT_TRUE(result.CreateFromBitmap(out));
    ASSERT_TRUE(result.IsPalette());
    EXPECT_EQ(result.RowData(0)[0], 1);
    EXPECT_EQ(result.RowData(0)[1], 2);
    EXPECT_EQ(result.RowData(0)[2], 2);
    EXPECT_EQ(result.RowData(0)[3], 2);
}

}  // namespace
}  // namespace screen
