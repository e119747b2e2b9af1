// The snapshot's pixels in memory: window captures, colour counts and template searches cut
// from them must answer exactly what the copy between bitmaps answered (the snapshot bitmap
// copied with CopyBitmapArea, read back, counted or searched), also for rectangles that leave
// the snapshot; and no answer may come from a picture that was reset or replaced.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "recording_system.h"
#include "screen/capture.h"
#include "screen/colour.h"
#include "screen/cx_image.h"
#include "screen/template_search.h"
#include "screen_fixture.h"

namespace screen {
namespace {

using platform::Colour;
using platform::Point;
using platform::Rgb;
using platform::RgbImage;

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// Few colours, black among them, so that counts and partial matches are common and the black
// beyond the snapshot's edges takes part.
RgbImage FewColourPicture(std::int32_t width, std::int32_t height, std::mt19937& random) {
    static constexpr Colour kColours[] = {Rgb(0, 0, 0), Rgb(0, 0, 1), Rgb(200, 30, 30),
                                          Rgb(201, 31, 29), Rgb(40, 200, 60)};
    RgbImage picture(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) picture.Set(x, y, kColours[random() % 5]);
    }
    return picture;
}

class WindowSnapshotTest : public testing::ScreenFixture {
protected:
    // The capture the way it was made before the snapshot's pixels were kept in memory: a
    // copy between bitmaps of the snapshot's own format.
    RgbImage CopiedFromBitmap(const Rect& r) {
        const platform::Bitmap copy = desktop_.CopyBitmapArea(
            captures_.WindowSnapshot().GetBitmap(), r.left, r.top,
            static_cast<std::int32_t>(r.Width()), static_cast<std::int32_t>(r.Height()));
        return desktop_.BitmapPixels(copy).value_or(RgbImage{});
    }

    static int CountIn(const RgbImage& picture, Colour colour, int tolerance) {
        int count = 0;
        for (const Colour c : picture.Pixels()) {
            const auto near = [&](int a, int b) {
                return a >= b - tolerance && a <= b + tolerance;
            };
            count += near(platform::RedOf(c), platform::RedOf(colour)) &&
                     near(platform::GreenOf(c), platform::GreenOf(colour)) &&
                     near(platform::BlueOf(c), platform::BlueOf(colour));
        }
        return count;
    }

    // A rectangle that lies on the snapshot (the picture and the column and row beyond it).
    static Rect RandomRectOn(const RgbImage& picture, std::mt19937& random) {
        const auto left = static_cast<std::int32_t>(random() % (picture.Width() + 1));
        const auto top = static_cast<std::int32_t>(random() % (picture.Height() + 1));
        return {left, top,
                left + static_cast<std::int32_t>(random() % (picture.Width() + 1 - left)),
                top + static_cast<std::int32_t>(random() % (picture.Height() + 1 - top))};
    }

    // A rectangle of up to 40 x 30 pixels anywhere from well before to well past the picture.
    static Rect RandomRect(const RgbImage& picture, std::mt19937& random) {
        const auto left = static_cast<std::int32_t>(random() % (picture.Width() + 60)) - 45;
        const auto top = static_cast<std::int32_t>(random() % (picture.Height() + 50)) - 35;
        return {left, top, left + static_cast<std::int32_t>(random() % 40),
                top + static_cast<std::int32_t>(random() % 30)};
    }
};

TEST_F(WindowSnapshotTest, TheSnapshotKeepsItsPixelsAs24Bits) {
    const RgbImage picture = testing::NoisePicture(50, 40, 3);
    SnapshotPicture(picture);
    const CxImage* pixels = captures_.WindowSnapshot().Pixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->BitsPerPixel(), 24);
    ASSERT_EQ(pixels->Width(), 51u);  // the column and row beyond the window
    ASSERT_EQ(pixels->Height(), 41u);
    const RgbImage fromBitmap =
        desktop_.BitmapPixels(captures_.WindowSnapshot().GetBitmap()).value();
    for (std::int32_t y = 0; y < 41; ++y) {
        for (std::int32_t x = 0; x < 51; ++x) {
            const platform::RgbQuad p = pixels->PixelAt(x, 40 - y);  // stored rows bottom-up
            ASSERT_EQ(Rgb(p.rgbRed, p.rgbGreen, p.rgbBlue), fromBitmap.At(x, y)) << x << "," << y;
        }
    }
}

