#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "screen/cx_image.h"
#include "screen/snapshot_area.h"

namespace screen {
namespace {

TEST(CaptureSizeOf, AcceptsNonEmptyRectanglesUpTo2To26Pixels) {
    struct Case {
        Rect rect;
        bool accepted;
        std::int32_t width, height;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, true, 1, 1},
        {{10, 20, 109, 39}, true, 100, 20},
        {{-5, -5, 4, 4}, true, 10, 10},
        {{0, 0, 8191, 8191}, true, 8192, 8192},  // 2^26 exactly
        {{0, 0, 8191, 8192}, false, 0, 0},       // one row more
        {{0, 0, (1 << 26) - 1, 0}, true, 1 << 26, 1},
        {{0, 0, 1 << 26, 0}, false, 0, 0},
        {{10, 0, 9, 5}, false, 0, 0},
        {{0, 10, 5, 9}, false, 0, 0},
        {{INT32_MAX, 0, INT32_MIN, 0}, false, 0, 0},
        // 2^32 x 2^32: the product would not fit in 64 bits.
        {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.left) + "," + std::to_string(c.rect.top) + "," +
                     std::to_string(c.rect.right) + "," + std::to_string(c.rect.bottom));
        const auto size = CaptureSizeOf(c.rect);
        ASSERT_EQ(size.has_value(), c.accepted);
        if (size) {
            EXPECT_EQ(size->width, c.width);
            EXPECT_EQ(size->height, c.height);
        }
    }
}

class PictureAreaTest : public ::testing::Test {
protected:
    // A 24-bit 7 x 5 picture whose pixel (x, y), y from the top, is (x + 1, y + 1, 9).
    void SetUp() override {
        ASSERT_NE(picture_.Create(7, 5, 24), nullptr);
        for (std::uint32_t y = 0; y < 5; ++y) {
            for (std::uint32_t x = 0; x < 7; ++x) {
                std::uint8_t* p = picture_.RowData(4 - y) + x * 3;
                p[0] = 9;
                p[1] = static_cast<std::uint8_t>(y + 1);
                p[2] = static_cast<std::uint8_t>(x + 1);
            }
        }
    }

    CxImage picture_;
};

TEST_F(PictureAreaTest, OverlapIsThePartOnThePicture) {
    struct Case {
        std::int32_t left, top, width, height;
        PixelSpan span;
    };
    const Case cases[] = {
        {0, 0, 7, 5, {0, 0, 7, 5}},
        {2, 1, 3, 2, {2, 1, 5, 3}},
        {-3, -2, 5, 4, {0, 0, 2, 2}},
        {5, 3, 10, 10, {5, 3, 7, 5}},
        {7, 0, 3, 3, {0, 0, 0, 0}},
        {-4, 0, 4, 3, {0, 0, 0, 0}},
        {INT32_MAX, INT32_MAX, 1, 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
        const PixelSpan span = OverlapWith(picture_, c.left, c.top, c.width, c.height);
        EXPECT_EQ(span.left, c.span.left);
        EXPECT_EQ(span.top, c.span.top);
        EXPECT_EQ(span.right, c.span.right);
        EXPECT_EQ(span.bottom, c.span.bottom);
    }
}

TEST_F(PictureAreaTest, ACutIsBlackWhereItLeavesThePicture) {
    for (const auto& [left, top] : {std::pair{-2, -1}, {0, 0}, {5, 3}, {20, 20}}) {
        SCOPED_TRACE(std::to_string(left) + "," + std::to_string(top));
        CxImage cut;
        ASSERT_TRUE(CutFromPicture(picture_, left, top, 4, 3, cut));
        ASSERT_EQ(cut.Width(), 4u);
        ASSERT_EQ(cut.Height(), 3u);
        EXPECT_EQ(cut.BitsPerPixel(), 24);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                const int px = left + x;
                const int py = top + y;
                const bool on = px >= 0 && py >= 0 && px < 7 && py < 5;
                const platform::RgbQuad expected =
                    on ? platform::RgbQuad{9, static_cast<std::uint8_t>(py + 1),
                                           static_cast<std::uint8_t>(px + 1), 0}
                       : platform::RgbQuad{};
                EXPECT_EQ(cut.PixelAt(x, 2 - y), expected) << x << "," << y;
            }
        }
    }
    CxImage none;
    EXPECT_FALSE(CutFromPicture(picture_, 0, 0, 0, 3, none));
}

}  // namespace
}  // namespace screen
