#include <gtest/gtest.h>

#include <string>

#include "screen/capture.h"
#include "screen_fixture.h"

namespace screen {
namespace {

using platform::Rgb;
using platform::RgbImage;

class CaptureTest : public testing::ScreenFixture {
protected:
    // A picture window at (100, 50)-(948, 650): 848 x 600.
    void SetUp() override {
        picture_ = testing::NoisePicture(848, 600, 5);
        window_ = ShowPicture(picture_, 100, 50);
    }

    RgbImage Pixels(const platform::Bitmap& bitmap) {
        return desktop_.BitmapPixels(bitmap).value_or(RgbImage{});
    }

    RgbImage picture_;
    platform::WindowHandle window_ = platform::kNoWindow;
};

TEST_F(CaptureTest, SnapshotTakesTheWindowAndTheColumnAndRowBeyondIt) {
    // Something recognisable just right of and below the window.
    platform::sim::WindowSpec beyond;
    beyond.rect = {948, 50, 960, 700};
    beyond.background = Rgb(1, 2, 3);
    desktop_.CreateTopLevelWindow(beyond);

    ASSERT_TRUE(SnapshotWindow(captures_, window_));
    EXPECT_EQ(GetBitmapSize(captures_.WindowSnapshot()), (BitmapSize{849, 601}));
    const RgbImage snapshot = Pixels(captures_.WindowSnapshot());
    EXPECT_EQ(testing::Crop(snapshot, 0, 0, 848, 600), picture_);
    EXPECT_EQ(snapshot.At(848, 10), Rgb(1, 2, 3));
    EXPECT_EQ(snapshot.At(10, 600), desktop_.Background());
}

TEST_F(CaptureTest, RectanglesIncludeAllFourEdges) {
    ASSERT_TRUE(SnapshotWindow(captures_, window_));
    struct Case {
        Rect rect;
        BitmapSize size;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {1, 1}},
        {{10, 20, 109, 39}, {100, 20}},
        {{5, 5, 5, 9}, {1, 5}},
        {{0, 0, 847, 599}, {848, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.left) + "," + std::to_string(c.rect.top) + "," +
                     std::to_string(c.rect.right) + "," + std::to_string(c.rect.bottom));
        platform::Bitmap capture;
        ASSERT_TRUE(CaptureRect(captures_, window_, c.rect, capture));
        EXPECT_EQ(GetBitmapSize(capture), c.size);
        EXPECT_EQ(Pixels(capture),
                  testing::Crop(picture_, c.rect.left, c.rect.top, c.size.width, c.size.height));
    }
}

TEST_F(CaptureTest, WindowCapturesRepeatTheFrozenSnapshot) {
    ASSERT_TRUE(SnapshotWindow(captures_, window_));
    const platform::Colour before = picture_.At(0, 0);
    desktop_.SetPainter(window_, [](platform::sim::Canvas& canvas) { canvas.Clear(Rgb(9, 9, 9)); });
    desktop_.Invalidate(window_);

    platform::Bitmap fromSnapshot;
    ASSERT_TRUE(CaptureRect(captures_, window_, 0, 0, 0, 0, fromSnapshot));
    EXPECT_EQ(Pixels(fromSnapshot).At(0, 0), before);
    // The desktop window reads the live screen, in screen coordinates.
    platform::Bitmap live;
    ASSERT_TRUE(CaptureRect(captures_, desktop_.DesktopWindow(), 100, 50, 100, 50, live));
    EXPECT_EQ(Pixels(live).At(0, 0), Rgb(9, 9, 9));
    // The next snapshot sees the change.
    ASSERT_TRUE(SnapshotWindow(captures_, window_));
    ASSERT_TRUE(CaptureRect(captures_, window_, 0, 0, 0, 0, fromSnapshot));
    EXPECT_EQ(Pixels(fromSnapshot).At(0, 0), Rgb(9, 9, 9));
}

TEST_F(CaptureTest, AnyWindowOtherThanTheDesktopCutsFromTheSnapshot) {
    ASSERT_TRUE(SnapshotWindow(captures_, window_));
    platform::Bitmap capture;
    ASSERT_TRUE(CaptureRect(captures_, platform::WindowHandle{0xDEAD}, 3, 4, 12, 8, capture));
    EXPECT_EQ(Pixels(capture), testing::Crop(picture_, 3, 4, 10, 5));
}

TEST_F(CaptureTest, NothingToCutBeforeTheFirstSnapshot) {
    platform::Bitmap capture = desktop_.MakeBitmap(RgbImage(2, 2));
    EXPECT_FALSE(CaptureRect(captures_, window_, 0, 0, 9, 9, capture));
    EXPECT_FALSE(capture);
}

TEST_F(CaptureTest, AnInvertedRectangleGivesNoBitmap) {
    ASSERT_TRUE(SnapshotWindow(captures_, window_));
    for (const Rect& rect :
         {Rect{10, 0, 9, 5}, Rect{0, 10, 5, 9}, Rect{INT32_MAX, 0, INT32_MIN, 0}}) {
        platform::Bitmap capture;
        EXPECT_FALSE(CaptureRect(captures_, window_, rect, capture));
        EXPECT_FALSE(capture);
        EXPECT_FALSE(CaptureRect(captures_, desktop_.DesktopWindow(), rect, capture));
        EXPECT_FALSE(capture);
    }
}

TEST_F(CaptureTest, AFailedScreenCopyStillHandsOutTheBitmap) {
    desktop_.SetCaptureFails(true);
    platform::Bitmap capture;
    EXPECT_FALSE(CaptureRect(captures_, desktop_.DesktopWindow(), 0, 0, 19, 9, capture));
    EXPECT_EQ(GetBitmapSize(capture), (BitmapSize{20, 10}));
    EXPECT_FALSE(SnapshotWindow(captures_, window_));
    EXPECT_EQ(GetBitmapSize(captures_.WindowSnapshot()), (BitmapSize{849, 601}));
}

TEST_F(CaptureTest, AVanishedWindowLeavesNoSnapshot) {
    ASSERT_TRUE(SnapshotWindow(captures_, window_));
    desktop_.DestroyWindow(window_);
    EXPECT_FALSE(SnapshotWindow(captures_, window_));
    EXPECT_FALSE(captures_.WindowSnapshot());
}

TEST_F(CaptureTest, EveryBitmapIsReleased) {
    const std::size_t before = desktop_.LiveBitmapCount();
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(SnapshotWindow(captures_, window_));
        platform::Bitmap capture;
        ASSERT_TRUE(CaptureRect(captures_, window_, 0, 0, 20, 20, capture));
        ASSERT_TRUE(CaptureRect(captures_, window_, 5, 5, 30, 30, capture));  // replaces the first
        EXPECT_EQ(desktop_.LiveBitmapCount(), before + 2);
    }
    captures_.WindowSnapshot().Reset();
    EXPECT_EQ(desktop_.LiveBitmapCount(), before);
    EXPECT_EQ(desktop_.BadBitmapDeletes(), 0u);
}

TEST(GetBitmapSize, IsZeroForANullBitmap) {
    EXPECT_EQ(GetBitmapSize(platform::Bitmap{}), (BitmapSize{0, 0}));
}

}  // namespace
}  // namespace screen
