#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "screen/candidate_windows.h"

namespace {

using namespace screen;

using platform::kNoWindow;
using platform::WindowHandle;
using platform::WindowRect;
using platform::sim::SimDesktop;
using platform::sim::WindowSpec;

struct Candidate {
    const char* what;
    std::string title;
    std::string className;
    std::int32_t width;
    std::int32_t height;
    bool visible;
    bool minimized;
    bool listed;
    bool clickThrough = false;
};

class CandidateWindowsTest : public ::testing::Test {
protected:
    WindowHandle Open(const Candidate& c) {
        WindowSpec windowSpec;
        windowSpec.title = c.title;
        windowSpec.className = c.className;
        windowSpec.rect = WindowRect{-8, 20, -8 + c.width, 20 + c.height};
        windowSpec.visible = c.visible;
        windowSpec.minimized = c.minimized;
        windowSpec.clickThrough = c.clickThrough;
        return desktop_.CreateTopLevelWindow(windowSpec);
    }

    SimDesktop desktop_;
    platform::ScopedSystem installed_{desktop_};
};

TEST_F(CandidateWindowsTest, EachFilterOnItsOwn) {
    const Candidate cases[] = {
        {"browser", "Pogo - Google Chrome", "Chrome_WidgetWin_1", 1024, 768, true, false, true},
        {"just big enough", "Game", "Chrome_WidgetWin_1", 451, 401, true, false, true},
        {"exactly 450 wide", "Game", "Chrome_WidgetWin_1", 450, 600, true, false, false},
        {"exactly 400 high", "Game", "Chrome_WidgetWin_1", 800, 400, true, false, false},
        {"hidden", "Game", "Chrome_WidgetWin_1", 800, 600, false, false, false},
        {"minimised", "Game", "Chrome_WidgetWin_1", 800, 600, true, true, false},
        {"click-through overlay", "Overlay", "OverlayFrame", 1920, 1080, true, false, false, true},
        {"untitled", "", "Chrome_WidgetWin_1", 800, 600, true, false, false},
        {"Button inside a class name", "Game", "MyButtonHost", 800, 600, true, false, false},
        {"class fragment in another case", "Game", "MYBUTTONHOST", 800, 600, true, false, true},
        {"dialog", "Options", "#32770", 800, 600, true, false, false},
        {"store", "Microsoft Store - Games", "ApplicationFrameWindow", 800, 600, true, false,
         false},
        {"store in another case", "microsoft store", "ApplicationFrameWindow", 800, 600, true,
         false, true},
        // Only 249 title characters are read: a store name ending one past them goes unseen.
        {"store past the title buffer", std::string(235, 'T') + "Microsoft Store",
         "ApplicationFrameWindow", 800, 600, true, false, true},
        {"store at the title buffer's end", std::string(234, 'T') + "Microsoft Store",
         "ApplicationFrameWindow", 800, 600, true, false, false},
        // Only 99 class characters are read.
        {"skipped class past the class buffer", "Game", std::string(94, 'c') + "Button", 800, 600,
         true, false, true},
        {"skipped class at the class buffer's end", "Game", std::string(93, 'c') + "Button", 800,
         600, true, false, false},
    };
    for (const Candidate& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowHandle window = Open(c);
        std::vector<WindowHandle> list;
        ListCandidateWindows(list);
        const bool listed = list.size() == 1 && list[0] == window;
        EXPECT_EQ(listed, c.listed);
        EXPECT_LE(list.size(), 1u);
        ASSERT_TRUE(desktop_.DestroyWindow(window));
    }
}

TEST_F(CandidateWindowsTest, EverySkippedClassFragmentExcludes) {
    for (std::string_view fragment : SkippedWindowClasses) {
        SCOPED_TRACE(std::string(fragment));
        const WindowHandle window =
            Open({"", "Game", "x" + std::string(fragment) + "y", 800, 600, true, false, false});
        std::vector<WindowHandle> list;
        EXPECT_EQ(ListCandidateWindows(list), 0u);
        ASSERT_TRUE(desktop_.DestroyWindow(window));
    }
}

TEST_F(CandidateWindowsTest, ListsInZOrderAndAppendsOnEveryCall) {
    const Candidate big = {"", "Browser", "Chrome_WidgetWin_1", 1024, 768, true, false, true};
    const Candidate small = {"", "Panel", "Chrome_WidgetWin_1", 300, 300, true, false, false};
    const WindowHandle bottom = Open(big);
    Open(small);
    const WindowHandle top = Open(big);

    std::vector<WindowHandle> list = {kNoWindow + 7};
    EXPECT_EQ(ListCandidateWindows(list), 3u);
    EXPECT_EQ(list, (std::vector<WindowHandle>{kNoWindow + 7, top, bottom}));
    EXPECT_EQ(ListCandidateWindows(list), 5u);
    EXPECT_EQ(list, (std::vector<WindowHandle>{kNoWindow + 7, top, bottom, top, bottom}));
}

TEST_F(CandidateWindowsTest, EmptyDesktopListsNothing) {
    std::vector<WindowHandle> list;
    EXPECT_EQ(ListCandidateWindows(list), 0u);
    EXPECT_TRUE(list.empty());
}

}  // namespace