TEST_F(WindowSnapshotTest, CapturesAndCountsEqualTheCopyBetweenBitmaps) {
    std::mt19937 random(7);
    for (int round = 0; round < 30; ++round) {
        const RgbImage picture =
            FewColourPicture(static_cast<std::int32_t>(10 + random() % 50),
                             static_cast<std::int32_t>(8 + random() % 40), random);
        const platform::WindowHandle window = SnapshotPicture(picture);
        ASSERT_NE(captures_.WindowSnapshot().Pixels(), nullptr);
        for (int probe = 0; probe < 40; ++probe) {
            const Rect r =
                probe % 2 == 0 ? RandomRectOn(picture, random) : RandomRect(picture, random);
            const Colour colour = picture.At(static_cast<std::int32_t>(random() % 10),
                                             static_cast<std::int32_t>(random() % 8));
            const int tolerance = static_cast<int>(random() % 5) - 1;
            SCOPED_TRACE("round " + std::to_string(round) + ", " + Describe(r) + ", tolerance " +
                         std::to_string(tolerance));
            const RgbImage expected = CopiedFromBitmap(r);
            platform::Bitmap capture;
            ASSERT_TRUE(CaptureRect(captures_, window, r, capture));
            EXPECT_EQ(desktop_.BitmapPixels(capture).value_or(RgbImage{}), expected);
            EXPECT_EQ(CountColour(captures_, window, colour, r, tolerance),
                      tolerance < 0 ? 0 : CountIn(expected, colour, tolerance));
        }
        desktop_.DestroyWindow(window);
        captures_.WindowSnapshot().Reset();
    }
}

TEST_F(WindowSnapshotTest, SearchesEqualTheSearchOfACopyBetweenBitmaps) {
    constexpr int kTemplate = 310;
    std::mt19937 random(11);
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        const RgbImage picture =
            FewColourPicture(static_cast<std::int32_t>(8 + random() % 30),
                             static_cast<std::int32_t>(6 + random() % 20), random);
        // Cut from anywhere around the picture: partly outside, the template has black where
        // the snapshot ends, as a capture across that edge has.
        const auto tw = static_cast<std::int32_t>(1 + random() % 5);
        const auto th = static_cast<std::int32_t>(1 + random() % 4);
        const RgbImage templ =
            testing::Crop(picture, static_cast<std::int32_t>(random() % (picture.Width() + 4)) - 2,
                          static_cast<std::int32_t>(random() % (picture.Height() + 4)) - 2, tw, th);
        desktop_.RegisterBitmapResource(kTemplate, templ);
        const platform::WindowHandle window = SnapshotPicture(picture);
        const platform::Bitmap templateBitmap = desktop_.LoadBitmapResource(kTemplate);
        for (int probe = 0; probe < 6; ++probe) {
            // Half of the rectangles on the snapshot (searched where they lie), half across
            // or beyond its edges (searched on a copy).
            Rect r = probe % 2 == 0 ? RandomRectOn(picture, random) : RandomRect(picture, random);
            r.left = std::max(r.left, -8);
            r.top = std::max(r.top, -8);
            const int tolerance = static_cast<int>(random() % 3);
            const int percentage = random() % 3 == 0 ? 0 : static_cast<int>(random() % 30);
            SCOPED_TRACE("round " + std::to_string(round) + ", " + Describe(r) + ", tolerance " +
                         std::to_string(tolerance) + ", " + std::to_string(percentage) + " %");
            const platform::Bitmap copy = desktop_.CopyBitmapArea(
                captures_.WindowSnapshot().GetBitmap(), r.left, r.top,
                static_cast<std::int32_t>(r.Width()), static_cast<std::int32_t>(r.Height()));
            Point expected{-1, -1};
            const bool expectedFound = MatchTemplate(
                copy, templateBitmap, MismatchBudget(percentage, std::int64_t{tw} * th), expected,
                tolerance);
            if (expectedFound) expected = {expected.x + r.left, expected.y + r.top};
            Point point{-1, -1};
            ASSERT_EQ(
                FindBitmapApprox(captures_, window, kTemplate, point, r, percentage, tolerance),
                expectedFound);
            ASSERT_EQ(point, expected);
            found += expectedFound;
        }
        desktop_.DestroyWindow(window);
        captures_.WindowSnapshot().Reset();
    }
    // Both answers must be common, or the comparison proves little.
    EXPECT_GT(found, 300 * 6 / 10);
    EXPECT_LT(found, 300 * 6 * 9 / 10);
}

