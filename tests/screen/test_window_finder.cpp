#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "screen/window_finder.h"

namespace {

using namespace screen;

using platform::kNoWindow;
using platform::WindowHandle;
using platform::WindowRect;
using platform::sim::SimDesktop;
using platform::sim::WindowSpec;

struct Look {
    bool visible = true;
    bool minimized = false;
    bool alwaysOnTop = false;
};

class WindowFinderTest : public ::testing::Test {
protected:
    // New top-level windows go on top: the last one opened is the first enumerated.
    WindowHandle Open(const std::string& title, const std::string& className, Look look = {}) {
        WindowSpec windowSpec;
        windowSpec.title = title;
        windowSpec.className = className;
        windowSpec.rect = WindowRect{100, 100, 700, 600};
        windowSpec.visible = look.visible;
        windowSpec.minimized = look.minimized;
        windowSpec.alwaysOnTop = look.alwaysOnTop;
        return desktop_.CreateTopLevelWindow(windowSpec);
    }
    WindowHandle OpenChild(WindowHandle parent, const std::string& title,
                           const std::string& className, bool visible = true) {
        WindowSpec windowSpec;
        windowSpec.title = title;
        windowSpec.className = className;
        windowSpec.rect = WindowRect{0, 0, 100, 100};
        windowSpec.visible = visible;
        return desktop_.CreateChildWindow(parent, windowSpec);
    }
    // The way the game screen reader looks for the game's pop-ups.
    static WindowHandle FindPopup(const std::string& text) {
        return FindTopWindowByTitle(text, false, true, false);
    }

