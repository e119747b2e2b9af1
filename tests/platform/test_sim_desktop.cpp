/*
 * Tests SimDesktop, an in-memory desktop that keeps windows, pixels, bitmaps, input, monitors and
 * a tick clock. Window trees and z-order decide what composition draws, where the pointer lands
 * and where keys go. The same composed screen is what captures, screenshots and bitmap reads copy
 * from. Most tests build windows through WindowWith and read state back through the same desktop's
 * queries, so each test gets a fresh SimDesktop from its fixture. Coordinates are screen pixels on
 * a 1280 x 1024 primary monitor unless monitors are configured, and rectangles are half-open: the
 * right and bottom edges lie outside.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/bmp_file.h"
#include "platform/dib_rows.h"
#include "platform/sim/sim_desktop.h"

namespace platform::sim {
namespace {

constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kGreen = Rgb(0, 255, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kGrey = Rgb(90, 90, 90);
// The colour the composed screen shows wherever no window covers a point on a monitor. Points off
// every monitor compose as black instead.
constexpr Colour kDesk = Rgb(0, 0x80, 0x80);

// Only the title, class name, rectangle and background are set; every other WindowSpec field keeps
// its default. Deriving the class name from the title gives each window a distinct class for
// FindNamedWindow unless a test overrides it.
WindowSpec WindowWith(const std::string& title, WindowRect rect, Colour background = kGrey) {
    WindowSpec windowSpec;
    windowSpec.title = title;
    windowSpec.className = "Class " + title;
    windowSpec.rect = rect;
    windowSpec.background = background;
    return windowSpec;
}

// A fresh SimDesktop per test, so handles, z-order, input logs and bitmap counts never carry over
// between tests.
class SimDesktopTest : public testing::Test {
protected:
    SimDesktop desk;
};

// ---------------------------------------------------------------- windows

TEST_F(SimDesktopTest, NewWindowsGoOnTopAndZOrderChangesKeepBands) {
    // Each new top-level window goes on top, so TopLevelWindows, which lists the uppermost first,
    // ends with the window created first.
    const WindowHandle a = desk.CreateTopLevelWindow(WindowWith("A", {0, 0, 10, 10}));
    const WindowHandle b = desk.CreateTopLevelWindow(WindowWith("B", {0, 0, 10, 10}));
    const WindowHandle c = desk.CreateTopLevelWindow(WindowWith("C", {0, 0, 10, 10}));
    EXPECT_EQ(desk.TopLevelWindows(), (std::vector<WindowHandle>{c, b, a}));
    EXPECT_TRUE(desk.BringToTop(a));
    // BringToTop moves a to the front and leaves the relative order of the rest unchanged.
    EXPECT_EQ(desk.TopLevelWindows(), (std::vector<WindowHandle>{a, c, b}));
    EXPECT_TRUE(desk.SendToBottom(c));
    EXPECT_EQ(desk.TopLevelWindows(), (std::vector<WindowHandle>{a, b, c}));
    // An always-on-top window stays above the others whatever they do.
    EXPECT_TRUE(desk.SetAlwaysOnTop(c, true));
    // c is now in the always-on-top band, so raising b only puts b first within the normal band,
    // below c.
    EXPECT_TRUE(desk.BringToTop(b));
    EXPECT_EQ(desk.TopLevelWindows(), (std::vector<WindowHandle>{c, b, a}));
    // Sending an always-on-top window to the bottom still succeeds, but only within its band, so c
    // stays first.
    EXPECT_TRUE(desk.SendToBottom(c));
    EXPECT_EQ(desk.TopLevelWindows().front(), c);
    // A new ordinary window enters at the top of the normal band, just below the always-on-top
    // window c.
    const WindowHandle d = desk.CreateTopLevelWindow(WindowWith("D", {0, 0, 10, 10}));
    EXPECT_EQ(desk.TopLevelWindows(), (std::vector<WindowHandle>{c, d, b, a}));
}

// A top-level window with an owner is a popup. Raising the owner raises the popup with it, and the
// popup stays directly above.
TEST_F(SimDesktopTest, OwnedPopupStaysAboveItsOwner) {
    const WindowHandle owner = desk.CreateTopLevelWindow(WindowWith("Owner", {0, 0, 10, 10}));
    WindowSpec popupSpec = WindowWith("Popup", {0, 0, 5, 5});
    popupSpec.owner = owner;
    const WindowHandle popup = desk.CreateTopLevelWindow(popupSpec);
    const WindowHandle other = desk.CreateTopLevelWindow(WindowWith("Other", {0, 0, 10, 10}));
    EXPECT_TRUE(desk.BringToTop(owner));
    EXPECT_EQ(desk.TopLevelWindows(), (std::vector<WindowHandle>{popup, owner, other}));
    // Parent reports the owner for an owned popup and kNoWindow for a top-level window without
    // one.
    EXPECT_EQ(desk.Parent(popup), owner);
    EXPECT_EQ(desk.Parent(owner), kNoWindow);
}

TEST_F(SimDesktopTest, DescendantsAreDepthFirstInCreationOrder) {
    const WindowHandle top = desk.CreateTopLevelWindow(WindowWith("Top", {0, 0, 100, 100}));
    const WindowHandle c1 = desk.CreateChildWindow(top, WindowWith("c1", {0, 0, 50, 50}));
    const WindowHandle c2 = desk.CreateChildWindow(top, WindowWith("c2", {50, 0, 100, 50}));
    const WindowHandle g1 = desk.CreateChildWindow(c1, WindowWith("g1", {0, 0, 10, 10}));
    const WindowHandle g2 = desk.CreateChildWindow(c1, WindowWith("g2", {10, 0, 20, 10}));
    const WindowHandle other = desk.CreateTopLevelWindow(WindowWith("Other", {0, 0, 10, 10}));
    // Each child is followed by its own subtree before the next sibling: c1, then g1 and g2, then
    // c2.
    EXPECT_EQ(desk.Descendants(top), (std::vector<WindowHandle>{c1, g1, g2, c2}));
    EXPECT_EQ(desk.Descendants(c2), std::vector<WindowHandle>{});
    // From the desktop window, top-level windows come in z-order, uppermost first. Other was
    // created later, so it comes before top, and each is followed by its subtree.
    EXPECT_EQ(desk.Descendants(desk.DesktopWindow()),
              (std::vector<WindowHandle>{other, top, c1, g1, g2, c2}));
    EXPECT_EQ(desk.Parent(g2), c1);
    EXPECT_EQ(desk.Parent(c1), top);
    // A parent handle that names no window gives kNoWindow rather than a top-level window.
    EXPECT_EQ(desk.CreateChildWindow(12345, WindowWith("orphan", {0, 0, 1, 1})), kNoWindow);
}

TEST_F(SimDesktopTest, DestroyTakesDescendantsAndOwnedPopupsAndNeverReusesHandles) {
    const WindowHandle top = desk.CreateTopLevelWindow(WindowWith("Top", {0, 0, 100, 100}));
    const WindowHandle child = desk.CreateChildWindow(top, WindowWith("child", {0, 0, 50, 50}));
    const WindowHandle grandchild = desk.CreateChildWindow(child, WindowWith("g", {0, 0, 5, 5}));
    WindowSpec popupSpec = WindowWith("Popup", {0, 0, 5, 5});
    popupSpec.owner = top;
    const WindowHandle popup = desk.CreateTopLevelWindow(popupSpec);
    const WindowHandle keep = desk.CreateTopLevelWindow(WindowWith("Keep", {0, 0, 5, 5}));

    // Destroying top also removes its child, grandchild and the popup it owns, but not Keep.
    EXPECT_TRUE(desk.DestroyWindow(top));
    for (WindowHandle gone : {top, child, grandchild, popup}) {
        SCOPED_TRACE(gone);
        EXPECT_FALSE(desk.IsWindow(gone));
        // Queries on destroyed handles return empty defaults: an empty title, no rectangle and not
        // visible.
        EXPECT_EQ(desk.WindowTitle(gone, 100), "");
        EXPECT_FALSE(desk.WindowRectOf(gone).has_value());
        EXPECT_FALSE(desk.IsWindowVisible(gone));
    }
    EXPECT_EQ(desk.TopLevelWindows(), std::vector<WindowHandle>{keep});
    EXPECT_EQ(desk.WindowCount(), 1u);
    // A second destroy of the same handle fails, as the handle no longer names a window.
    EXPECT_FALSE(desk.DestroyWindow(top));

    // A handle created after destruction differs from every earlier handle, destroyed, live or the
    // desktop's.
    const WindowHandle fresh = desk.CreateTopLevelWindow(WindowWith("Fresh", {0, 0, 5, 5}));
    for (WindowHandle old : {top, child, grandchild, popup, keep, desk.DesktopWindow()}) {
        EXPECT_NE(fresh, old);
    }
}

TEST_F(SimDesktopTest, DestroyingAChildFromItsOwnInputHandlerIsSafe) {
    const WindowHandle top = desk.CreateTopLevelWindow(WindowWith("Top", {0, 0, 100, 100}));
    const WindowHandle child = desk.CreateChildWindow(top, WindowWith("child", {0, 0, 50, 50}));
    // The handler destroys its own window while the desktop is delivering the button-down event to
    // it.
    desk.SetInputHandler(child, [&](const InputEvent& event) {
        if (event.kind == InputKind::kButtonDown) desk.DestroyWindow(child);
    });
    desk.UserMovePointer({10, 10});
    desk.UserPressButton(MouseButton::kLeft);
    EXPECT_FALSE(desk.IsWindow(child));
    // With the child gone, the release at (10, 10) lands on top, the window now under the pointer.
    desk.UserReleaseButton(MouseButton::kLeft);
    EXPECT_EQ(desk.InputLog().back().target, top);
}

// The buffer size counts a terminating character, so a buffer of n yields at most n - 1
// characters. For example, 7 gives "Battle" and 11 gives "Chrome_Wid"; buffers of 0 and 1 give
// empty strings.
TEST_F(SimDesktopTest, TextsAreTruncatedToTheBuffer) {
    WindowSpec windowSpec = WindowWith("Battleship", {0, 0, 5, 5});
    windowSpec.className = "Chrome_WidgetWin_1";
    const WindowHandle w = desk.CreateTopLevelWindow(windowSpec);
    struct Case {
        std::size_t buffer;
        const char* title;
        const char* className;
    };
    const Case cases[] = {{0, "", ""},
                          {1, "", ""},
                          {2, "B", "C"},
                          {7, "Battle", "Chrome"},
                          {11, "Battleship", "Chrome_Wid"},
                          {100, "Battleship", "Chrome_WidgetWin_1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buffer);
        EXPECT_EQ(desk.WindowTitle(w, c.buffer), c.title);
        EXPECT_EQ(desk.ClassName(w, c.buffer), c.className);
    }
    // Changing the title is reflected in the next read.
    EXPECT_TRUE(desk.SetWindowTitle(w, "Play Again?"));
    EXPECT_EQ(desk.WindowTitle(w, 100), "Play Again?");
    EXPECT_EQ(desk.ClassName(desk.DesktopWindow(), 100), "#32769");
}

// FindNamedWindow compares exact, case-sensitive strings, and an empty class or title matches any.
// Of several matches the uppermost top-level window wins, and child windows are never searched.
TEST_F(SimDesktopTest, FindWindowMatchesExactlyAmongTopLevelWindowsOnly) {
    WindowSpec browserSpec = WindowWith("Game - Browser", {0, 0, 100, 100});
    browserSpec.className = "Chrome_WidgetWin_1";
    browserSpec.visible = false;  // FindWindowA finds hidden windows too
    const WindowHandle browser = desk.CreateTopLevelWindow(browserSpec);
    WindowSpec contentSpec = WindowWith("Content", {0, 0, 10, 10});
    contentSpec.className = "Chrome_RenderWidgetHostHWND";
    // The child's class is queried in the last case below; finding nothing proves only top-level
    // windows are searched.
    desk.CreateChildWindow(browser, contentSpec);
    WindowSpec upperSpec = WindowWith("Other", {0, 0, 10, 10});
    upperSpec.className = "Chrome_WidgetWin_1";
    // Upper is created after browser, so it is above browser and wins whenever both match.
    const WindowHandle upper = desk.CreateTopLevelWindow(upperSpec);

    struct Case {
        const char* className;
        const char* title;
        WindowHandle expected;
    };
    const Case cases[] = {
        {"Chrome_WidgetWin_1", "Game - Browser", browser},
        {"Chrome_WidgetWin_1", "", upper},  // the upper one of two
        {"", "Game - Browser", browser},
        {"", "", upper},
        {"Chrome_WidgetWin", "", kNoWindow},  // no substring matching
        {"", "game - browser", kNoWindow},    // case matters
        {"Chrome_RenderWidgetHostHWND", "", kNoWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.className << " / " << c.title);
        EXPECT_EQ(desk.FindNamedWindow(c.className, c.title), c.expected);
    }
}

TEST_F(SimDesktopTest, RectanglesOfChildrenAreRelativeToTheParentAndClientRectHonoursTheFrame) {
    // The frame insets are left 8, top 31, right 8, bottom 8.
    WindowSpec topSpec = WindowWith("Top", {100, 50, 948, 650});
    topSpec.frame = FrameInset{8, 31, 8, 8};
    const WindowHandle top = desk.CreateTopLevelWindow(topSpec);
    // A child's rectangle is given relative to its parent's window corner. (8, 31) lies just
    // inside top's frame, so the child's screen corner is (108, 81).
    const WindowHandle child = desk.CreateChildWindow(top, WindowWith("child", {8, 31, 840, 592}));
    const WindowHandle grandchild = desk.CreateChildWindow(child, WindowWith("g", {2, 3, 12, 13}));

    EXPECT_EQ(desk.WindowRectOf(top), (WindowRect{100, 50, 948, 650}));
    // (8, 31) - (840, 592) relative to (100, 50) gives (108, 81) - (940, 642) on screen.
    EXPECT_EQ(desk.WindowRectOf(child), (WindowRect{108, 81, 940, 642}));
    // The grandchild's (2, 3) - (12, 13) is relative to the child's screen corner (108, 81),
    // giving (110, 84) - (120, 94).
    EXPECT_EQ(desk.WindowRectOf(grandchild), (WindowRect{110, 84, 120, 94}));
    // The client size is the window size less the frame: 848 - 8 - 8 = 832 wide and 600 - 31 - 8 =
    // 561 high.
    EXPECT_EQ(desk.ClientRectOf(top), (WindowRect{0, 0, 832, 561}));
    // The child has no frame, so its client area is its full size, 832 x 561.
    EXPECT_EQ(desk.ClientRectOf(child), (WindowRect{0, 0, 832, 561}));
    EXPECT_EQ(desk.WindowRectOf(desk.DesktopWindow()), (WindowRect{0, 0, 1280, 1024}));

    // MoveWindow takes screen coordinates for children too; a child moves with its parent.
    EXPECT_TRUE(desk.MoveWindow(grandchild, WindowRect{200, 200, 220, 210}));
    EXPECT_EQ(desk.WindowRectOf(grandchild), (WindowRect{200, 200, 220, 210}));
    // Moving top from (100, 50) to (0, 0) shifts every descendant by (-100, -50), so the
    // grandchild moves from (200, 200) to (100, 150).
    EXPECT_TRUE(desk.MoveWindow(top, WindowRect{0, 0, 848, 600}));
    EXPECT_EQ(desk.WindowRectOf(grandchild), (WindowRect{100, 150, 120, 160}));
    // An unknown handle is refused.
    EXPECT_FALSE(desk.MoveWindow(424242, WindowRect{}));
}

TEST_F(SimDesktopTest, SetWindowSizeKeepsTheCornerAndRepaintsAtTheNewSize) {
    int paints = 0;
    WindowSpec topSpec = WindowWith("Top", {100, 50, 948, 650});
    // Marking the bottom-right canvas pixel shows whether a paint ran at the current size.
    topSpec.painter = [&](Canvas& canvas) {
        ++paints;
        canvas.SetPixel(canvas.Width() - 1, canvas.Height() - 1, kBlue);
    };
    const WindowHandle top = desk.CreateTopLevelWindow(topSpec);
    const WindowHandle child = desk.CreateChildWindow(top, WindowWith("child", {8, 31, 840, 592}));
    const WindowHandle other = desk.CreateTopLevelWindow(WindowWith("Other", {0, 0, 10, 10}));
    desk.ComposeScreen();
    // The first composition paints the window once.
    ASSERT_EQ(paints, 1);

    EXPECT_TRUE(desk.SetWindowSize(top, 1000, 700));
    // The left-top corner stays at (100, 50) and the size becomes 1000 x 700.
    EXPECT_EQ(desk.WindowRectOf(top), (WindowRect{100, 50, 1100, 750}));
    // A new size forces a repaint, so the blue mark appears at the new bottom-right pixel (1099,
    // 749).
    EXPECT_EQ(desk.ComposeScreen().At(1099, 749), kBlue);
    EXPECT_EQ(paints, 2);
    // The z-order stays; a child keeps its corner in its parent.
    EXPECT_EQ(desk.TopLevelWindows().front(), other);
    // A child's corner stays at (108, 81) on screen, so 100 x 40 gives (108, 81) - (208, 121).
    EXPECT_TRUE(desk.SetWindowSize(child, 100, 40));
    EXPECT_EQ(desk.WindowRectOf(child), (WindowRect{108, 81, 208, 121}));
    // The same size again changes nothing; a negative size counts as 0.
    EXPECT_TRUE(desk.SetWindowSize(top, 1000, 700));
    desk.ComposeScreen();
    // Setting the size it already had did not invalidate the window, so the count stays at 2.
    EXPECT_EQ(paints, 2);
    EXPECT_TRUE(desk.SetWindowSize(top, -5, 20));
    // A width of -5 is clamped to 0, so right equals left at 100; the height of 20 gives bottom
    // 70.
    EXPECT_EQ(desk.WindowRectOf(top), (WindowRect{100, 50, 100, 70}));
    // An unknown handle is refused.
    EXPECT_FALSE(desk.SetWindowSize(424242, 10, 10));
}

TEST_F(SimDesktopTest, TheProgramFileNameIsSettable) {
    // The default program path reported before any is set.
    EXPECT_EQ(desk.ModuleFileName(), "C:\\Zentrel\\Zentrel.exe");
    desk.SetModuleFileName("/opt/zentrel/zentrel-read");
    EXPECT_EQ(desk.ModuleFileName(), "/opt/zentrel/zentrel-read");
}

TEST_F(SimDesktopTest, VisibilityFollowsTheAncestors) {
    const WindowHandle top = desk.CreateTopLevelWindow(WindowWith("Top", {0, 0, 100, 100}));
    const WindowHandle child = desk.CreateChildWindow(top, WindowWith("child", {0, 0, 50, 50}));
    // A child counts as visible only while it and every ancestor are shown.
    EXPECT_TRUE(desk.IsWindowVisible(child));
    desk.ShowWindow(top, false);
    EXPECT_FALSE(desk.IsWindowVisible(child));
    desk.ShowWindow(top, true);
    desk.MinimizeWindow(top);
    // Minimising changes IsMinimized but not visibility. IsMinimized is true only for the window
    // that was minimised, not for its children.
    EXPECT_TRUE(desk.IsWindowVisible(child));  // minimised windows stay visible
    EXPECT_TRUE(desk.IsMinimized(top));
    EXPECT_FALSE(desk.IsMinimized(child));
    desk.RestoreWindow(top);
    EXPECT_FALSE(desk.IsMinimized(top));
}

// WindowFromPoint takes the uppermost top-level window containing the point, then descends into
// the deepest visible child that contains it. It skips hidden and minimised windows.
TEST_F(SimDesktopTest, WindowFromPointFindsTheDeepestVisibleWindowOfTheUppermostOne) {
    const WindowHandle lower = desk.CreateTopLevelWindow(WindowWith("Lower", {0, 0, 400, 400}));
    const WindowHandle upper = desk.CreateTopLevelWindow(WindowWith("Upper", {100, 100, 300, 300}));
    const WindowHandle child =
        desk.CreateChildWindow(upper, WindowWith("child", {10, 10, 110, 110}));
    const WindowHandle grandchild = desk.CreateChildWindow(child, WindowWith("g", {0, 0, 20, 20}));
    const WindowHandle hidden =
        desk.CreateChildWindow(upper, WindowWith("hidden", {150, 150, 200, 200}));
    // The hidden child covers (250, 250) - (300, 300) on screen; points there must go to upper
    // instead.
    desk.ShowWindow(hidden, false);
    // Two overlapping siblings: the one created first is on top.
    const WindowHandle first = desk.CreateChildWindow(lower, WindowWith("first", {0, 0, 50, 50}));
    desk.CreateChildWindow(lower, WindowWith("second", {0, 0, 60, 60}));
    // Created last, the full-screen window would be uppermost, but minimising it takes it out of
    // hit testing. That is why (500, 500) still reaches the desktop window.
    const WindowHandle minimised = desk.CreateTopLevelWindow(WindowWith("Min", {0, 0, 1280, 1024}));
    desk.MinimizeWindow(minimised);

    struct Case {
        Point point;
        WindowHandle expected;
    };
    const Case cases[] = {
        {{5, 5}, first},
        {{55, 55}, desk.Descendants(lower)[1]},
        {{350, 350}, lower},
        {{100, 100}, upper},  // left and top edges belong to the window
        {{299, 299}, upper},
        {{300, 300}, lower},  // right and bottom edges lie outside
        {{110, 110}, grandchild},
        {{130, 130}, child},
        {{260, 260}, upper},  // over the hidden child
        {{500, 500}, desk.DesktopWindow()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(desk.WindowFromPoint(c.point), c.expected);
    }
}

TEST_F(SimDesktopTest, ForegroundFollowsActivation) {
    const WindowHandle a = desk.CreateTopLevelWindow(WindowWith("A", {0, 0, 10, 10}));
    // A newly created visible top-level window becomes the foreground window.
    EXPECT_EQ(desk.ForegroundWindow(), a);
    WindowSpec hiddenSpec = WindowWith("Hidden", {0, 0, 10, 10});
    hiddenSpec.visible = false;
    desk.CreateTopLevelWindow(hiddenSpec);
    EXPECT_EQ(desk.ForegroundWindow(), a);  // a hidden window is not activated
    const WindowHandle b = desk.CreateTopLevelWindow(WindowWith("B", {0, 0, 10, 10}));
    // Creating a child does not change the foreground, which stays with its top-level window b.
    const WindowHandle bChild = desk.CreateChildWindow(b, WindowWith("b1", {0, 0, 5, 5}));
    EXPECT_EQ(desk.ForegroundWindow(), b);

    EXPECT_TRUE(desk.SetForegroundWindow(a));
    EXPECT_EQ(desk.ForegroundWindow(), a);
    // SetForegroundWindow also raises the window to the top of the z-order.
    EXPECT_EQ(desk.TopLevelWindows().front(), a);
    EXPECT_TRUE(desk.SetForegroundWindow(bChild));  // stands for its top-level window
    EXPECT_EQ(desk.ForegroundWindow(), b);
    // An unknown handle is refused.
    EXPECT_FALSE(desk.SetForegroundWindow(987654));

    desk.MinimizeWindow(b);
    // Minimising the foreground window hands the foreground to a, the remaining visible top-level
    // window. Restoring b takes it back.
    EXPECT_EQ(desk.ForegroundWindow(), a);
    desk.RestoreWindow(b);
    EXPECT_EQ(desk.ForegroundWindow(), b);
    desk.ShowWindow(b, false);
    EXPECT_EQ(desk.ForegroundWindow(), a);
    desk.DestroyWindow(a);
    // With a destroyed and b hidden, only the hidden window is left, and it cannot be foreground.
    EXPECT_EQ(desk.ForegroundWindow(), kNoWindow);
}

// ---------------------------------------------------------------- composition

TEST_F(SimDesktopTest, UpperWindowsCoverLowerOnesAndChildrenAreClippedToTheirParent) {
    // Lower covers (10, 10) - (60, 60) in red and upper covers (40, 40) - (90, 90) in green,
    // overlapping on (40, 40) - (60, 60).
    const WindowHandle lower =
        desk.CreateTopLevelWindow(WindowWith("Lower", {10, 10, 60, 60}, kRed));
    const WindowHandle upper =
        desk.CreateTopLevelWindow(WindowWith("Upper", {40, 40, 90, 90}, kGreen));
    // A child that sticks out of its parent on the right.
    desk.CreateChildWindow(upper, WindowWith("child", {40, 0, 80, 10}, kBlue));
    // The hidden window would cover every case point in blue; no blue outside the child proves
    // hidden windows are not drawn.
    const WindowHandle hidden =
        desk.CreateTopLevelWindow(WindowWith("Hidden", {0, 0, 200, 200}, kBlue));
    desk.ShowWindow(hidden, false);

    struct Case {
        Point point;
        Colour expected;
    };
    // The child is at (80, 40) - (120, 50) on screen but is clipped to upper's right edge at 90.
    // So (89, 49) is blue and (90, 45) is desktop. (59, 39) is above upper's top edge and stays
    // red. (80, 50) is below the child's exclusive bottom edge and stays green.
    const Case cases[] = {
        {{9, 9}, kDesk},    {{10, 10}, kRed},   {{59, 39}, kRed},  {{45, 45}, kGreen},
        {{59, 59}, kGreen}, {{60, 60}, kGreen}, {{80, 40}, kBlue}, {{89, 49}, kBlue},
        {{90, 45}, kDesk},  // the child's part outside its parent is not drawn
        {{80, 50}, kGreen},
    };
    // Composition covers the whole primary monitor, 1280 x 1024.
    RgbImage screen = desk.ComposeScreen();
    ASSERT_EQ(screen.Width(), 1280);
    ASSERT_EQ(screen.Height(), 1024);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(screen.At(c.point.x, c.point.y), c.expected);
    }
    desk.BringToTop(lower);
    screen = desk.ComposeScreen();
    // After BringToTop(lower) the overlap shows red, but (80, 40) lies outside lower and still
    // shows upper's child.
    EXPECT_EQ(screen.At(45, 45), kRed);
    EXPECT_EQ(screen.At(80, 40), kBlue);
    desk.MinimizeWindow(lower);
    // A minimised window is not drawn, so the desktop shows through.
    EXPECT_EQ(desk.ComposeScreen().At(15, 15), kDesk);
}

TEST_F(SimDesktopTest, PaintersDrawInWindowCoordinatesAndRunOnlyWhenNeeded) {
    int paints = 0;
    WindowSpec windowSpec = WindowWith("Painted", {100, 200, 110, 205});
    // The painter uses window coordinates, so canvas (0, 0) lands on screen (100, 200).
    windowSpec.painter = [&](Canvas& canvas) {
        ++paints;
        canvas.SetPixel(0, 0, kRed);
        canvas.SetPixel(canvas.Width() - 1, canvas.Height() - 1, kBlue);
        // FillRect takes x, y, width, height: columns 2 to 4 and rows 1 to 2, which is screen
        // (102, 201) - (104, 202).
        canvas.FillRect(2, 1, 3, 2, kGreen);
        canvas.SetPixel(-1, 0, kBlue);  // outside: ignored
    };
    const WindowHandle w = desk.CreateTopLevelWindow(windowSpec);
    RgbImage screen = desk.ComposeScreen();
    EXPECT_EQ(screen.At(100, 200), kRed);
    EXPECT_EQ(screen.At(109, 204), kBlue);
    EXPECT_EQ(screen.At(102, 201), kGreen);
    EXPECT_EQ(screen.At(104, 202), kGreen);
    // Column 5 lies just past the filled rectangle and shows the grey background.
    EXPECT_EQ(screen.At(105, 202), kGrey);
    EXPECT_EQ(screen.At(99, 200), kDesk);
    EXPECT_EQ(paints, 1);

    // Composing again without changes reuses the stored pixels and does not paint.
    desk.ComposeScreen();
    // A move that keeps the 10 x 5 size keeps the painted pixels, which now show at the new place.
    desk.MoveWindow(w, WindowRect{0, 0, 10, 5});  // same size: no repaint
    EXPECT_EQ(desk.ComposeScreen().At(0, 0), kRed);
    EXPECT_EQ(paints, 1);
    // Invalidate marks the window for one repaint on the next composition.
    desk.Invalidate(w);
    desk.ComposeScreen();
    EXPECT_EQ(paints, 2);
    desk.SetWindowRect(w, WindowRect{0, 0, 20, 8});  // resize: repaint at the new size
    screen = desk.ComposeScreen();
    EXPECT_EQ(paints, 3);
    EXPECT_EQ(screen.At(19, 7), kBlue);
    // WindowPixels returns the window's own image at its current size, independent of the screen.
    EXPECT_EQ(desk.WindowPixels(w).Width(), 20);
}

TEST_F(SimDesktopTest, EveryPaintStartsFromTheBackground) {
    int paints = 0;
    WindowSpec windowSpec = WindowWith("Painted", {10, 10, 30, 20});
    windowSpec.painter = [&](Canvas& canvas) {
        ++paints;
        // Every paint must see the plain background, even where the previous paint drew red or
        // blue. These checks fail if a paint starts from the last result.
        EXPECT_EQ(canvas.GetPixel(3, 4), kGrey) << "paint " << paints;
        EXPECT_EQ(canvas.GetPixel(canvas.Width() - 1, canvas.Height() - 1), kGrey)
            << "paint " << paints;
        if (paints % 2 == 1) {
            canvas.SetPixel(3, 4, kRed);
            // This fill reaches the window's bottom-right pixel (19, 9) on the 20 x 10 window but
            // lies outside an 8 x 6 one.
            canvas.FillRect(15, 5, 5, 5, kBlue);
        }
    };
    const WindowHandle w = desk.CreateTopLevelWindow(windowSpec);
    for (int paint = 1; paint <= 4; ++paint) {
        SCOPED_TRACE(paint);
        desk.Invalidate(w);
        // The composed area is exactly the window, so area coordinates equal window coordinates.
        const RgbImage area = desk.ComposeArea(10, 10, 20, 10);
        ASSERT_EQ(paints, paint);
        const bool drawn = paint % 2 == 1;
        EXPECT_EQ(area.At(3, 4), drawn ? kRed : kGrey);
        EXPECT_EQ(area.At(19, 9), drawn ? kBlue : kGrey);
        EXPECT_EQ(area.At(2, 4), kGrey);
    }
    // A new size after paints at the old one: the whole window is painted afresh.
    desk.SetWindowSize(w, 8, 6);
    RgbImage expected(8, 6, kGrey);
    expected.Set(3, 4, kRed);
    EXPECT_EQ(desk.WindowPixels(w), expected);
    // The sixth paint is even and draws nothing, so the grown window is background throughout.
    // That gives six paints in all.
    desk.SetWindowSize(w, 20, 10);
    const RgbImage large = desk.WindowPixels(w);
    EXPECT_EQ(large.At(3, 4), kGrey);
    EXPECT_EQ(large.At(19, 9), kGrey);
    EXPECT_EQ(paints, 6);
}

// A background with a byte above blue is kept as given in the window's own pixels, as a fresh
// RgbImage keeps its fill, and drawn without that byte, as RgbImage::Set stores colours.
TEST_F(SimDesktopTest, ABackgroundKeepsItsValueInTheWindowAndLosesTheHighByteOnTheScreen) {
    // The byte above blue is set, so a check can tell whether a colour was stored as given or with
    // only its three channels.
    static constexpr Colour kMarked = 0x02000000 | kBlue;
    WindowSpec windowSpec = WindowWith("Marked", {0, 0, 4, 3}, kMarked);
    windowSpec.painter = [](Canvas& canvas) {
        // The canvas starts from the background exactly as given, high byte included.
        EXPECT_EQ(canvas.GetPixel(0, 0), kMarked);
        // SetPixel stores only the three channels, so the window later holds plain red here.
        canvas.SetPixel(1, 1, 0x03000000 | kRed);
    };
    const WindowHandle w = desk.CreateTopLevelWindow(windowSpec);
    RgbImage expected(4, 3, kMarked);
    expected.Set(1, 1, kRed);
    EXPECT_EQ(desk.WindowPixels(w), expected);
    const RgbImage screen = desk.ComposeArea(0, 0, 5, 3);
    // The screen keeps only the channels, so the marked background appears as plain blue.
    EXPECT_EQ(screen.At(0, 0), kBlue);
    EXPECT_EQ(screen.At(1, 1), kRed);
    // The composed area is one column wider than the window, so (4, 0) shows the desktop.
    EXPECT_EQ(screen.At(4, 0), kDesk);
}

TEST_F(SimDesktopTest, APainterThatResizesItsWindowLeavesBlackWhereItsPaintDoesNotReach) {
    int paints = 0;
    WindowHandle w = kNoWindow;
    WindowSpec windowSpec = WindowWith("Growing", {10, 10, 20, 15}, kRed);
    windowSpec.painter = [&](Canvas& canvas) {
        ++paints;
        // The first paint resizes its own window to 20 x 10 but keeps drawing on the 10 x 5 canvas
        // it was given.
        if (paints == 1) desk.SetWindowSize(w, 20, 10);  // the paint keeps its 10 x 5 canvas
        EXPECT_EQ(canvas.Width(), paints == 1 ? 10 : 20);
    };
    w = desk.CreateTopLevelWindow(windowSpec);
    const RgbImage first = desk.ComposeArea(0, 0, 40, 30);
    EXPECT_EQ(paints, 1);
    // Only the 10 x 5 that the first paint covered holds the red background. The rest of the 20 x
    // 10 window, such as (20, 10), (29, 19) and row 15, composes as black.
    EXPECT_EQ(first.At(10, 10), kRed);
    EXPECT_EQ(first.At(19, 14), kRed);
    EXPECT_EQ(first.At(20, 10), Rgb(0, 0, 0));
    EXPECT_EQ(first.At(29, 19), Rgb(0, 0, 0));
    EXPECT_EQ(first.At(10, 15), Rgb(0, 0, 0));
    // (30, 10) lies right of the grown window, so the desktop shows.
    EXPECT_EQ(first.At(30, 10), kDesk);
    const RgbImage second = desk.ComposeArea(0, 0, 40, 30);
    // The size changed during the first paint, so the next composition paints again, now on a 20 x
    // 10 canvas filled with red.
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(second.At(29, 19), kRed);
}

TEST_F(SimDesktopTest, CanvasDrawsPicturesAndDibRowsClipped) {
    RgbImage picture(3, 2, kRed);
    picture.Set(2, 1, kBlue);
    // A 2 x 2 block of 24-bit rows, bottom-up, stride 8: bottom row green, top row grey.
    std::uint8_t rows[16] = {};
    SetDibColourAt(rows, 0, 24, kGreen);
    SetDibColourAt(rows, 1, 24, kGreen);
    SetDibColourAt(rows + 8, 0, 24, kGrey);
    SetDibColourAt(rows + 8, 1, 24, kBlue);
    WindowSpec windowSpec = WindowWith("Canvas", {0, 0, 6, 6}, kDesk);
    windowSpec.painter = [&](Canvas& canvas) {
        // Clear overwrites the kDesk background, so any pixel left untouched below shows (1, 2,
        // 3).
        canvas.Clear(Rgb(1, 2, 3));
        // Picture (0, 0) and (1, 1) land on (4, 4) and (5, 5). The blue (2, 1) would land on (6,
        // 5), outside the 6 x 6 canvas, and is dropped.
        canvas.DrawImage(4, 4, picture);  // partly outside
        // Bottom-up: stored row 0 (green) becomes canvas row 1, and stored row 1 (grey, blue)
        // becomes row 0.
        canvas.DrawBgr24(0, 0, 2, 2, rows, 8, true);
        // Top-down at x = -1: stored row 0 goes to row 3 and row 1 to row 4. Each stored pixel 1
        // lands on x = 0, and pixel 0 falls off the left edge.
        canvas.DrawBgr24(-1, 3, 2, 2, rows, 8, false);
    };
    const RgbImage pixels = desk.WindowPixels(desk.CreateTopLevelWindow(windowSpec));
    EXPECT_EQ(pixels.At(4, 4), kRed);
    EXPECT_EQ(pixels.At(5, 5), kRed);
    EXPECT_EQ(pixels.At(3, 3), Rgb(1, 2, 3));
    EXPECT_EQ(pixels.At(0, 0), kGrey);
    EXPECT_EQ(pixels.At(1, 0), kBlue);
    EXPECT_EQ(pixels.At(0, 1), kGreen);
    EXPECT_EQ(pixels.At(0, 3), kGreen);  // top-down: first stored row on top, shifted left
    EXPECT_EQ(pixels.At(0, 4), kBlue);
}

TEST_F(SimDesktopTest, ComposedAreaOutsideTheScreenIsBlack) {
    desk.CreateTopLevelWindow(WindowWith("Edge", {-20, -20, 10, 10}, kRed));
    // Area (0, 0) is screen (-5, -5). Although the red window covers it, it is off the monitor and
    // composes as black.
    const RgbImage area = desk.ComposeArea(-5, -5, 20, 20);
    EXPECT_EQ(area.At(0, 0), Rgb(0, 0, 0));   // (-5, -5): off the screen
    EXPECT_EQ(area.At(5, 5), kRed);           // (0, 0)
    // (10, 10) is outside the window's exclusive right and bottom edges, so the desktop shows.
    EXPECT_EQ(area.At(15, 15), kDesk);        // (10, 10)
    EXPECT_EQ(area.At(4, 10), Rgb(0, 0, 0));  // (-1, 5)
    EXPECT_TRUE(desk.ComposeArea(0, 0, 0, 10).Empty());
    // A 2^20 x 2^20 area returns empty without building an image.
    EXPECT_TRUE(desk.ComposeArea(0, 0, 1 << 20, 1 << 20).Empty());  // refused, not allocated
}

// A see-through overlay over a window: the user sees it, but the mouse reaches the window
// beneath and a capture copies the window beneath.
TEST_F(SimDesktopTest, AClickThroughOverlayIsSeenButNeitherClickedNorCaptured) {
    // Both the overlay and the plain window lack input handlers, so every event recorded here went
    // to the game window.
    std::vector<InputEvent> received;
    WindowSpec gameSpec = WindowWith("Game", {100, 100, 300, 300}, kGreen);
    gameSpec.onInput = [&received](const InputEvent& e) { received.push_back(e); };
    const WindowHandle game = desk.CreateTopLevelWindow(gameSpec);
    WindowSpec overlaySpec = WindowWith("Overlay", {0, 0, 1280, 1024}, kRed);
    overlaySpec.alwaysOnTop = true;
    overlaySpec.clickThrough = true;
    const WindowHandle overlay = desk.CreateTopLevelWindow(overlaySpec);
    const WindowHandle plain = desk.CreateTopLevelWindow(WindowWith("Plain", {0, 0, 50, 50}));

    EXPECT_TRUE(desk.IsClickThrough(overlay));
    EXPECT_FALSE(desk.IsClickThrough(game));
    EXPECT_FALSE(desk.IsClickThrough(plain));
    EXPECT_EQ(desk.TopLevelWindows().front(), overlay);
    // Hit testing skips the click-through overlay, so (150, 150) finds the game beneath it and
    // (10, 10) finds Plain.
    EXPECT_EQ(desk.WindowFromPoint({150, 150}), game);
    EXPECT_EQ(desk.WindowFromPoint({10, 10}), plain);
    EXPECT_EQ(desk.WindowFromPoint({600, 600}), desk.DesktopWindow());
    desk.SetCursorPos({150, 150});
    // Down and up flags in one call give two events. With the move from SetCursorPos first, the
    // game receives three, and the press is the second.
    desk.SendMouseInput(0, 0, mouse::kLeftDown | mouse::kLeftUp);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[1].kind, InputKind::kButtonDown);

    // Composition draws the click-through overlay, so the user sees red over the game.
    EXPECT_EQ(desk.ComposeArea(150, 150, 1, 1).At(0, 0), kRed);
    bool copied = false;
    const std::optional<RgbImage> shot =
        desk.BitmapPixels(desk.CaptureScreen(90, 90, 20, 20, copied));
    EXPECT_TRUE(copied);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->At(15, 15), kGreen);
    EXPECT_EQ(shot->At(5, 5), kDesk);
}

class SimDesktopFiles : public SimDesktopTest {
protected:
    void TearDown() override { std::filesystem::remove(path_); }
    // The fixture object's address gives each test its own file name in the temporary directory;
    // TearDown deletes it.
    std::string path_ =
        (std::filesystem::temp_directory_path() /
         ("zentrel_sim_shot_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".bmp"))
            .string();
};

TEST_F(SimDesktopFiles, ScreenshotFileHoldsTheComposedScreen) {
    desk.CreateTopLevelWindow(WindowWith("Shot", {10, 10, 50, 50}, kRed));
    // The saved BMP, read back, must equal the screen composed from the same windows.
    ASSERT_TRUE(desk.SaveScreenshot(path_));
    const std::optional<RgbImage> read = ReadBmpFile(path_);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, desk.ComposeScreen());
}

// ---------------------------------------------------------------- bitmaps

TEST_F(SimDesktopTest, CaptureIsA32BitCopyOfTheScreenAtTheGivenPlace) {
    WindowSpec windowSpec = WindowWith("Game", {100, 50, 948, 650});
    windowSpec.painter = [](Canvas& canvas) {
        for (std::int32_t y = 0; y < canvas.Height(); ++y) {
            for (std::int32_t x = 0; x < canvas.Width(); ++x) {
                // Each pixel records its own x and y, each reduced modulo 256 by the cast, so any
                // captured pixel shows where it came from.
                canvas.SetPixel(x, y,
                                Rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7));
            }
        }
    };
    desk.CreateTopLevelWindow(windowSpec);
    bool copied = false;
    // One column and row more than the window, as a window snapshot takes it.
    const Bitmap shot = desk.CaptureScreen(100, 50, 849, 601, copied);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(copied);
    const std::optional<BitmapInfo> info = desk.DescribeBitmap(shot);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->width, 849);
    EXPECT_EQ(info->height, 601);
    EXPECT_EQ(info->bitsPerPixel, 32);
    const std::optional<RgbImage> pixels = desk.BitmapPixels(shot);
    ASSERT_TRUE(pixels.has_value());
    // Window (0, 0) carries x = 0, y = 0 and blue 7.
    EXPECT_EQ(pixels->At(0, 0), Rgb(0, 0, 7));
    EXPECT_EQ(pixels->At(200, 100), Rgb(200, 100, 7));
    // Capture column 848 is screen x 948, just right of the window.
    EXPECT_EQ(pixels->At(848, 0), kDesk);  // the column right of the window
    // The raw block stores blue, green, red, 0 with the bottom row first; the bottom row is the
    // screen row below the window.
    const DibBlock* block = desk.FindBitmapBlock(shot);
    ASSERT_NE(block, nullptr);
    // Row 0 of the block is the bottom capture row, screen row 650, which lies below the window.
    const std::uint8_t* bottomRow = block->bits.data();
    EXPECT_EQ(bottomRow[0], BlueOf(kDesk));
    EXPECT_EQ(bottomRow[1], GreenOf(kDesk));
    EXPECT_EQ(bottomRow[2], RedOf(kDesk));
    // The next stored row is capture row 599, the window's last row. Its pixel 3 is blue 7, green
    // 599 mod 256 = 87, red 3, and a zero fourth byte.
    const std::uint8_t* rowAbove = bottomRow + block->Stride();
    EXPECT_EQ(rowAbove[4 * 3 + 0], 7);
    EXPECT_EQ(rowAbove[4 * 3 + 1], static_cast<std::uint8_t>(599));
    EXPECT_EQ(rowAbove[4 * 3 + 2], 3);
    EXPECT_EQ(rowAbove[4 * 3 + 3], 0);
}

TEST_F(SimDesktopTest, CaptureOutsideTheScreen) {
    struct Case {
        const char* what;
        std::int32_t left, top, width, height;
        bool handedOut;
        bool copied;
    };
    // Any positive size yields a bitmap; copied tells whether any of it was on the screen. At
    // 2147483600 the right edge exceeds the int32 range, and the capture counts as wholly outside.
    // A zero or negative size yields no bitmap at all.
    const Case cases[] = {
        {"inside", 0, 0, 10, 10, true, true},
        {"partly outside", 1275, 1020, 10, 10, true, true},
        {"wholly outside", 1280, 0, 10, 10, true, false},
        {"wholly left", -10, 0, 10, 10, true, false},
        {"overflowing coordinates", 2147483600, 0, 100, 100, true, false},
        {"zero width", 0, 0, 0, 10, false, false},
        {"negative height", 0, 0, 10, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting copied at the opposite of the expected value proves CaptureScreen sets it in
        // every case.
        bool copied = !c.copied;
        const Bitmap shot = desk.CaptureScreen(c.left, c.top, c.width, c.height, copied);
        EXPECT_EQ(static_cast<bool>(shot), c.handedOut);
        EXPECT_EQ(copied, c.copied);
    }
    bool copied = false;
    const Bitmap edge = desk.CaptureScreen(1275, 1020, 10, 10, copied);
    const std::optional<RgbImage> pixels = desk.BitmapPixels(edge);
    ASSERT_TRUE(pixels.has_value());
    // From (1275, 1020) only 5 columns and 4 rows lie on the screen. (4, 3) is the last pixel on
    // it, and (5, 3) and (4, 4) are black.
    EXPECT_EQ(pixels->At(4, 3), kDesk);
    EXPECT_EQ(pixels->At(5, 3), Rgb(0, 0, 0));
    EXPECT_EQ(pixels->At(4, 4), Rgb(0, 0, 0));

    // With capture failing, a bitmap is still handed out but copied reports false.
    desk.SetCaptureFails(true);
    const Bitmap failed = desk.CaptureScreen(0, 0, 4, 4, copied);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(copied);
}

TEST_F(SimDesktopTest, CaptureSeesWhatCoversTheWindow) {
    const WindowHandle game =
        desk.CreateTopLevelWindow(WindowWith("Game", {0, 0, 100, 100}, kGreen));
    desk.CreateTopLevelWindow(WindowWith("Cover", {50, 50, 150, 150}, kRed));
    bool copied = false;
    const std::optional<RgbImage> before =
        desk.BitmapPixels(desk.CaptureScreen(0, 0, 100, 100, copied));
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(before->At(10, 10), kGreen);
    // The capture copies the screen, so the red cover shows over the game's area.
    EXPECT_EQ(before->At(60, 60), kRed);
    // Making the game foreground raises it above the cover, and the next capture shows green
    // there.
    desk.SetForegroundWindow(game);
    const std::optional<RgbImage> after =
        desk.BitmapPixels(desk.CaptureScreen(0, 0, 100, 100, copied));
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->At(60, 60), kGreen);
}

// Captures come one after another in the storage of deleted ones; each is still whole: the size
// asked for, every pixel from the screen as it is now, and all zero when nothing was copied.
TEST_F(SimDesktopTest, CapturesAfterDeletedBitmapsHoldOnlyTheirOwnPixels) {
    const WindowHandle game =
        desk.CreateTopLevelWindow(WindowWith("Game", {0, 0, 200, 100}, kGreen));
    bool copied = false;
    {
        // Both 300 x 150 captures are freed at the end of this block, leaving their storage for
        // the later, smaller capture.
        const Bitmap big = desk.CaptureScreen(0, 0, 300, 150, copied);
        ASSERT_TRUE(copied);
        const Bitmap other = desk.CaptureScreen(0, 0, 300, 150, copied);
        ASSERT_TRUE(copied);
    }
    // Shrinking the game to 50 x 20 means little of the earlier screen's green remains.
    desk.SetWindowRect(game, WindowRect{0, 0, 50, 20});
    const Bitmap small = desk.CaptureScreen(40, 10, 21, 13, copied);
    ASSERT_TRUE(copied);
    const DibBlock* block = desk.FindBitmapBlock(small);
    ASSERT_NE(block, nullptr);
    // 21 pixels of 4 bytes is 84 bytes, already a multiple of 4, so the block holds exactly 21 x
    // 13 x 4 bytes with no extra rows.
    EXPECT_EQ(block->bits.size(), std::size_t{21} * 13 * 4);
    const std::optional<RgbImage> pixels = desk.BitmapPixels(small);
    ASSERT_TRUE(pixels.has_value());
    for (std::int32_t y = 0; y < 13; ++y) {
        for (std::int32_t x = 0; x < 21; ++x) {
            // The capture starts at (40, 10), so only x < 10 and y < 10 still fall on the 50 x 20
            // game.
            const bool onGame = 40 + x < 50 && 10 + y < 20;
            ASSERT_EQ(pixels->At(x, y), onGame ? kGreen : kDesk) << x << "," << y;
        }
    }
    // Bytes 3, 7, 11 and so on are each pixel's fourth byte, which must be 0 rather than left over
    // from the freed captures.
    for (std::size_t i = 3; i < block->bits.size(); i += 4) ASSERT_EQ(block->bits[i], 0) << i;

    // Reset frees a full-size capture, so a later bitmap of the same size can take over its
    // pixels.
    Bitmap overwritten = desk.CaptureScreen(0, 0, 300, 150, copied);
    overwritten.Reset();
    desk.SetCaptureFails(true);
    const Bitmap failed = desk.CaptureScreen(0, 0, 300, 150, copied);
    EXPECT_FALSE(copied);
    block = desk.FindBitmapBlock(failed);
    ASSERT_NE(block, nullptr);
    // A failed capture must be all zero, not the pixels of the capture freed just before.
    EXPECT_EQ(block->bits, std::vector<std::uint8_t>(std::size_t{300} * 150 * 4, 0));
}

// A palette bitmap of the given depth: index (x + 2y) mod entries, entry i = (10i, 255 - i, 3i).
Bitmap PaletteBitmap(SimDesktop& desk, std::int32_t width, std::int32_t height, std::uint16_t bpp) {
    // 2, 16 or 256 entries for 1, 4 or 8 bits per pixel.
    const std::uint32_t entries = 1u << bpp;
    std::vector<RgbQuad> palette(entries);
    for (std::uint32_t i = 0; i < entries; ++i) {
        // The byte casts wrap for larger indices; with 256 entries, 10 * 26 = 260 becomes 4.
        palette[i] = RgbQuad{static_cast<std::uint8_t>(3 * i), static_cast<std::uint8_t>(255 - i),
                             static_cast<std::uint8_t>(10 * i), 0};
    }
    DibHeader header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = bpp;
    header.biClrUsed = entries;
    // DibRowStride gives the padded length of one row at this width and depth.
    const std::size_t stride = DibRowStride(width, bpp);
    std::vector<std::uint8_t> bits(stride * static_cast<std::size_t>(height), 0);
    for (std::int32_t y = 0; y < height; ++y) {
        // A positive biHeight means bottom-up rows, so picture row y is stored at row height - 1 -
        // y.
        std::uint8_t* row = bits.data() + stride * static_cast<std::size_t>(height - 1 - y);
        for (std::int32_t x = 0; x < width; ++x) {
            // (x + 2y) mod entries gives neighbouring pixels and rows different indices, so a
            // shift or mirror in a conversion shows up.
            SetDibIndexAt(row, x, bpp, static_cast<std::uint8_t>((x + 2 * y) % entries));
        }
    }
    // biSizeImage is the full padded size, stride times height.
    header.biSizeImage = static_cast<std::uint32_t>(bits.size());
    return desk.CreateDibBitmap(header, palette.data(), bits.data());
}

// Pixel (x, y) gets red 20x, green 30y and blue x + y, each as a byte, so every position in these
// small pictures has its own colour.
RgbImage Pattern(std::int32_t width, std::int32_t height) {
    RgbImage image(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            image.Set(x, y,
                      Rgb(static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30),
                          static_cast<std::uint8_t>(x + y)));
        }
    }
    return image;
}

// Depths up to 8 get a palette bitmap; 24 and 32 get MakeBitmap of the pattern at that depth.
Bitmap SourceBitmap(SimDesktop& desk, std::uint16_t bpp, std::int32_t width, std::int32_t height) {
    return bpp <= 8 ? PaletteBitmap(desk, width, height, bpp)
                    : desk.MakeBitmap(Pattern(width, height), bpp);
}

TEST_F(SimDesktopTest, ReadBitmapBitsConvertsAsTheScreenContextDoes) {
    struct Case {
        std::uint16_t from;
        std::uint16_t to;
        bool converts;
    };
    // Every source converts to 24 or 32 bits. A palette depth converts only from the same depth in
    // these cases, and 16 bits is refused.
    const Case cases[] = {
        {1, 24, true},  {4, 24, true}, {8, 24, true},  {24, 24, true},
        {32, 24, true}, {8, 32, true}, {24, 32, true}, {1, 1, true},
        {4, 4, true},   {8, 8, true},  {32, 32, true}, {24, 8, false},
        {32, 8, false}, {8, 4, false}, {4, 8, false},  {24, 16, false},
    };
    constexpr std::int32_t kWidth = 7;  // odd, so every depth pads its rows
    constexpr std::int32_t kHeight = 3;
    for (const Case& c : cases) {
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.from << " -> " << c.to << (topDown ? " top-down" : ""));
            const Bitmap source = SourceBitmap(desk, c.from, kWidth, kHeight);
            ASSERT_TRUE(source);
            // The colours the source bitmap holds, which every converted row must reproduce.
            const RgbImage expected = *desk.BitmapPixels(source);
            DibHeader header;
            header.biWidth = kWidth;
            header.biHeight = topDown ? -kHeight : kHeight;
            header.biBitCount = c.to;
            // Palette destinations get a palette of 2^to entries; deeper ones use none.
            header.biClrUsed = c.to <= 8 ? 1u << c.to : 0;
            // A 16-bit request fails before writing, so the buffer is sized as for 24 bits just to
            // be large enough.
            const std::size_t stride = DibRowStride(kWidth, c.to == 16 ? 24 : c.to);
            // Filling with 0xCD shows any byte the conversion leaves unwritten.
            std::vector<std::uint8_t> bits(stride * kHeight, 0xCD);
            // Every entry starts as {1, 1, 1, 1}, so a palette destination only decodes correctly
            // if ReadBitmapBits writes its palette.
            std::vector<RgbQuad> palette(256, RgbQuad{1, 1, 1, 1});
            ASSERT_EQ(desk.ReadBitmapBits(source, header, palette.data(), bits.data()), c.converts);
            if (!c.converts) continue;
            for (std::int32_t y = 0; y < kHeight; ++y) {
                // A negative height asks for top-down rows, so picture row y is stored at row y;
                // otherwise at kHeight - 1 - y.
                const std::int32_t stored = topDown ? y : kHeight - 1 - y;
                const std::uint8_t* row = bits.data() + stride * static_cast<std::size_t>(stored);
                for (std::int32_t x = 0; x < kWidth; ++x) {
                    ASSERT_EQ(DibColourAt(row, x, c.to, palette), expected.At(x, y))
                        << x << "," << y;
                }
            }
            if (c.to == 32) {
                EXPECT_EQ(bits[3], 0);  // the fourth byte of a pixel
            }
        }
    }
}

TEST_F(SimDesktopTest, ReadBitmapBitsZeroesTheRowPadding) {
    constexpr std::int32_t kWidth = 5;
    constexpr std::int32_t kHeight = 3;
    for (std::uint16_t from :
         {std::uint16_t{4}, std::uint16_t{8}, std::uint16_t{24}, std::uint16_t{32}}) {
        SCOPED_TRACE(from);
        const Bitmap source = SourceBitmap(desk, from, kWidth, kHeight);
        const RgbImage expected = *desk.BitmapPixels(source);
        DibHeader header;
        header.biWidth = kWidth;
        header.biHeight = kHeight;
        header.biBitCount = 24;
        const std::size_t stride = DibRowStride(kWidth, 24);
        // 5 pixels of 3 bytes are 15 bytes, padded to 16, so byte 15 of each row is padding.
        ASSERT_EQ(stride, 16u);
        std::vector<std::uint8_t> bits(stride * kHeight, 0xCD);
        // A 24-bit destination needs no palette, so null is accepted.
        ASSERT_TRUE(desk.ReadBitmapBits(source, header, nullptr, bits.data()));
        for (std::int32_t stored = 0; stored < kHeight; ++stored) {
            const std::uint8_t* row = bits.data() + stride * static_cast<std::size_t>(stored);
            // The padding byte must become 0, not keep its 0xCD fill.
            EXPECT_EQ(row[15], 0) << stored;
            for (std::int32_t x = 0; x < kWidth; ++x) {
                EXPECT_EQ(DibColourAt(row, x, 24, {}), expected.At(x, kHeight - 1 - stored))
                    << x << "," << stored;
            }
        }
    }
}

TEST_F(SimDesktopTest, ReadBitmapBitsRefusesWhatItCannotTransfer) {
    const Bitmap source = desk.MakeBitmap(Pattern(4, 4), 24);
    // 64 bytes per row for 4 rows is larger than any request here needs, so size is never the
    // reason for a refusal.
    std::vector<std::uint8_t> bits(64 * 4);
    DibHeader header;
    header.biWidth = 4;
    header.biHeight = 4;
    header.biBitCount = 24;
    EXPECT_TRUE(desk.ReadBitmapBits(source, header, nullptr, bits.data()));
    DibHeader wider = header;
    wider.biWidth = 5;
    // The requested width must equal the bitmap's own; 5 against 4 is refused.
    EXPECT_FALSE(desk.ReadBitmapBits(source, wider, nullptr, bits.data()));
    DibHeader compressed = header;
    // Any nonzero compression is refused.
    compressed.biCompression = 1;
    EXPECT_FALSE(desk.ReadBitmapBits(source, compressed, nullptr, bits.data()));
    EXPECT_FALSE(desk.ReadBitmapBits(source, header, nullptr, nullptr));
    EXPECT_FALSE(desk.ReadBitmapBits(Bitmap(), header, nullptr, bits.data()));
    SimDesktop other;
    // A handle from one SimDesktop is unknown to another, so the read fails.
    EXPECT_FALSE(other.ReadBitmapBits(source, header, nullptr, bits.data()));  // foreign handle
}

TEST_F(SimDesktopTest, CreateDibBitmapReadsBothRowOrders) {
    const RgbImage pattern = Pattern(5, 4);
    const std::size_t stride = DibRowStride(5, 24);
    std::vector<std::uint8_t> bottomUp(stride * 4, 0);
    std::vector<std::uint8_t> topDown(stride * 4, 0);
    for (std::int32_t y = 0; y < 4; ++y) {
        for (std::int32_t x = 0; x < 5; ++x) {
            // The same pattern is stored both ways: bottom-up puts picture row y at stored row 3 -
            // y, top-down at row y.
            SetDibColourAt(bottomUp.data() + stride * static_cast<std::size_t>(3 - y), x, 24,
                           pattern.At(x, y));
            SetDibColourAt(topDown.data() + stride * static_cast<std::size_t>(y), x, 24,
                           pattern.At(x, y));
        }
    }
    DibHeader header;
    header.biWidth = 5;
    header.biHeight = 4;
    header.biBitCount = 24;
    header.biSizeImage = static_cast<std::uint32_t>(bottomUp.size());
    EXPECT_EQ(desk.BitmapPixels(desk.CreateDibBitmap(header, nullptr, bottomUp.data())), pattern);
    // A negative height reads the rows top-down.
    header.biHeight = -4;
    const Bitmap fromTopDown = desk.CreateDibBitmap(header, nullptr, topDown.data());
    EXPECT_EQ(desk.BitmapPixels(fromTopDown), pattern);
    // The bitmap reports the height as positive even when created from top-down rows.
    EXPECT_EQ(desk.DescribeBitmap(fromTopDown)->height, 4);

    DibHeader bad = header;
    // 16 bits per pixel is refused.
    bad.biBitCount = 16;
    EXPECT_FALSE(desk.CreateDibBitmap(bad, nullptr, nullptr));
    bad = header;
    // A zero width is refused.
    bad.biWidth = 0;
    EXPECT_FALSE(desk.CreateDibBitmap(bad, nullptr, nullptr));
    bad = header;
    bad.biWidth = 1 << 20;
    bad.biHeight = 1 << 20;  // more pixels than the desktop makes
    // 2^20 x 2^20 pixels is refused.
    EXPECT_FALSE(desk.CreateDibBitmap(bad, nullptr, nullptr));
}

TEST_F(SimDesktopTest, CopyBitmapAreaKeepsTheFormatAndCutsTheArea) {
    for (std::uint16_t bpp : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(bpp);
        const Bitmap source = SourceBitmap(desk, bpp, 13, 9);
        const RgbImage whole = *desk.BitmapPixels(source);
        // Cutting 5 x 4 from (3, 2) keeps the source depth, palette depths included.
        const Bitmap cut = desk.CopyBitmapArea(source, 3, 2, 5, 4);
        ASSERT_TRUE(cut);
        EXPECT_EQ(desk.DescribeBitmap(cut)->bitsPerPixel, bpp);
        EXPECT_EQ(desk.DescribeBitmap(cut)->width, 5);
        EXPECT_EQ(desk.DescribeBitmap(cut)->height, 4);
        const RgbImage pixels = *desk.BitmapPixels(cut);
        for (std::int32_t y = 0; y < 4; ++y) {
            for (std::int32_t x = 0; x < 5; ++x) {
                ASSERT_EQ(pixels.At(x, y), whole.At(x + 3, y + 2)) << x << "," << y;
            }
        }
        // Partly outside the source: the inside part is copied.
        const Bitmap edge = desk.CopyBitmapArea(source, 10, 7, 6, 6);
        ASSERT_TRUE(edge);
        EXPECT_EQ(desk.BitmapPixels(edge)->At(2, 1), whole.At(12, 8));
    }
    // An empty source bitmap yields no copy.
    EXPECT_FALSE(desk.CopyBitmapArea(Bitmap(), 0, 0, 1, 1));
    const Bitmap source = desk.MakeBitmap(Pattern(2, 2));
    // A zero width yields no copy.
    EXPECT_FALSE(desk.CopyBitmapArea(source, 0, 0, 0, 1));
}

TEST_F(SimDesktopTest, ResourcesComeFromRegistrationOrTheLoaderInTheScreenFormat) {
    const RgbImage registered = Pattern(6, 5);
    const RgbImage fromFile = Pattern(9, 2);
    // A registered image is served for its id without asking the loader, so 157 never appears in
    // asked.
    desk.RegisterBitmapResource(157, registered);
    std::vector<int> asked;
    desk.SetResourceLoader([&](int id) {
        asked.push_back(id);
        // A valid 24-bit BMP file is decoded for 158.
        if (id == 158) return EncodeBmp24(fromFile);
        // Three bytes starting a BMP file are too short to decode.
        if (id == 159) return std::vector<std::uint8_t>{'B', 'M', 0};
        // An empty result means no resource.
        return std::vector<std::uint8_t>();
    });
    const Bitmap a = desk.LoadBitmapResource(157);
    const Bitmap b = desk.LoadBitmapResource(158);
    EXPECT_EQ(desk.BitmapPixels(a), registered);
    EXPECT_EQ(desk.BitmapPixels(b), fromFile);
    // Loaded bitmaps come out at 32 bits per pixel whatever the file's depth.
    EXPECT_EQ(desk.DescribeBitmap(b)->bitsPerPixel, 32);
    EXPECT_FALSE(desk.LoadBitmapResource(159));  // malformed
    EXPECT_FALSE(desk.LoadBitmapResource(160));  // none
    EXPECT_EQ(asked, (std::vector<int>{158, 159, 160}));
}

TEST_F(SimDesktopTest, EveryBitmapHandedOutIsFreedByItsOwner) {
    {
        bool copied = false;
        Bitmap shot = desk.CaptureScreen(0, 0, 10, 10, copied);
        Bitmap cut = desk.CopyBitmapArea(shot, 0, 0, 5, 5);
        Bitmap made = desk.MakeBitmap(Pattern(3, 3));
        // Capture, cut and made are each a live bitmap; the cut is a separate bitmap from the
        // capture.
        EXPECT_EQ(desk.LiveBitmapCount(), 3u);
        // Moving hands over the handle without freeing or copying, so the count stays.
        Bitmap moved = std::move(cut);
        EXPECT_EQ(desk.LiveBitmapCount(), 3u);
        // Move-assigning over a Bitmap frees the one it held, leaving two live.
        shot = std::move(made);  // the old capture is freed here
        EXPECT_EQ(desk.LiveBitmapCount(), 2u);
        // Reset frees the bitmap and leaves the object empty, so it tests false.
        moved.Reset();
        EXPECT_EQ(desk.LiveBitmapCount(), 1u);
        EXPECT_FALSE(moved);
    }
    // Leaving the scope frees the remaining bitmaps, and none of these frees was counted as bad.
    EXPECT_EQ(desk.LiveBitmapCount(), 0u);
    EXPECT_EQ(desk.BadBitmapDeletes(), 0u);
    // Deleting a handle that names no live bitmap does nothing but raise the bad-delete count.
    desk.DeleteBitmap(0xDEAD);
    EXPECT_EQ(desk.BadBitmapDeletes(), 1u);
}

// ---------------------------------------------------------------- input

class SimDesktopInput : public SimDesktopTest {
protected:
    // The game window's content child sits just inside the frame at screen (108, 81) - (940, 642).
    // Both windows record every event they receive into received, so tests see the order of
    // delivery.
    void SetUp() override {
        WindowSpec topSpec = WindowWith("Game", {100, 50, 948, 650});
        topSpec.onInput = [this](const InputEvent& e) { received.push_back(e); };
        top = desk.CreateTopLevelWindow(topSpec);
        WindowSpec contentSpec = WindowWith("Content", {8, 31, 840, 592});
        contentSpec.onInput = [this](const InputEvent& e) { received.push_back(e); };
        content = desk.CreateChildWindow(top, contentSpec);
    }
    // The absolute coordinates that point at a screen pixel (the first value that maps to it).
    static std::int32_t Absolute(std::int32_t pixel, std::int32_t extent) {
        // The smallest absolute value that maps to pixel, rounding up pixel * 65536 / extent. For
        // pixel 1 of 1280, (65536 + 1279) / 1280 = 52, and 52 * 1280 / 65536 = 1.02 maps back to
        // 1.
        return static_cast<std::int32_t>((std::int64_t{pixel} * 65536 + extent - 1) / extent);
    }
    std::vector<InputEvent> received;
    WindowHandle top = kNoWindow;
    WindowHandle content = kNoWindow;
};

TEST_F(SimDesktopInput, AbsoluteMovesMapOntoThePrimaryScreen) {
    struct Case {
        std::int32_t dx, dy;
        Point expected;
    };
    // Absolute values map to value * extent / 65536, rounded down: 65535 gives 1279 and 32768
    // gives 640. Values outside 0 to 65535 are clamped to the screen's edges.
    const Case cases[] = {
        {0, 0, {0, 0}},   {65535, 65535, {1279, 1023}}, {32768, 32768, {640, 512}},
        {51, 64, {0, 1}},                          // 51 * 1280 / 65536 = 0.996: rounded down
        {52, 63, {1, 0}}, {70000, -5, {1279, 0}},  // kept on the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // SendMouseInput returns 1 for the single input it takes.
        EXPECT_EQ(desk.SendMouseInput(c.dx, c.dy, mouse::kMove | mouse::kAbsolute), 1u);
        EXPECT_EQ(desk.CursorPos(), c.expected);
    }
    for (std::int32_t x : {1, 97, 639, 1278}) {
        desk.SendMouseInput(Absolute(x, 1280), Absolute(x / 2, 1024),
                            mouse::kMove | mouse::kAbsolute);
        EXPECT_EQ(desk.CursorPos(), (Point{x, x / 2})) << x;
    }
    // The last loop left the pointer at (1278, 639); moving by (-5, 700) gives (1273, 1339), and y
    // is clamped to 1023.
    desk.SendMouseInput(-5, 700, mouse::kMove);  // relative
    EXPECT_EQ(desk.CursorPos(), (Point{1273, 1023}));
}

TEST_F(SimDesktopInput, ClickReachesTheDeepestWindowWithWindowRelativePoints) {
    // Moving the pointer delivers a move event, so with the down and up that follow, three events
    // arrive.
    desk.SendMouseInput(Absolute(300, 1280), Absolute(200, 1024), mouse::kMove | mouse::kAbsolute);
    desk.SendMouseInput(0, 0, mouse::kLeftDown);
    desk.SendMouseInput(0, 0, mouse::kLeftUp);
    ASSERT_EQ(received.size(), 3u);
    const InputEvent& down = received[1];
    EXPECT_EQ(down.kind, InputKind::kButtonDown);
    EXPECT_EQ(down.button, MouseButton::kLeft);
    EXPECT_EQ(down.source, InputSource::kProgram);
    EXPECT_EQ(down.screen, (Point{300, 200}));
    EXPECT_EQ(down.target, content);
    // Points are given relative to each window's corner: (300, 200) - (108, 81) = (192, 119) in
    // the content, and (300, 200) - (100, 50) = (200, 150) in the top-level window.
    EXPECT_EQ(down.inTarget, (Point{192, 119}));
    EXPECT_EQ(down.topLevel, top);
    EXPECT_EQ(down.inTopLevel, (Point{200, 150}));
    EXPECT_EQ(received[2].kind, InputKind::kButtonUp);
    // Every event went to one of the two recording windows, so the desktop's log matches what they
    // received.
    EXPECT_EQ(desk.InputLog(), received);

    // On the frame the top-level window itself receives it; off it, the desktop (no handler).
    received.clear();
    // (102, 52) is inside the top-level window's frame but outside the content child, which starts
    // at (108, 81).
    desk.SetCursorPos({102, 52});
    desk.SendMouseInput(0, 0, mouse::kRightDown | mouse::kRightUp);
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[1].target, top);
    EXPECT_EQ(received[1].button, MouseButton::kRight);
    EXPECT_EQ(received[2].kind, InputKind::kButtonUp);
    desk.ClearInputLog();
    // The x of 5000 is clamped to 1279, and the move is logged with the desktop window as target,
    // which has no handler.
    desk.SetCursorPos({5000, 5});
    EXPECT_EQ(desk.CursorPos(), (Point{1279, 5}));
    ASSERT_EQ(desk.InputLog().size(), 1u);
    EXPECT_EQ(desk.InputLog()[0].target, desk.DesktopWindow());
}

TEST_F(SimDesktopInput, SwappedButtonsChangeTheLogicalButtonNotThePhysicalOne) {
    struct Case {
        bool swapped;
        std::uint32_t downFlag;
        MouseButton physical;
        MouseButton logical;
        int physicalKey;
    };
    const Case cases[] = {
        {false, mouse::kLeftDown, MouseButton::kLeft, MouseButton::kLeft, vk::kLeftButton},
        {false, mouse::kRightDown, MouseButton::kRight, MouseButton::kRight, vk::kRightButton},
        {true, mouse::kLeftDown, MouseButton::kLeft, MouseButton::kRight, vk::kLeftButton},
        {true, mouse::kRightDown, MouseButton::kRight, MouseButton::kLeft, vk::kRightButton},
        {true, mouse::kMiddleDown, MouseButton::kMiddle, MouseButton::kMiddle, vk::kMiddleButton},
    };
    desk.SetCursorPos({300, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "swapped " << c.swapped << ", flag " << c.downFlag);
        // With swapped buttons, left and right exchange their logical meaning while the key state
        // still follows the physical button pressed. The middle button is unaffected.
        desk.SetMouseButtonsSwapped(c.swapped);
        EXPECT_EQ(desk.MouseButtonsSwapped(), c.swapped);
        received.clear();
        desk.SendMouseInput(0, 0, c.downFlag);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].button, c.logical);
        EXPECT_EQ(received[0].physicalButton, c.physical);
        for (int key : {vk::kLeftButton, vk::kRightButton, vk::kMiddleButton}) {
            EXPECT_EQ(desk.IsKeyDownAsync(key), key == c.physicalKey) << key;
        }
        // Each up flag here is its down flag shifted left once, so this releases the same physical
        // button.
        desk.SendMouseInput(0, 0, c.downFlag << 1);  // the matching up flag
        EXPECT_FALSE(desk.IsKeyDownAsync(c.physicalKey));
    }
}

TEST_F(SimDesktopInput, TheUserHoldsPhysicalButtons) {
    desk.SetMouseButtonsSwapped(true);
    desk.UserMovePointer({300, 200});
    // The user presses the physical right button, which with swapped buttons is delivered as the
    // logical left.
    desk.UserPressButton(MouseButton::kRight);  // the user's primary button when swapped
    EXPECT_TRUE(desk.IsKeyDownAsync(vk::kRightButton));
    EXPECT_FALSE(desk.IsKeyDownAsync(vk::kLeftButton));
    ASSERT_FALSE(received.empty());
    // Input from the user is marked kUser, unlike the kProgram of SendMouseInput.
    EXPECT_EQ(received.back().source, InputSource::kUser);
    EXPECT_EQ(received.back().button, MouseButton::kLeft);
    desk.UserReleaseButton(MouseButton::kRight);
    EXPECT_FALSE(desk.IsKeyDownAsync(vk::kRightButton));
    EXPECT_EQ(received.back().kind, InputKind::kButtonUp);
}

TEST_F(SimDesktopInput, KeysGoToTheFocusWindowOfTheForegroundWindow) {
    std::vector<InputEvent> otherReceived;
    WindowSpec otherSpec = WindowWith("Other", {0, 0, 50, 50});
    otherSpec.onInput = [&](const InputEvent& e) { otherReceived.push_back(e); };
    // Other is created last, so it becomes the foreground window and receives keys first.
    const WindowHandle other = desk.CreateTopLevelWindow(otherSpec);
    EXPECT_EQ(desk.ForegroundWindow(), other);

    const auto send = [this](int key, bool down) {
        const platform::KeyStroke stroke{key, down};
        // SendKeyInputs takes a span of strokes; a span of one sends a single key.
        return desk.SendKeyInputs(std::span(&stroke, 1));
    };
    send(vk::kControl, true);
    EXPECT_TRUE(desk.IsKeyDownAsync(vk::kControl));
    ASSERT_EQ(otherReceived.size(), 1u);
    EXPECT_EQ(otherReceived[0].kind, InputKind::kKeyDown);
    EXPECT_EQ(otherReceived[0].virtualKey, vk::kControl);

    // Focus is set on content, but its top-level window is not foreground, so keys keep going to
    // other.
    desk.SetFocus(content);  // its top level is not in front: keys still go to the foreground
    send(vk::kZero, true);
    EXPECT_EQ(otherReceived.size(), 2u);
    // Once top is foreground, keys go to its focus window, the content child.
    desk.SetForegroundWindow(top);
    send(vk::kZero, false);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().target, content);
    EXPECT_EQ(received.back().kind, InputKind::kKeyUp);
    send(vk::kControl, false);
    EXPECT_FALSE(desk.IsKeyDownAsync(vk::kControl));
    EXPECT_EQ(desk.FocusWindow(), content);
}

TEST_F(SimDesktopInput, EventsCarryTheTickWhenTheyHappened) {
    // UseVirtualTime sets the tick to 5000, which the move from SetCursorPos carries.
    desk.Clock().UseVirtualTime(5000);
    desk.SetCursorPos({300, 200});
    // Sleep advances the virtual clock by 12 ms, so the button press carries 5012.
    desk.Sleep(12);
    desk.SendMouseInput(0, 0, mouse::kLeftDown);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].tick, 5000u);
    EXPECT_EQ(received[1].tick, 5012u);
}

// ---------------------------------------------------------------- time and messages

// ---------------------------------------------------------------- monitors

// The primary monitor (1280 x 1024) with one monitor left of and above it and one right of it,
// lower down: the virtual screen (-1920, -300)-(2560, 1224) has gaps below the left monitor and
// above and below the right one.
class SimDesktopMonitors : public testing::Test {
protected:
    // Left monitor (-1920, -300) - (0, 780) at 150 % and right monitor (1280, 200) - (2560, 1224)
    // at 100 %. Their bounding box with the primary is 4480 x 1524.
    static SimDesktopOptions ThreeMonitors() {
        SimDesktopOptions options;
        options.primaryScalePercent = 125;
        options.otherMonitors = {Monitor{{-1920, -300, 0, 780}, 150},
                                 Monitor{{1280, 200, 2560, 1224}, 100}};
        return options;
    }
    SimDesktop desk{ThreeMonitors()};
};

TEST_F(SimDesktopMonitors, TheVirtualScreenSurroundsEveryMonitor) {
    // The virtual screen spans all monitors, while the screen size and the desktop window's
    // rectangle stay those of the primary monitor.
    EXPECT_EQ(desk.VirtualScreen(), (WindowRect{-1920, -300, 2560, 1224}));
    EXPECT_EQ(desk.ScreenWidth(), 1280);
    EXPECT_EQ(desk.ScreenHeight(), 1024);
    EXPECT_EQ(desk.WindowRectOf(desk.DesktopWindow()), (WindowRect{0, 0, 1280, 1024}));
    ASSERT_EQ(desk.Monitors().size(), 3u);
    // Monitors lists the primary first, with the scale set in primaryScalePercent.
    EXPECT_EQ(desk.Monitors()[0].rect, (WindowRect{0, 0, 1280, 1024}));
    EXPECT_EQ(desk.Monitors()[0].scalePercent, 125);
    EXPECT_EQ(desk.Monitors()[1].scalePercent, 150);
    // One monitor alone is the virtual screen.
    SimDesktop single;
    EXPECT_EQ(single.VirtualScreen(), (WindowRect{0, 0, 1280, 1024}));
}

TEST_F(SimDesktopMonitors, AbsoluteMovesSpanThePrimaryMonitorUnlessTheVirtualDeskIsAsked) {
    // Without kVirtualDesk an absolute move spans only the primary monitor; with it, the whole
    // virtual screen.
    constexpr std::uint32_t kPrimary = mouse::kMove | mouse::kAbsolute;
    constexpr std::uint32_t kVirtual = kPrimary | mouse::kVirtualDesk;
    struct Case {
        const char* what;
        std::int32_t dx, dy;
        std::uint32_t flags;
        Point expected;
    };
    // 13459 / 17202 are the first values that reach (-1000, 100) across the virtual screen,
    // 57344 / 43003 those of (2000, 700).
    const Case cases[] = {
        {"primary: origin", 0, 0, kPrimary, {0, 0}},
        {"primary: far corner", 65535, 65535, kPrimary, {1279, 1023}},
        {"primary: the left monitor's numbers", 13459, 17202, kPrimary, {262, 268}},
        {"primary: the right monitor's numbers", 57344, 43003, kPrimary, {1120, 671}},
        {"primary: beyond the range, not onto the left monitor", -40000, -9000, kPrimary, {0, 0}},
        {"primary: beyond the range, not onto the right monitor",
         90000,
         60000,
         kPrimary,
         {1279, 937}},
        {"virtual: origin", 0, 0, kVirtual, {-1920, -300}},
        {"virtual: left monitor", 13459, 17202, kVirtual, {-1000, 100}},
        {"virtual: right monitor", 57344, 43003, kVirtual, {2000, 700}},
        {"virtual: far corner, on the right monitor", 65535, 65535, kVirtual, {2559, 1223}},
        {"virtual: in the gap below the left monitor", 0, 65535, kVirtual, {-1920, 779}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(desk.SendMouseInput(c.dx, c.dy, c.flags), 1u);
        EXPECT_EQ(desk.CursorPos(), c.expected);
    }
}

TEST_F(SimDesktopMonitors, ThePointerStaysOnTheMonitors) {
    struct Case {
        const char* what;
        Point to;
        Point expected;
    };
    const Case cases[] = {
        {"on the left monitor", {-5, -300}, {-5, -300}},
        {"on the right monitor", {2559, 1223}, {2559, 1223}},
        {"above the right monitor", {1900, 0}, {1900, 200}},
        {"below the left monitor, nearer the primary", {-3, 900}, {0, 900}},
        {"far off the virtual screen", {-90000, -90000}, {-1920, -300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(desk.SetCursorPos(c.to));
        EXPECT_EQ(desk.CursorPos(), c.expected);
        // Moving through (0, 0) first means the user's move starts elsewhere, and must clamp the
        // same way as SetCursorPos.
        desk.UserMovePointer({0, 0});
        desk.UserMovePointer(c.to);
        EXPECT_EQ(desk.CursorPos(), c.expected);
    }
    // A relative move from the left monitor into the gap below it.
    desk.SetCursorPos({-1500, 700});
    desk.SendMouseInput(0, 300, mouse::kMove);
    // (-1500, 700) + (0, 300) is (-1500, 1000), below the left monitor, clamped to its bottom row
    // 779.
    EXPECT_EQ(desk.CursorPos(), (Point{-1500, 779}));
}

TEST_F(SimDesktopMonitors, WindowsShowAndAreCapturedOnEveryMonitor) {
    const WindowHandle left =
        desk.CreateTopLevelWindow(WindowWith("Left", {-1500, -200, -1000, 200}, kRed));
    // Across the right edge of the primary monitor, into the gap above the right monitor.
    desk.CreateTopLevelWindow(WindowWith("Across", {1200, 100, 1400, 300}, kBlue));
    bool copied = false;
    // The capture from (-1510, -210) starts 10 pixels left and above the window at (-1500, -200),
    // so capture (10, 10) is its corner.
    const Bitmap shot = desk.CaptureScreen(-1510, -210, 20, 20, copied);
    EXPECT_TRUE(copied);
    const std::optional<RgbImage> pixels = desk.BitmapPixels(shot);
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ(pixels->At(9, 9), kDesk);
    EXPECT_EQ(pixels->At(10, 10), kRed);
    EXPECT_EQ(desk.WindowFromPoint({-1200, 0}), left);

    const RgbImage across = desk.ComposeArea(1270, 190, 20, 20);
    EXPECT_EQ(across.At(5, 5), kBlue);          // (1275, 195): on the primary monitor
    // (1285, 195) is right of the primary and above the right monitor's top at 200, on no monitor,
    // so it is black though the window covers it.
    EXPECT_EQ(across.At(15, 5), Rgb(0, 0, 0));  // (1285, 195): above the right monitor
    EXPECT_EQ(across.At(15, 15), kBlue);        // (1285, 205): on the right monitor
    // (-10, 900) is left of the primary and below the left monitor, on no monitor.
    EXPECT_EQ(desk.ComposeArea(-10, 900, 4, 4).At(0, 0), Rgb(0, 0, 0));  // below the left one
    // With several monitors ComposeScreen covers the whole virtual screen, 4480 x 1524. Image (0,
    // 0) is (-1920, -300), so screen points are shifted by (1920, 300).
    const RgbImage screen = desk.ComposeScreen();
    EXPECT_EQ(screen.Width(), 4480);
    EXPECT_EQ(screen.Height(), 1524);
    EXPECT_EQ(screen.At(-1200 + 1920, 0 + 300), kRed);

    desk.CaptureScreen(2560, 0, 10, 10, copied);
    // x 2560 is the virtual screen's exclusive right edge, so nothing is copied.
    EXPECT_FALSE(copied);  // right of the virtual screen
    desk.CaptureScreen(-1930, -310, 10, 10, copied);
    EXPECT_FALSE(copied);  // above and left of it
}

TEST(SimDesktopClock, VirtualTickWrapsAtTwoToTheThirtyTwo) {
    SimDesktopOptions options;
    options.startTick = 0xFFFFFF00u;
    // The clock starts at the given tick.
    SimDesktop desk(options);
    const std::uint32_t start = desk.TickCount();
    EXPECT_EQ(start, 0xFFFFFF00u);
    desk.Sleep(0x180);
    // 0xFFFFFF00 + 0x180 passes 2^32 and leaves 0x80. Unsigned subtraction still gives the true
    // 0x180.
    EXPECT_EQ(desk.TickCount(), 0x80u);
    EXPECT_EQ(desk.TickCount() - start, 0x180u);
    // Elapsed counts from the desktop's start, unaffected by the wrap.
    EXPECT_EQ(desk.Clock().Elapsed(), 0x180u);
}

TEST(SimDesktopClock, ScheduledCallsRunInOrderAcrossTheWrapAsTimePasses) {
    SimDesktopOptions options;
    options.startTick = 0xFFFFFFF0u;
    SimDesktop desk(options);
    std::vector<std::pair<int, std::uint32_t>> ran;
    // Each recorded call stores its id and the tick at which it actually ran.
    auto record = [&](int which) {
        return [&, which] { ran.emplace_back(which, desk.TickCount()); };
    };
    desk.CallAt(0x10u, record(3));        // after the wrap: 32 ms from now
    desk.CallAt(0xFFFFFFF8u, record(1));  // 8 ms from now
    desk.CallAfter(8, record(2));         // same time, scheduled later: runs second
    const auto cancelled = desk.CallAfter(5, record(99));
    // Cancelling removes the call once; a second cancel of the same call finds nothing.
    EXPECT_TRUE(desk.CancelCall(cancelled));
    EXPECT_FALSE(desk.CancelCall(cancelled));
    std::uint32_t next = 0;
    ASSERT_TRUE(desk.Clock().NextCallTick(next));
    // The earliest pending call is at 0xFFFFFFF8, the cancelled one at +5 no longer counts.
    EXPECT_EQ(next, 0xFFFFFFF8u);

    // 31 ms from 0xFFFFFFF0 wraps to 0x0F. AdvanceClock runs calls 1 and 2, due at +8, at their
    // own due tick; call 3 at 0x10 is still 1 ms away.
    desk.AdvanceClock(31);
    EXPECT_EQ(ran,
              (std::vector<std::pair<int, std::uint32_t>>{{1, 0xFFFFFFF8u}, {2, 0xFFFFFFF8u}}));
    desk.Sleep(5);  // Sleep only moves time, past the third call
    EXPECT_EQ(desk.TickCount(), 0x14u);
    EXPECT_EQ(ran.size(), 2u);
    desk.PumpMessages();  // which then is overdue and runs at once
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[2], (std::pair<int, std::uint32_t>{3, 0x14u}));
    EXPECT_EQ(desk.Clock().PendingCalls(), 0u);
}

// A call that schedules itself again 500 ms later runs once per 500 ms of advanced time.
TEST(SimDesktopClock, ACallThatRearmsItselfRunsOncePerPeriod) {
    SimDesktop desk;
    int ticks = 0;
    std::function<void()> timer = [&] {
        ++ticks;
        desk.CallAfter(500, timer);
    };
    desk.CallAfter(500, timer);
    // Within 2499 ms the calls fall at 500, 1000, 1500 and 2000; the one at 2500 is 1 ms short.
    desk.AdvanceClock(2499);
    EXPECT_EQ(ticks, 4);
    // Reaching exactly 2500 runs the fifth call, so a call due at the new time runs.
    desk.AdvanceClock(1);
    EXPECT_EQ(ticks, 5);
}

TEST(SimDesktopMessages, PumpRunsPostedTasksThenDueCalls) {
    SimDesktop desk;
    std::vector<std::string> ran;
    // The first task posts another while the pump is running.
    desk.PostTask([&] {
        ran.push_back("first");
        desk.PostTask([&] { ran.push_back("posted by first"); });
    });
    desk.PostTask([&] { ran.push_back("second"); });
    desk.CallAfter(0, [&] { ran.push_back("timer"); });
    desk.CallAfter(10, [&] { ran.push_back("later timer"); });
    // Only the two tasks posted directly are pending; the nested one does not exist until the
    // first task runs.
    EXPECT_EQ(desk.PendingTasks(), 2u);
    desk.PumpMessages();
    // All tasks run first, including the one posted during this pump, after the second task. Calls
    // due now run after them, and the call 10 ms away waits.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted by first", "timer"}));
    EXPECT_EQ(desk.PendingTasks(), 0u);
    desk.Sleep(10);
    desk.PumpMessages();
    EXPECT_EQ(ran.back(), "later timer");
    // PumpCount counts each PumpMessages call.
    EXPECT_EQ(desk.PumpCount(), 2u);
}

// A call that re-arms itself with no delay runs once per pump rather than again within the same
// pump.
TEST(SimDesktopMessages, ATimerDueAgainAtOnceDoesNotTrapThePump) {
    SimDesktop desk;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        desk.CallAfter(0, again);
    };
    desk.CallAfter(0, again);
    desk.PumpMessages();
    EXPECT_EQ(runs, 1);
    desk.PumpMessages();
    EXPECT_EQ(runs, 2);
}

TEST(SimDesktopMessages, WaitingWithThePumpDispatchesAndLastsItsLength) {
    // The wait loop the input code uses: pump, then sleep 1 ms, until the time is up.
    SimDesktopOptions options;
    // Starting 6 ms before the wrap makes the 20 ms loop cross it; unsigned subtraction of the
    // start still counts 20 iterations.
    options.startTick = 0xFFFFFFFAu;
    SimDesktop desk(options);
    int dispatched = 0;
    desk.CallAfter(5, [&] { ++dispatched; });
    const std::uint32_t start = desk.TickCount();
    while (desk.TickCount() - start < 20u) {
        desk.PumpMessages();
        desk.Sleep(1);
    }
    EXPECT_EQ(dispatched, 1);
    // 0xFFFFFFFA + 20 = 2^32 + 14, so the tick ends at 14 after twenty 1 ms sleeps and twenty
    // pumps.
    EXPECT_EQ(desk.TickCount(), 14u);
    EXPECT_EQ(desk.PumpCount(), 20u);
}

TEST(SimDesktopClock, RealClockModeIsSelectable) {
    SimDesktopOptions options;
    options.virtualClock = false;
    options.startTick = 1000;
    // With the real clock, ticks continue from startTick as real time passes.
    SimDesktop desk(options);
    EXPECT_FALSE(desk.Clock().IsVirtual());
    EXPECT_GE(desk.TickCount() - 1000u, 0u);
    EXPECT_LT(desk.TickCount() - 1000u, 60000u);  // continues from the start, not from boot
    // UseVirtualTime switches to the virtual clock and sets the tick to 7.
    desk.Clock().UseVirtualTime(7);
    EXPECT_TRUE(desk.Clock().IsVirtual());
    EXPECT_EQ(desk.TickCount(), 7u);
}

// ---------------------------------------------------------------- the seam

TEST(SimDesktopSeam, InstallsAsTheSystem) {
    SimDesktop desk;
    {
        // For the lifetime of ScopedSystem, Os() returns this desktop. When the scope ends, no
        // system is installed and HasOs reports false.
        ScopedSystem installed(desk);
        EXPECT_EQ(&Os(), &desk);
        EXPECT_EQ(Os().ScreenWidth(), 1280);
        EXPECT_EQ(Os().ScreenHeight(), 1024);
    }
    EXPECT_FALSE(HasOs());
}

}  // namespace
}  // namespace platform::sim