TEST_F(WindowSnapshotTest, CountsAndSearchesMakeNoBitmapOnceTheSnapshotIsTaken) {
    RgbImage picture = testing::NoisePicture(80, 60, 4);
    desktop_.RegisterBitmapResource(320, testing::Crop(picture, 30, 20, 7, 5));
    const platform::WindowHandle window = ShowPicture(picture, 30, 40);
    RecordingSystem recording(desktop_);
    const platform::ScopedSystem installed(recording);
    ASSERT_TRUE(SnapshotWindow(captures_, window));
    // One screen copy and one transfer of its pixels.
    EXPECT_EQ(recording.calls.screenCopies, 1);
    EXPECT_EQ(recording.calls.transfers, 1);

    Point point;
    ASSERT_TRUE(FindBitmap(captures_, window, 320, point, Rect{20, 10, 50, 40},
                           kExactColour));  // loads the template
    EXPECT_EQ(point, (Point{33, 22}));
    recording.calls = {};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(CountColour(captures_, window, picture.At(i, i), Rect{i, i, i + 20, i + 20}, 0),
                  CountIn(testing::Crop(picture, i, i, 21, 21), picture.At(i, i), 0));
        EXPECT_TRUE(FindBitmap(captures_, window, 320, point, Rect{20, 10, 50, 40}, kExactColour));
        EXPECT_TRUE(CanCaptureRect(captures_, window, Rect{i, i, i + 20, i + 20}));
    }
    EXPECT_EQ(recording.calls.Total(), 0);
    // A capture still hands out a bitmap: one made from the pixels, no copy between bitmaps.
    platform::Bitmap capture;
    ASSERT_TRUE(CaptureRect(captures_, window, Rect{0, 0, 20, 20}, capture));
    EXPECT_EQ(recording.calls.dibSections, 1);
    EXPECT_EQ(recording.calls.Total(), 1);
    capture.Reset();
    captures_.WindowSnapshot().Reset();
}

TEST_F(WindowSnapshotTest, AResetOrReplacedSnapshotIsNeverReadAgain) {
    const Colour ink = Rgb(10, 20, 30);
    const RgbImage first(20, 20, ink);
    const RgbImage second(20, 20, Rgb(200, 100, 0));
    desktop_.RegisterBitmapResource(330, RgbImage(3, 3, ink));
    const platform::WindowHandle window = ShowPicture(first, 30, 40);
    ASSERT_TRUE(SnapshotWindow(captures_, window));
    Point point;
    ASSERT_EQ(CountColour(captures_, window, ink, Rect{0, 0, 9, 9}, 0), 100);
    ASSERT_TRUE(FindBitmap(captures_, window, 330, point, Rect{0, 0, 9, 9}, kExactColour));

    // The window changes: the next snapshot sees only the change.
    desktop_.SetPainter(window,
                        [&](platform::sim::Canvas& canvas) { canvas.DrawImage(0, 0, second); });
    desktop_.Invalidate(window);
    EXPECT_EQ(CountColour(captures_, window, ink, Rect{0, 0, 9, 9}, 0), 100);  // frozen until then
    ASSERT_TRUE(SnapshotWindow(captures_, window));
    EXPECT_EQ(CountColour(captures_, window, ink, Rect{0, 0, 9, 9}, 0), 0);
    EXPECT_FALSE(FindBitmap(captures_, window, 330, point, Rect{0, 0, 9, 9}, kExactColour));

    // Replaced by another picture: its pixels, not the window's.
    captures_.WindowSnapshot().Replace(desktop_.MakeBitmap(first, 32));
    EXPECT_EQ(CountColour(captures_, window, ink, Rect{0, 0, 9, 9}, 0), 100);

    // Reset: nothing to read, in memory or otherwise.
    captures_.WindowSnapshot().Reset();
    EXPECT_EQ(captures_.WindowSnapshot().Pixels(), nullptr);
    EXPECT_EQ(CountColour(captures_, window, ink, Rect{0, 0, 9, 9}, 0), 0);
    EXPECT_FALSE(FindBitmap(captures_, window, 330, point, Rect{0, 0, 9, 9}, kExactColour));
    platform::Bitmap capture;
    EXPECT_FALSE(CaptureRect(captures_, window, Rect{0, 0, 9, 9}, capture));
    EXPECT_FALSE(CanCaptureRect(captures_, window, Rect{0, 0, 9, 9}));

    // A snapshot of a window that is gone leaves nothing either.
    ASSERT_TRUE(SnapshotWindow(captures_, window));
    desktop_.DestroyWindow(window);
    EXPECT_FALSE(SnapshotWindow(captures_, window));
    EXPECT_EQ(captures_.WindowSnapshot().Pixels(), nullptr);
    EXPECT_EQ(CountColour(captures_, window, Rgb(0, 0, 0), Rect{0, 0, 9, 9}, 255), 0);
}