    SimDesktop desktop_;
    platform::ScopedSystem installed_{desktop_};
};

TEST_F(WindowFinderTest, UpperOfTwoMatchingWindowsWins) {
    const WindowHandle lower = Open("Play Again?", "PopupClass");
    const WindowHandle upper = Open("Play Again? - 2", "PopupClass");
    EXPECT_EQ(FindPopup("Play Again?"), upper);
    ASSERT_TRUE(desktop_.BringToTop(lower));
    EXPECT_EQ(FindPopup("Play Again?"), lower);
}

TEST_F(WindowFinderTest, NothingMatchingGivesNoWindow) {
    EXPECT_EQ(FindPopup("Play Again?"), kNoWindow);
    Open("Joining Player", "PopupClass");
    EXPECT_EQ(FindPopup("Play Again?"), kNoWindow);
}

TEST_F(WindowFinderTest, HiddenTopLevelWindowIsNeverReturned) {
    const WindowHandle shown = Open("Play Again?", "PopupClass");
    const WindowHandle hidden = Open("Play Again?", "PopupClass", {.visible = false});
    EXPECT_EQ(FindPopup("Play Again?"), shown);
    EXPECT_EQ(FindTopWindowByTitle("Play Again?", false, false, true), shown);
    ASSERT_TRUE(desktop_.DestroyWindow(shown));
    EXPECT_EQ(FindPopup("Play Again?"), kNoWindow);
    ASSERT_TRUE(desktop_.ShowWindow(hidden, true));
    EXPECT_EQ(FindPopup("Play Again?"), hidden);
}

TEST_F(WindowFinderTest, MinimisedWindowIsPassedOverOnlyWhenAsked) {
    const WindowHandle restored = Open("Waiting for Player", "PopupClass");
    const WindowHandle minimised = Open("Waiting for Player", "PopupClass", {.minimized = true});
    EXPECT_EQ(FindTopWindowByTitle("Waiting for Player", false, true, false), restored);
    EXPECT_EQ(FindTopWindowByTitle("Waiting for Player", false, false, false), minimised);
}

TEST_F(WindowFinderTest, ForegroundOnlyTakesTheForegroundWindow) {
    const WindowHandle background = Open("Pogo Battleship - Browser", "Chrome_WidgetWin_1");
    const WindowHandle upper = Open("Pogo Battleship", "Other", {.alwaysOnTop = true});
    ASSERT_TRUE(desktop_.SetForegroundWindow(background));
    ASSERT_EQ(desktop_.TopLevelWindows().front(), upper);
    EXPECT_EQ(FindTopWindowByTitle("Pogo Battleship", false, true, false), upper);
    EXPECT_EQ(FindTopWindowByTitle("Pogo Battleship", true, true, false), background);
}

TEST_F(WindowFinderTest, TitleLetterCaseMattersOnlyWhenAsked) {
    const WindowHandle popup = Open("Play Again?", "PopupClass");
    struct Case {
        const char* fragment;
        bool caseSensitive;
        WindowHandle expected;
    };
    const Case cases[] = {
        {"play again?", false, popup},
        {"play again?", true, kNoWindow},
        {"PLAY AGAIN?", false, popup},
        {"Play Again?", true, popup},
        {"Again", true, popup},
        {"", true, popup},  // an empty fragment takes any titled window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fragment) + (c.caseSensitive ? " (exact)" : " (any case)"));
        EXPECT_EQ(FindTopWindowByTitle(c.fragment, false, true, c.caseSensitive), c.expected);
    }
}

TEST_F(WindowFinderTest, ExcludeFragmentRejectsAWindowThatHasAllIncludes) {
    const WindowHandle lower = Open("Pogo Battleship - Internet Explorer", "IEFrame");
    Open("Pogo Battleship Chat - Internet Explorer", "IEFrame");
    EXPECT_EQ(FindTopWindow({"Pogo", "Battleship"}, {"chat"}, false, true, false), lower);
    EXPECT_EQ(FindTopWindow({"Pogo", "Battleship"}, {"chat", "explorer"}, false, true, false),
              kNoWindow);
}

TEST_F(WindowFinderTest, UntitledAndThumbnailWindowsAreSkipped) {
    const WindowHandle real = Open("Play Again?", "PopupClass");
    Open("Play Again?", "TaskListThumbnailClass");
    Open("", "PopupClass");
    EXPECT_EQ(FindPopup("Play Again?"), real);
    EXPECT_EQ(FindPopup(""), real);
    ASSERT_TRUE(desktop_.DestroyWindow(real));
    EXPECT_EQ(FindPopup("Play Again?"), kNoWindow);
    EXPECT_EQ(FindPopup(""), kNoWindow);
}

TEST_F(WindowFinderTest, ThumbnailClassIsMatchedByteForByte) {
    const WindowHandle lowerCase = Open("Play Again?", "thumbnailclass");
    EXPECT_EQ(FindPopup("Play Again?"), lowerCase);
}

TEST_F(WindowFinderTest, TitleIsSeenUpTo16767Characters) {
    const WindowHandle cut = Open(std::string(16764, 'a') + "Tail", "PopupClass");
    EXPECT_EQ(FindPopup("aTai"), cut);
    EXPECT_EQ(FindPopup("Tail"), kNoWindow);
    ASSERT_TRUE(desktop_.DestroyWindow(cut));
    const WindowHandle whole = Open(std::string(16763, 'a') + "Tail", "PopupClass");
    EXPECT_EQ(FindPopup("Tail"), whole);
}

class ChildFinderTest : public WindowFinderTest {
protected:
    // browser
    //   toolbar "Address and search bar" (Toolbar)
    //     edit "" (Edit)
    //   content "Pogo Battleship" (Chrome_RenderWidgetHostHWND), hidden
    //     plugin "Game" (Chrome_RenderWidgetHostHWND_Plugin)
    ChildFinderTest() {
        toolbar_ = OpenChild(browser_, "Address and search bar", "Toolbar");
        edit_ = OpenChild(toolbar_, "", "Edit");
        content_ = OpenChild(browser_, "Pogo Battleship", "Chrome_RenderWidgetHostHWND", false);
        plugin_ = OpenChild(content_, "Game", "Chrome_RenderWidgetHostHWND_Plugin");
    }

