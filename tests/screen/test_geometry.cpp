#include <gtest/gtest.h>

#include <cstdint>

#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "screen/geometry.h"

namespace {

using namespace screen;

using platform::Point;
using platform::WindowHandle;
using platform::WindowRect;
using platform::sim::SimDesktop;
using platform::sim::WindowSpec;

WindowSpec WindowWith(const char* title, const char* className, WindowRect rect,
                      WindowHandle owner = platform::kNoWindow) {
    WindowSpec windowSpec;
    windowSpec.title = title;
    windowSpec.className = className;
    windowSpec.rect = rect;
    windowSpec.owner = owner;
    return windowSpec;
}

class GeometryTest : public ::testing::Test {
protected:
    SimDesktop desktop_;
    platform::ScopedSystem installed_{desktop_};
    // 848 x 600 at (200, 100).
    WindowHandle game_ = desktop_.CreateTopLevelWindow(
        WindowWith("Game", "Chrome_WidgetWin_1", {200, 100, 1048, 700}));
};

TEST_F(GeometryTest, WindowToScreenAddsTheOuterCorner) {
    EXPECT_EQ(WindowToScreen(game_, 0, 0), (Point{200, 100}));
    EXPECT_EQ(WindowToScreen(game_, 10, 20), (Point{210, 120}));
    EXPECT_EQ(WindowToScreen(game_, -5, -7), (Point{195, 93}));

    const WindowHandle child =
        desktop_.CreateChildWindow(game_, WindowWith("", "Content", {8, 30, 840, 592}));
    EXPECT_EQ(WindowToScreen(child, 1, 2), (Point{209, 132}));
}

TEST_F(GeometryTest, PointInWindowIncludesTheFarColumnAndRow) {
    struct Case {
        std::int32_t x, y;
        bool inside;
    };
    const Case cases[] = {
        {0, 0, true},    {847, 599, true}, {848, 0, true}, {0, 600, true}, {848, 600, true},
        {849, 0, false}, {0, 601, false},  {-1, 0, false}, {0, -1, false}, {424, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(IsPointInWindow(game_, c.x, c.y), c.inside);
    }
}

TEST_F(GeometryTest, PointInClosedWindowIsOutside) {
    ASSERT_TRUE(desktop_.DestroyWindow(game_));
    EXPECT_FALSE(IsPointInWindow(game_, 0, 0));
}

TEST_F(GeometryTest, TopLevelWindowFollowsParentsAndOwners) {
    const WindowHandle dialog =
        desktop_.CreateTopLevelWindow(WindowWith("Options", "#32770", {10, 10, 400, 300}));
    const WindowHandle group =
        desktop_.CreateChildWindow(dialog, WindowWith("", "Static", {5, 5, 300, 200}));
    const WindowHandle button =
        desktop_.CreateChildWindow(group, WindowWith("OK", "Button", {5, 5, 80, 30}));
    const WindowHandle popup = desktop_.CreateTopLevelWindow(
        WindowWith("Play Again?", "Popup", {300, 300, 500, 400}, game_));
    const WindowHandle popupButton =
        desktop_.CreateChildWindow(popup, WindowWith("Yes", "Button", {5, 5, 80, 30}));
    const WindowHandle nested =
        desktop_.CreateTopLevelWindow(WindowWith("Confirm", "Popup", {320, 320, 480, 380}, popup));

    struct Case {
        const char* what;
        WindowHandle window;
        WindowHandle expected;
    };
    const Case cases[] = {
        {"no window", platform::kNoWindow, platform::kNoWindow},
        {"unowned dialog", dialog, dialog},
        {"button in a group of an unowned dialog", button, dialog},
        {"owned pop-up", popup, game_},
        {"button of an owned pop-up", popupButton, game_},
        {"pop-up owned by a pop-up", nested, game_},
        {"desktop", desktop_.DesktopWindow(), desktop_.DesktopWindow()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TopLevelWindowOf(c.window), c.expected);
    }
}

TEST(PointsEqual, ComparesBothCoordinates) {
    EXPECT_TRUE(PointsEqual(1, 2, 1, 2));
    EXPECT_FALSE(PointsEqual(1, 2, 2, 1));
    EXPECT_FALSE(PointsEqual(1, 2, 1, 3));
    EXPECT_FALSE(PointsEqual(1, 2, 0, 2));
}

TEST(PointDistance, EuclideanInSinglePrecision) {
    struct Case {
        std::int32_t x1, y1, x2, y2;
        float expected;
    };
    const Case cases[] = {
        {0, 0, 3, 4, 5.0f},
        {3, 4, 0, 0, 5.0f},
        {-3, -4, 0, 0, 5.0f},
        {7, 7, 7, 7, 0.0f},
        {0, 0, 1, 1, 1.41421356f},
        // Squares beyond 32 bits must not wrap: 60000^2 + 80000^2 = 10^10.
        {0, 0, 60000, 80000, 100000.0f},
        {-2000000000, 0, 2000000000, 0, 4.0e9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "(" << c.x1 << ", " << c.y1 << ") - (" << c.x2 << ", " << c.y2 << ")");
        EXPECT_FLOAT_EQ(PointDistance(c.x1, c.y1, c.x2, c.y2), c.expected);
    }
}

}  // namespace