TEST_F(WindowSnapshotTest, TheNextSnapshotOfTheSameSizeTakesTheSameMemory) {
    const Colour ink = Rgb(10, 20, 30);
    const platform::WindowHandle window = ShowPicture(RgbImage(30, 20, ink), 30, 40);
    ASSERT_TRUE(SnapshotWindow(captures_, window));
    ASSERT_NE(captures_.WindowSnapshot().Pixels(), nullptr);
    const std::uint8_t* memory = captures_.WindowSnapshot().Pixels()->RowData(0);

    desktop_.SetPainter(window, [](platform::sim::Canvas& canvas) { canvas.Clear(Rgb(1, 2, 3)); });
    desktop_.Invalidate(window);
    ASSERT_TRUE(SnapshotWindow(captures_, window));
    ASSERT_NE(captures_.WindowSnapshot().Pixels(), nullptr);
    EXPECT_EQ(captures_.WindowSnapshot().Pixels()->RowData(0), memory);
    // The new pixels, every one of them.
    EXPECT_EQ(CountColour(captures_, window, Rgb(1, 2, 3), Rect{0, 0, 29, 19}, 0), 600);
    EXPECT_EQ(CountColour(captures_, window, ink, Rect{0, 0, 30, 20}, 0), 0);

    // Another size: memory of that size, and its pixels.
    desktop_.SetWindowRect(window, platform::WindowRect{30, 40, 70, 90});
    ASSERT_TRUE(SnapshotWindow(captures_, window));
    ASSERT_NE(captures_.WindowSnapshot().Pixels(), nullptr);
    EXPECT_EQ(captures_.WindowSnapshot().Pixels()->Width(), 41u);
    EXPECT_EQ(CountColour(captures_, window, Rgb(1, 2, 3), Rect{0, 0, 39, 49}, 0), 40 * 50);

    // Emptied with a null bitmap: nothing to read until the next picture.
    captures_.WindowSnapshot().Replace(platform::Bitmap());
    EXPECT_FALSE(captures_.WindowSnapshot());
    EXPECT_EQ(captures_.WindowSnapshot().Pixels(), nullptr);
    EXPECT_EQ(CountColour(captures_, window, Rgb(1, 2, 3), Rect{0, 0, 39, 49}, 0), 0);
}

TEST_F(WindowSnapshotTest, AFailedScreenCopyIsReadAsTheBitmapHoldsIt) {
    const RgbImage picture = testing::NoisePicture(30, 20, 8);
    const platform::WindowHandle window = ShowPicture(picture, 30, 40);
    desktop_.SetCaptureFails(true);
    EXPECT_FALSE(SnapshotWindow(captures_, window));
    ASSERT_TRUE(captures_.WindowSnapshot());
    const Rect r{-3, -3, 12, 12};
    const RgbImage expected = CopiedFromBitmap(r);
    platform::Bitmap capture;
    ASSERT_TRUE(CaptureRect(captures_, window, r, capture));
    EXPECT_EQ(desktop_.BitmapPixels(capture).value_or(RgbImage{}), expected);
    EXPECT_EQ(CountColour(captures_, window, Rgb(0, 0, 0), r, 0),
              CountIn(expected, Rgb(0, 0, 0), 0));
}