    WindowHandle browser_ = Open("Pogo - Google Chrome", "Chrome_WidgetWin_1");
    WindowHandle toolbar_ = kNoWindow;
    WindowHandle edit_ = kNoWindow;
    WindowHandle content_ = kNoWindow;
    WindowHandle plugin_ = kNoWindow;
};

TEST_F(ChildFinderTest, FindsDescendantsByClassInEnumerationOrder) {
    struct Case {
        std::vector<std::string> include;
        std::vector<std::string> exclude;
        bool caseSensitive;
        WindowHandle expected;
    };
    const Case cases[] = {
        {{"Chrome_RenderWidgetHostHWND"}, {}, false, content_},  // hidden, still found
        {{"Chrome_RenderWidgetHostHWND"}, {"Plugin"}, false, content_},
        {{"Chrome_RenderWidgetHostHWND"}, {"HostHWND"}, false, kNoWindow},
        {{"_plugin"}, {}, false, plugin_},  // a grandchild
        {{"_plugin"}, {}, true, kNoWindow},
        {{"edit"}, {}, false, edit_},
        {{"Windows.UI.Core.CoreWindow"}, {}, false, kNoWindow},
        {{}, {}, false, toolbar_},                       // no fragments: the first descendant
        {{"Chrome_WidgetWin_1"}, {}, false, kNoWindow},  // the parent itself is not searched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.include.empty() ? "" : c.include[0])
                                          << (c.caseSensitive ? " (exact)" : " (any case)"));
        EXPECT_EQ(FindChildByClass(browser_, c.include, c.exclude, c.caseSensitive), c.expected);
    }
    EXPECT_EQ(FindChildWindowByClass(browser_, "chrome_renderwidgethosthwnd", false), content_);
    EXPECT_EQ(FindChildWindowByClass(content_, "chrome_renderwidgethosthwnd", false), plugin_);
}

TEST_F(ChildFinderTest, FindsDescendantsByTitleSkippingUntitledOnes) {
    EXPECT_EQ(FindChildWindowByTitle(browser_, "pogo battleship", false), content_);
    EXPECT_EQ(FindChildWindowByTitle(browser_, "pogo battleship", true), kNoWindow);
    EXPECT_EQ(FindChildWindowByTitle(browser_, "game", false), plugin_);
    // The untitled edit box is never taken, even by an empty fragment.
    EXPECT_EQ(FindChildWindowByTitle(toolbar_, "", false), kNoWindow);
    EXPECT_EQ(FindChildByTitle(browser_, {"a"}, {"bar"}, false), content_);
    EXPECT_EQ(FindChildWindowByTitle(kNoWindow + 1, "Game", false), kNoWindow);
}

TEST_F(ChildFinderTest, ClassNameIsSeenUpTo16767Characters) {
    const WindowHandle cut = OpenChild(plugin_, "x", std::string(16764, 'c') + "Tail");
    EXPECT_EQ(FindChildWindowByClass(browser_, "cTai", false), cut);
    EXPECT_EQ(FindChildWindowByClass(browser_, "Tail", false), kNoWindow);
    const WindowHandle whole = OpenChild(plugin_, "x", std::string(16763, 'c') + "Tail");
    EXPECT_EQ(FindChildWindowByClass(browser_, "Tail", false), whole);
}

TEST_F(ChildFinderTest, CallersListsAreLeftAlone) {
    const std::vector<std::string> include = {"Chrome", "HWND"};
    const std::vector<std::string> exclude = {"Plugin"};
    const std::vector<std::string> includeCopy = include;
    const std::vector<std::string> excludeCopy = exclude;
    EXPECT_EQ(FindChildByClass(browser_, include, exclude, false), content_);
    EXPECT_EQ(include, includeCopy);
    EXPECT_EQ(exclude, excludeCopy);
}

}  // namespace

namespace {

TEST_F(WindowFinderTest, SeveralTitlesInOneWalkAnswerAsOneSearchEach) {
    Open("Play Again?", "TaskListThumbnailClass");
    Open("Joining Player", "PopupClass", {.visible = false});
    Open("Waiting for Player", "PopupClass", {.minimized = true});
    Open("Play Again? - Joining Player", "PopupClass");
    Open("Joining Player", "PopupClass");
    Open("Waiting for Player", "PopupClass");
    Open("", "PopupClass");
    const std::vector<std::string> titles = {"play again?", "Joining Player", "waiting for player",
                                             "Nobody"};
    for (const bool skipMinimised : {true, false}) {
        for (const bool caseSensitive : {true, false}) {
            SCOPED_TRACE(std::to_string(skipMinimised) + std::to_string(caseSensitive));
            const std::vector<WindowHandle> found =
                FindTopWindowsByTitle(titles, false, skipMinimised, caseSensitive);
            ASSERT_EQ(found.size(), titles.size());
            for (std::size_t i = 0; i < titles.size(); ++i) {
                EXPECT_EQ(found[i],
                          FindTopWindowByTitle(titles[i], false, skipMinimised, caseSensitive))
                    << titles[i];
            }
        }
    }
    EXPECT_NE(FindTopWindowsByTitle(titles, false, true, false)[2], kNoWindow);
    EXPECT_TRUE(FindTopWindowsByTitle({}, false, true, false).empty());
}

}  // namespace