TEST_F(WindowSnapshotTest, APaletteSnapshotIsStillCutAsABitmap) {
    CxImage image;
    std::uint8_t* block = image.Create(6, 2, 8);
    ASSERT_NE(block, nullptr);
    const platform::RgbQuad red{0, 0, 250, 0};
    std::memcpy(block + 40 + 4 * 3, &red, 4);
    image.SetPixelAt(1, 0, Rgb(250, 0, 0));
    captures_.WindowSnapshot().Replace(image.ToBitmap());
    ASSERT_TRUE(captures_.WindowSnapshot());
    EXPECT_EQ(captures_.WindowSnapshot().Pixels(), nullptr);
    platform::Bitmap capture;
    ASSERT_TRUE(CaptureRect(captures_, platform::WindowHandle{1}, 0, 0, 5, 1, capture));
    EXPECT_EQ(desktop_.DescribeBitmap(capture)->bitsPerPixel, 8);  // the snapshot's own format
    EXPECT_EQ(CountColour(captures_, platform::WindowHandle{1}, Rgb(250, 0, 0), 0, 0, 5, 1, 0), 1);
}

TEST_F(WindowSnapshotTest, CanCaptureRectAgreesWithCaptureRect) {
    const platform::WindowHandle window = ShowPicture(testing::NoisePicture(40, 30, 5), 30, 40);
    const platform::WindowHandle desktop = desktop_.DesktopWindow();
    struct Case {
        const char* name;
        platform::WindowHandle window;
        Rect rect;
        bool snapshot;
    };
    const Case cases[] = {
        {"a cell", window, {3, 4, 23, 24}, true},
        {"one pixel", window, {0, 0, 0, 0}, true},
        {"partly outside", window, {-5, 25, 10, 40}, true},
        {"wholly outside", window, {100, 100, 120, 120}, true},
        {"inverted", window, {10, 0, 9, 5}, true},
        {"inverted in height", window, {0, 10, 5, 9}, true},
        {"inverted across the int range", window, {INT32_MAX, 0, INT32_MIN, 0}, true},
        {"more than 2^26 pixels", window, {0, 0, 65535, 1024}, true},
        {"the whole int range", window, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, true},
        {"before any snapshot", window, {3, 4, 23, 24}, false},
        {"any other handle", platform::WindowHandle{0xBEEF}, {3, 4, 23, 24}, true},
        {"the desktop window", desktop, {30, 40, 50, 60}, false},
        {"the desktop window, inverted", desktop, {30, 40, 29, 60}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.snapshot) {
            ASSERT_TRUE(SnapshotWindow(captures_, window));
        } else {
            captures_.WindowSnapshot().Reset();
        }
        platform::Bitmap capture;
        const bool captured = CaptureRect(captures_, c.window, c.rect, capture);
        EXPECT_EQ(CanCaptureRect(captures_, c.window, c.rect), captured);
        EXPECT_EQ(static_cast<bool>(capture), captured);
    }
}

// A snapshot taken in areas copies from the screen only what reads ask for, and every read
// answers what it answers on the whole window's snapshot of the same screen: captures, counts
// and searches, on the picture, across its edges and beyond it.
TEST_F(WindowSnapshotTest, ReadsOfASnapshotInAreasEqualTheWholeWindowsSnapshot) {
    constexpr int kTemplate = 330;
    std::mt19937 random(13);
    for (int round = 0; round < 40; ++round) {
        const RgbImage picture =
            FewColourPicture(static_cast<std::int32_t>(20 + random() % 60),
                             static_cast<std::int32_t>(15 + random() % 40), random);
        desktop_.RegisterBitmapResource(
            kTemplate, testing::Crop(picture, static_cast<std::int32_t>(random() % 10),
                                     static_cast<std::int32_t>(random() % 8), 3, 2));
        const platform::WindowHandle window = ShowPicture(picture, 30, 40);
        std::vector<Rect> probes;
        for (int probe = 0; probe < 12; ++probe) {
            probes.push_back(probe % 2 == 0 ? RandomRectOn(picture, random)
                                            : RandomRect(picture, random));
        }
        const Colour colour = picture.At(static_cast<std::int32_t>(random() % 10), 3);
        struct Answer {
            RgbImage capture;
            int count = 0;
            bool found = false;
            Point point{-1, -1};
            bool operator==(const Answer&) const = default;
        };
        const auto answers = [&] {
            std::vector<Answer> all;
            for (const Rect& r : probes) {
                Answer answer;
                platform::Bitmap capture;
                CaptureRect(captures_, window, r, capture);
                answer.capture = desktop_.BitmapPixels(capture).value_or(RgbImage{});
                answer.count = CountColour(captures_, window, colour, r, 1);
                answer.found =
                    FindBitmap(captures_, window, kTemplate, answer.point, r, kExactColour);
                all.push_back(answer);
            }
            return all;
        };
        ASSERT_TRUE(SnapshotWindow(captures_, window));
        const std::vector<Answer> whole = answers();
        // Half of the rounds with a plan that joins some of the probes.
        std::vector<Rect> plan;
        if (round % 2 == 1) plan = {RandomRectOn(picture, random), RandomRectOn(picture, random)};
        ASSERT_TRUE(SnapshotWindowAreas(captures_, window, plan));
        ASSERT_TRUE(captures_.WindowSnapshot().InAreas());
        EXPECT_EQ(captures_.WindowSnapshot().AreaCopies(), 0);
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_TRUE(answers() == whole);
        desktop_.DestroyWindow(window);
    }
    captures_.WindowSnapshot().Reset();
}

TEST_F(WindowSnapshotTest, InAreasAPlannedAreaIsCopiedOnceAndNothingElseIsCopied) {
    const RgbImage picture = testing::NoisePicture(120, 90, 5);
    const platform::WindowHandle window = ShowPicture(picture, 30, 40);
    RecordingSystem recording(desktop_);
    const platform::ScopedSystem installed(recording);
    const std::vector<Rect> plan = {{10, 10, 49, 29}, {100, 80, 130, 100}};
    ASSERT_TRUE(SnapshotWindowAreas(captures_, window, plan));
    EXPECT_EQ(recording.calls.screenCopies, 0);

    // Reads inside the first planned area: one copy of all of it (40 x 20).
    EXPECT_GE(CountColour(captures_, window, picture.At(12, 12), Rect{12, 12, 20, 20}, 0), 1);
    EXPECT_GE(CountColour(captures_, window, picture.At(40, 25), Rect{30, 15, 49, 29}, 0), 1);
    EXPECT_EQ(recording.calls.screenCopies, 1);
    EXPECT_EQ(captures_.WindowSnapshot().AreaPixels(), 40 * 20);
    // A read outside every plan: its own rectangle only.
    EXPECT_GE(CountColour(captures_, window, picture.At(70, 50), Rect{70, 50, 74, 52}, 0), 1);
    EXPECT_EQ(recording.calls.screenCopies, 2);
    EXPECT_EQ(captures_.WindowSnapshot().AreaPixels(), 40 * 20 + 5 * 3);
    // The second plan clipped to the picture (121 x 91 with the far column and row).
    EXPECT_GE(CountColour(captures_, window, picture.At(110, 85), Rect{105, 82, 112, 88}, 0), 1);
    EXPECT_EQ(captures_.WindowSnapshot().AreaPixels(), 40 * 20 + 5 * 3 + 21 * 11);
    // A read wholly off the picture copies nothing.
    EXPECT_EQ(CountColour(captures_, window, Rgb(0, 0, 0), Rect{200, 200, 209, 209}, 0), 100);
    EXPECT_EQ(recording.calls.screenCopies, 3);

    // The next picture in areas starts black: nothing of the last one shows through.
    ASSERT_TRUE(SnapshotWindowAreas(captures_, window, {}));
    const CxImage* pixels = captures_.WindowSnapshot().Pixels();
    ASSERT_NE(pixels, nullptr);
    for (const Point p : {Point{12, 12}, Point{49, 29}, Point{72, 51}, Point{110, 85}}) {
        const platform::RgbQuad quad = pixels->PixelAt(p.x, 90 - p.y);
        EXPECT_EQ(Rgb(quad.rgbRed, quad.rgbGreen, quad.rgbBlue), Rgb(0, 0, 0));
    }
    captures_.WindowSnapshot().Reset();
}

}  // namespace
}  // namespace screen
