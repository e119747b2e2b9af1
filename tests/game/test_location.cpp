// Location of the game area on the simulated desktop with the practice table: the search cycle
// over the six regions and the watch box around a found anchor, what keeps and what drops the
// anchor, the user's button, the choice of the game window, the zoom reset, the size
// correction, the edge mark's surroundings and the left-third flag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/anchor_marks.h"
#include "game/game_page.h"
#include "game/location_state.h"
#include "practice/page_layout.h"
#include "screen/capture.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

using platform::Rgb;
using platform::RgbImage;
using platform::WindowRect;
using platform::sim::InputKind;
using practice::GameConfig;
using practice::testing::QuietConfig;

class Location : public GameFixture {
protected:
    const GameLocationState& State() { return Reader().Location(); }
    Point Origin() { return {Reader().OriginX(), Reader().OriginY()}; }

    // Passes until the anchor is found, at most a whole cycle and one more; the passes taken,
    // or 0 when it was not found.
    int LocateWithin(int passes = 7) {
        for (int pass = 1; pass <= passes; ++pass) {
            if (Reader().LocateGameArea()) return pass;
        }
        return 0;
    }

    // Shoots the whole target fleet: the table shows its end screen.
    void ShowEndScreen() {
        FinishGame(Game());
        ASSERT_EQ(Game().CurrentScreen(), practice::Screen::kEnd);
        Table().Sync();
    }

    // The playing page of a fresh quiet game, as the table renders it.
    RgbImage PlayingPage(std::uint64_t seed = 5) {
        practice::PracticeGame game(QuietConfig(seed));
        return practice::RenderPage(game, pictures_);
    }
    RgbImage EndPage(std::uint64_t seed = 5) {
        practice::PracticeGame game(QuietConfig(seed));
        FinishGame(game);
        return practice::RenderPage(game, pictures_);
    }

    WindowRect RectOf(WindowHandle window) { return desktop_.WindowRectOf(window).value(); }

    practice::PictureBook pictures_{practice::ResourcePictureSource()};
};

// ---------------------------------------------------------------- the search cycle

// The playing screen's corner mark (12 x 12 around the anchor at content (300, 150)) is put in
// one region of the cycle and no region searched before it, by the frame around the content:
// the window is frame.left + 848 + frame.right wide and frame.top + 600 + frame.bottom high.
TEST_F(Location, EachRegionIsSearchedInItsPassOfTheCycle) {
    struct Case {
        int region;
        FrameInset frame;
    };
    // clang-format off
    const Case cases[] = {
        {1, {8, 88, 8, 8}},      // mark 302..313 x 232..243 of 864 x 696: top-left quarter
        {2, {300, 88, 8, 8}},    // x 594..605 right of W/2 = 578
        {3, {8, 330, 8, 8}},     // y 474..485 below H/2 = 469
        {4, {300, 330, 8, 8}},
        {5, {258, 88, 8, 8}},    // x 552..563 across W/2 = 557
        {6, {8, 310, 8, 8}},     // y 454..465 across H/2 = 459
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("region " + std::to_string(c.region));
        TableLayout layout;
        layout.frame = c.frame;
        layout.topLeft = {10, 10};
        OpenTable(QuietConfig(), layout);
        NewReader();
        for (int pass = 1; pass < c.region; ++pass) {
            EXPECT_FALSE(Reader().LocateGameArea()) << "pass " << pass;
            EXPECT_EQ(State().SearchStep, pass);
            EXPECT_FALSE(Reader().IsGameAreaLocated());
        }
        ASSERT_TRUE(Reader().LocateGameArea());
        EXPECT_EQ(State().SearchStep, c.region);
        EXPECT_EQ(Origin(), PlayingAnchor());
        EXPECT_TRUE(State().AreaFound);
        // While found, every pass watches the box around the anchor.
        ASSERT_TRUE(Reader().LocateGameArea());
        EXPECT_EQ(State().SearchStep, 7);
        EXPECT_EQ(Origin(), PlayingAnchor());
    }
}

TEST_F(Location, SearchStepCyclesWhileLostAndRestartsAtOneAfterALoss) {
    // A big titled window with no game on it: the cycle runs round.
    const WindowHandle empty = PlainWindow("Blank Page", "Chrome_WidgetWin_1", {20, 20, 900, 720});
    std::vector<int> steps;
    for (int pass = 0; pass < 8; ++pass) {
        EXPECT_FALSE(Reader().LocateGameArea());
        EXPECT_EQ(Reader().GameWindow(), empty);
        steps.push_back(State().SearchStep);
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2}));
    desktop_.DestroyWindow(empty);

    OpenTable(QuietConfig());
    NewReader();
    ASSERT_TRUE(Reader().LocateGameArea());  // region 1
    ASSERT_TRUE(Reader().LocateGameArea());
    EXPECT_EQ(State().SearchStep, 7);
    // The end screen has its anchor elsewhere: the watch box loses it in one pass ...
    ShowEndScreen();
    EXPECT_FALSE(Reader().LocateGameArea());
    EXPECT_FALSE(State().AreaFound);
    EXPECT_EQ(Reader().OriginX(), 0);
    EXPECT_EQ(Reader().OriginY(), 0);
    // ... and the search starts again from region 1; the end anchor lies in region 3.
    EXPECT_FALSE(Reader().LocateGameArea());
    EXPECT_EQ(State().SearchStep, 1);
    EXPECT_FALSE(Reader().LocateGameArea());
    EXPECT_EQ(State().SearchStep, 2);
    ASSERT_TRUE(Reader().LocateGameArea());
    EXPECT_EQ(State().SearchStep, 3);
    EXPECT_EQ(Origin(), EndAnchor());
}

// ---------------------------------------------------------------- what keeps and drops it

TEST_F(Location, MovingTheWindowWithoutResizingKeepsTheAnchor) {
    OpenTable(QuietConfig());
    ASSERT_EQ(LocateWithin(), 1);
    ASSERT_TRUE(Reader().LocateGameArea());
    const Point moves[] = {{37, 23}, {-30, 5}, {250, 300}, {1, 0}};
    for (const Point move : moves) {
        SCOPED_TRACE(std::to_string(move.x) + "," + std::to_string(move.y));
        WindowRect rect = RectOf(Browser());
        rect = {rect.left + move.x, rect.top + move.y, rect.right + move.x, rect.bottom + move.y};
        desktop_.SetWindowRect(Browser(), rect);
        ASSERT_TRUE(Reader().LocateGameArea());
        EXPECT_TRUE(State().AreaFound);
        EXPECT_EQ(State().SearchStep, 7);
        EXPECT_EQ(Origin(), PlayingAnchor());
        EXPECT_EQ(Reader().GameWindow(), Browser());
    }
}

// With the anchor right of the middle (region 2), a pass that searches region 1 cannot find
// it: so the pass right after the resize shows that the watch box was given up at once.
TEST_F(Location, AOnePixelResizeDropsTheAnchorInThatVeryPass) {
    const Point resizes[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const Point resize : resizes) {
        SCOPED_TRACE(std::to_string(resize.x) + "," + std::to_string(resize.y));
        TableLayout layout;
        layout.frame = {300, 88, 8, 8};
        layout.topLeft = {10, 10};
        OpenTable(QuietConfig(), layout);
        NewReader();
        ASSERT_EQ(LocateWithin(), 2);
        ASSERT_TRUE(Reader().LocateGameArea());
        ASSERT_EQ(State().SearchStep, 7);

        WindowRect rect = RectOf(Browser());
        rect.right += resize.x;
        rect.bottom += resize.y;
        desktop_.SetWindowRect(Browser(), rect);
        EXPECT_FALSE(Reader().LocateGameArea());
        EXPECT_EQ(State().SearchStep, 1);
        EXPECT_FALSE(State().AreaFound);
        // The next region of the cycle holds it again.
        ASSERT_TRUE(Reader().LocateGameArea());
        EXPECT_EQ(State().SearchStep, 2);
        EXPECT_EQ(Origin(), PlayingAnchor());
    }
}

TEST_F(Location, NothingIsCapturedWhileTheUserHoldsTheButton) {
    OpenTable(QuietConfig());
    // Not found yet: the pass answers that, and takes no picture.
    HoldButton();
    EXPECT_FALSE(Reader().LocateGameArea());
    EXPECT_EQ(Reader().Read().flags, GameScreen::BlankState());
    EXPECT_FALSE(Reader().WindowSnapshot());
    EXPECT_EQ(State().SearchStep, 0);
    ReleaseButton();

    const StateString playing = ReadLocated();
    ASSERT_TRUE(Reader().IsGameAreaLocated());
    ASSERT_EQ(playing, ExpectedState());
    const Board board = Reader().LastBoard();
    const std::uintptr_t snapshot = Reader().WindowSnapshot().GetBitmap().Handle();
    const int step = State().SearchStep;

    // The page changes under a held button: nothing of it is seen.
    ShowEndScreen();
    HoldButton();
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_TRUE(Reader().LocateGameArea());
        EXPECT_EQ(Reader().Read().flags, playing);
    }
    EXPECT_EQ(Reader().WindowSnapshot().GetBitmap().Handle(), snapshot);
    EXPECT_EQ(State().SearchStep, step);
    EXPECT_EQ(Reader().LastBoard().size(), board.size());
    EXPECT_FALSE(BoardsDiffer(Reader().LastBoard(), board));

    ReleaseButton();
    const StateString end = ReadLocated();
    EXPECT_NE(Reader().WindowSnapshot().GetBitmap().Handle(), snapshot);
    EXPECT_EQ(end, ExpectedState()) << StateDifferences(end, ExpectedState());
    EXPECT_TRUE(end.IsSet(111));
}

// ---------------------------------------------------------------- the game window

TEST_F(Location, AConfirmedWindowStaysTheGameWindowWhenAnotherBrowserOpensAbove) {
    OpenTable(QuietConfig());
    ASSERT_EQ(LocateWithin(), 1);
    EXPECT_EQ(State().KnownGameWindow, platform::kNoWindow);
    // The second pass confirms the window: the anchor's screen point lies in it.
    ASSERT_TRUE(Reader().LocateGameArea());
    EXPECT_EQ(State().KnownGameWindow, Browser());

    const WindowHandle other =
        PlainWindow("Another Tab", "Chrome_WidgetWin_1", {920, 40, 1560, 760});
    ASSERT_EQ(desktop_.TopLevelWindows().front(), other);
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_TRUE(Reader().FindGameWindow());
        EXPECT_EQ(Reader().GameWindow(), Browser());
        EXPECT_TRUE(Reader().LocateGameArea());
    }
}

TEST_F(Location, UntilAWindowIsConfirmedTheTopmostCandidateIsTaken) {
    OpenTable(QuietConfig());
    const WindowHandle other =
        PlainWindow("Another Tab", "Chrome_WidgetWin_1", {920, 40, 1560, 760});
    for (int pass = 0; pass < 7; ++pass) {
        EXPECT_FALSE(Reader().LocateGameArea());
        EXPECT_EQ(Reader().GameWindow(), other);
    }
    // Out of the way, it gives the table its turn.
    desktop_.MinimizeWindow(other);
    ASSERT_GT(LocateWithin(), 0);
    EXPECT_EQ(Reader().GameWindow(), Browser());
    EXPECT_EQ(Origin(), PlayingAnchor());
}

TEST_F(Location, TheProgramsOwnUntitledAndSmallWindowsArePassedOver) {
    struct Case {
        const char* what;
        std::string title;
        std::int32_t width;
        std::int32_t height;
        bool isMainWindow;
        bool tableChosen;
    };
    // clang-format off
    const Case cases[] = {
        {"own main window",           "Zentrel", 600, 500, true,  true},
        {"same window, not ours",     "Zentrel", 600, 500, false, false},
        {"untitled",                  "",        600, 500, false, true},
        {"450 wide",                  "Panel",   450, 500, false, true},
        {"400 high",                  "Panel",   600, 400, false, true},
        {"451 x 401",                 "Panel",   451, 401, false, false},
    };
    // clang-format on
    OpenTable(QuietConfig());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewReader();
        // Right of the table, so that it hides nothing of the page.
        const WindowHandle window =
            PlainWindow(c.title, "ToolWindow", {920, 40, 920 + c.width, 40 + c.height});
        Reader().SkipOwnWindow(c.isMainWindow ? window : platform::kNoWindow);
        EXPECT_TRUE(Reader().FindGameWindow());
        EXPECT_EQ(Reader().GameWindow(), c.tableChosen ? Browser() : window);
        EXPECT_EQ(Reader().LocateGameArea(), c.tableChosen);
        desktop_.DestroyWindow(window);
    }
}

TEST_F(Location, AMinimisedOrHiddenKnownWindowGivesWayToTheNextCandidate) {
    for (const bool minimise : {true, false}) {
        SCOPED_TRACE(minimise ? "minimised" : "hidden");
        const WindowHandle other =
            PlainWindow("Another Tab", "Chrome_WidgetWin_1", {920, 40, 1560, 760});
        OpenTable(QuietConfig());  // above the other window
        NewReader();
        ASSERT_EQ(LocateWithin(), 1);
        ASSERT_TRUE(Reader().LocateGameArea());
        ASSERT_EQ(State().KnownGameWindow, Browser());

        if (minimise) {
            desktop_.MinimizeWindow(Browser());
        } else {
            desktop_.ShowWindow(Browser(), false);
        }
        // The candidate is not the known window while an origin is known: nothing this pass.
        EXPECT_FALSE(Reader().LocateGameArea());
        EXPECT_EQ(Reader().GameWindow(), platform::kNoWindow);
        EXPECT_EQ(State().KnownGameWindow, platform::kNoWindow);
        EXPECT_FALSE(Reader().IsGameAreaLocated());
        // With the origin cleared the next candidate is taken.
        EXPECT_TRUE(Reader().FindGameWindow());
        EXPECT_EQ(Reader().GameWindow(), other);
        desktop_.DestroyWindow(other);
    }
}

TEST_F(Location, AWindowIsConfirmedOnlyWhenTheAnchorPointIsItsOwn) {
    OpenTable(QuietConfig());
    ASSERT_EQ(LocateWithin(), 1);
    ASSERT_EQ(State().KnownGameWindow, platform::kNoWindow);
    // A small window (no candidate) over the anchor's screen point.
    const WindowRect browser = RectOf(Browser());
    const Point anchor{browser.left + PlayingAnchor().x, browser.top + PlayingAnchor().y};
    const WindowHandle cover =
        PlainWindow("", "Tip", {anchor.x - 2, anchor.y - 2, anchor.x + 3, anchor.y + 3});
    EXPECT_FALSE(Reader().LocateGameArea());
    EXPECT_EQ(State().KnownGameWindow, platform::kNoWindow);
    EXPECT_EQ(Reader().GameWindow(), platform::kNoWindow);
    EXPECT_EQ(Reader().OriginX(), 0);

    desktop_.DestroyWindow(cover);
    ASSERT_GT(LocateWithin(), 0);
    EXPECT_EQ(State().KnownGameWindow, platform::kNoWindow);
    ASSERT_TRUE(Reader().LocateGameArea());
    EXPECT_EQ(State().KnownGameWindow, Browser());
}

// ---------------------------------------------------------------- zoom reset

// The user zooms the page of a window that showed the game out of the finder's reach (at no
// scale a browser shows the page): one Ctrl+0, in one input call, to that window, once a whole
// search cycle has missed the anchor and three seconds have passed.
TEST_F(Location, ControlZeroGoesOnlyToAWindowThatShowedTheGameAndLostIt) {
    OpenTable(QuietConfig());
    ASSERT_EQ(LocateWithin(), 1);
    EXPECT_TRUE(ProgramKeys().empty());
    UserZoomOutOfReach();
    ASSERT_EQ(Table().ZoomPercent(), 67);
    for (int pass = 0; pass < kSearchCyclePasses && !State().ZoomResetPending; ++pass) {
        Reader().LocateGameArea();
    }
    ASSERT_TRUE(State().ZoomResetPending);
    const std::uint32_t pending = State().ZoomTimerStart;
    for (std::uint32_t at : {500u, 1500u, 2999u}) {
        desktop_.AdvanceClock(pending + at - desktop_.TickCount());
        Reader().LocateGameArea();
        EXPECT_TRUE(ProgramKeys().empty()) << "at " << at;
    }
    desktop_.AdvanceClock(1);
    Reader().LocateGameArea();
    EXPECT_FALSE(State().ZoomResetPending);
    const std::vector<platform::sim::InputEvent> keys = ProgramKeys();
    ASSERT_EQ(keys.size(), 4u);
    const InputKind kinds[] = {InputKind::kKeyDown, InputKind::kKeyDown, InputKind::kKeyUp,
                               InputKind::kKeyUp};
    const int codes[] = {platform::vk::kControl, platform::vk::kZero, platform::vk::kZero,
                         platform::vk::kControl};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].kind, kinds[i]) << i;
        EXPECT_EQ(keys[i].virtualKey, codes[i]) << i;
        EXPECT_EQ(keys[i].topLevel, Browser()) << i;
        // One SendInput call: nothing the user types can come between the keys.
        EXPECT_EQ(keys[i].inputCall, keys[0].inputCall) << i;
    }
    EXPECT_EQ(Table().ZoomPercent(), 100);
    EXPECT_GT(LocateWithin(), 0);
    EXPECT_EQ(Origin(), PlayingAnchor());
    // The page read where it is: no further key.
    for (int pass = 0; pass < 20; ++pass) {
        desktop_.AdvanceClock(1000);
        Reader().LocateGameArea();
    }
    EXPECT_EQ(ProgramKeys().size(), 4u);
}

// Windows of a browser's class that never showed the game (a code editor or a chat program of
// the same class, a page zoomed out of reach before the game was ever seen in it) get no key,
// however long they stay in front.
TEST_F(Location, NoKeyGoesToAWindowThatNeverShowedTheGame) {
    struct Case {
        std::string title;
        std::string className;
    };
    const Case cases[] = {
        {"main.cpp - Code Editor", "Chrome_WidgetWin_1"},
        {"General - Chat", "Chrome_WidgetWin_1"},
        {"Battleship", "IEFrame"},
        {"Battleship", "MozillaWindowClass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + " / " + c.className);
        NewReader();
        desktop_.ClearInputLog();
        const WindowHandle window = PlainWindow(c.title, c.className, {30, 30, 900, 730});
        desktop_.SetForegroundWindow(window);
        for (int pass = 0; pass < 30; ++pass) {
            Reader().LocateGameArea();
            desktop_.AdvanceClock(500);
        }
        EXPECT_TRUE(ProgramKeys().empty());
        desktop_.DestroyWindow(window);
    }
    // The table's page at 67 % from the start shows neither its anchor nor its home icon, and
    // is too small to be found at any scale.
    TableLayout layout;
    layout.zoomPercent = 67;
    OpenTable(QuietConfig(), layout);
    NewReader();
    desktop_.ClearInputLog();
    desktop_.SetForegroundWindow(Browser());
    for (int pass = 0; pass < 60; ++pass) {
        Reader().LocateGameArea();
        desktop_.AdvanceClock(500);
    }
    EXPECT_EQ(ProgramKeys().empty(), !State().HomeIconSeenInWindow);
}

// The reset waits while another window is in front, or the window shows another tab (its title
// is not the one it had with the game); it goes once the game's tab is back in front.
TEST_F(Location, ControlZeroWaitsForTheGamesWindowAndTabInFront) {
    OpenTable(QuietConfig());
    ASSERT_EQ(LocateWithin(), 1);
    const std::string gameTitle = desktop_.WindowTitle(Browser(), 256);
    UserZoomOutOfReach();
    for (int pass = 0; pass < kSearchCyclePasses; ++pass) Reader().LocateGameArea();
    ASSERT_TRUE(State().ZoomResetPending);

    const WindowHandle other = PlainWindow("Chat", "ChatWindow", {1200, 900, 1400, 1000});
    desktop_.SetForegroundWindow(other);
    for (int pass = 0; pass < 10; ++pass) {
        desktop_.AdvanceClock(500);
        Reader().LocateGameArea();
    }
    EXPECT_TRUE(ProgramKeys().empty());
    desktop_.SetForegroundWindow(Browser());
    desktop_.SetWindowTitle(Browser(), "Inbox - Mail");
    for (int pass = 0; pass < 10; ++pass) {
        desktop_.AdvanceClock(500);
        Reader().LocateGameArea();
    }
    EXPECT_TRUE(ProgramKeys().empty());
    EXPECT_TRUE(State().ZoomResetPending);
    desktop_.SetWindowTitle(Browser(), gameTitle);
    Reader().LocateGameArea();
    EXPECT_EQ(ProgramKeys().size(), 4u);
    EXPECT_EQ(Table().ZoomPercent(), 100);
}

// A page that stays zoomed out of reach after every reset (the user zooms it again, or the
// browser's default zoom is not 100 %) gets a bounded number of resets; finding the anchor again
// renews them.
TEST_F(Location, ResetsThatDoNotBringTheAnchorBackAreBounded) {
    OpenTable(QuietConfig());
    ASSERT_EQ(LocateWithin(), 1);
    const auto passAMinute = [this] {
        for (int pass = 0; pass < 120; ++pass) {
            if (Table().ZoomPercent() == 100) UserZoomOutOfReach();
            Reader().LocateGameArea();
            desktop_.AdvanceClock(500);
        }
    };
    // The unanswered resets, then (the keys may have been lost on the way) one more once the
    // backoff has passed: a minute holds one.
    const std::size_t perMinute = 4u * (kZoomResetsUnanswered + 1);
    passAMinute();
    EXPECT_EQ(ProgramKeys().size(), perMinute);
    // The user brings it back to 100 %: found, and the next zoom earns resets again.
    UserZoomReset();
    ASSERT_GT(LocateWithin(), 0);
    passAMinute();
    EXPECT_EQ(ProgramKeys().size(), 2 * perMinute);
}

TEST_F(Location, ControlZeroGoesToBrowsersOnly) {
    struct Case {
        std::string className;
        bool sent;
    };
    const Case cases[] = {
        {"IEFrame", true},
        {"MozillaWindowClass", true},
        {"Chrome_WidgetWin_1", true},
        {"ApplicationFrameWindow", false},  // without an Edge child: not a browser
        {"Notepad", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        TableLayout layout;
        layout.browserClass = c.className;
        OpenTable(QuietConfig(), layout);
        NewReader();
        desktop_.ClearInputLog();
        ASSERT_GT(LocateWithin(), 0);
        UserZoomIn();
        for (int pass = 0; pass < kSearchCyclePasses; ++pass) Reader().LocateGameArea();
        desktop_.AdvanceClock(3000);
        Reader().LocateGameArea();
        const std::vector<platform::sim::InputEvent> keys = ProgramKeys();
        EXPECT_EQ(keys.size(), c.sent ? 4u : 0u);
        for (const platform::sim::InputEvent& key : keys) EXPECT_EQ(key.topLevel, Browser());
        EXPECT_EQ(Table().ZoomPercent(), c.sent ? 100 : 110);
    }
}

// ---------------------------------------------------------------- zoom steps at a display scale

class ZoomSteps : public Location {
protected:
    // Opens the table at a display scale with the browser in front and lets the reader pass
    // `seconds` of passes, four a second.
    void OpenAt(int deviceScale, platform::Resample filter) {
        TableLayout layout;
        layout.deviceScalePercent = deviceScale;
        layout.resample = filter;
        OpenTable(QuietConfig(), layout);
        NewReader();
        desktop_.ClearInputLog();
    }
    void Pass(int seconds) {
        for (int pass = 0; pass < 4 * seconds; ++pass) {
            Reader().LocateGameArea();
            desktop_.AdvanceClock(250);
        }
    }
    // The zoom commands the program's keys made, in order: '-', '+' or '0', each checked to be
    // Ctrl with one key, in one input call, to the browser.
    std::string ZoomCommands() {
        const std::vector<platform::sim::InputEvent> keys = ProgramKeys();
        std::string commands;
        for (std::size_t i = 0; i + 4 <= keys.size(); i += 4) {
            EXPECT_EQ(keys[i].virtualKey, platform::vk::kControl);
            EXPECT_EQ(keys[i + 3].virtualKey, platform::vk::kControl);
            EXPECT_EQ(keys[i + 1].virtualKey, keys[i + 2].virtualKey);
            for (std::size_t k = i; k < i + 4; ++k) {
                EXPECT_EQ(keys[k].inputCall, keys[i].inputCall);
                EXPECT_EQ(keys[k].topLevel, Browser());
            }
            const int key = keys[i + 1].virtualKey;
            commands += key == platform::vk::kOemMinus  ? '-'
                        : key == platform::vk::kOemPlus ? '+'
                        : key == platform::vk::kZero    ? '0'
                                                        : '?';
        }
        EXPECT_EQ(keys.size() % 4, 0u);
        return commands;
    }
};

// A page at a display scale that a zoom level undoes: Ctrl+minus, one step at a time, each
// after the page was seen at the scale the last one left, until the page is one to one. It is
// then found where it lies at 100 %, the window is brought to the game area's size, and no
// further key goes.
TEST_F(ZoomSteps, APageAtADisplayScaleIsZoomedToOneToOne) {
    struct Case {
        int deviceScale;
        platform::Resample filter;
        int zoom;
        std::string commands;
    };
    const Case cases[] = {
        {125, platform::Resample::kBilinear, 80, "--"},
        {150, platform::Resample::kBicubic, 67, "----"},
        {200, platform::Resample::kArea, 50, "-----"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceScale);
        OpenAt(c.deviceScale, c.filter);
        desktop_.SetForegroundWindow(Browser());
        Pass(30);
        EXPECT_TRUE(State().AreaFound);
        EXPECT_EQ(Table().ZoomPercent(), c.zoom);
        EXPECT_EQ(Origin(), PlayingAnchor());
        const std::optional<platform::WindowRect> content =
            desktop_.WindowRectOf(Table().ContentWindow());
        ASSERT_TRUE(content.has_value());
        EXPECT_EQ(content->Width(), practice::kContentWidth);
        EXPECT_EQ(ZoomCommands(), c.commands);
        Pass(10);
        EXPECT_EQ(ZoomCommands(), c.commands);
    }
}

// Where no zoom level shows the page one to one (175 %), the steps go until the scale passes
// one to one, then one Ctrl+0 brings the page back to the browser's default zoom, where it stays.
TEST_F(ZoomSteps, WhereNoZoomLevelFitsThePageGoesBackToTheDefaultZoom) {
    OpenAt(175, platform::Resample::kBilinear);
    desktop_.SetForegroundWindow(Browser());
    Pass(40);
    EXPECT_FALSE(State().AreaFound);
    EXPECT_TRUE(State().ScaleOutOfReach);
    EXPECT_EQ(ZoomCommands(), "-----0");
    EXPECT_EQ(Table().ZoomPercent(), 100);
    Pass(30);
    EXPECT_EQ(ZoomCommands(), "-----0");
}

// The keys go only to the game window in front: none while another window is; with auto-play
// on, the browser is brought to the front for them.
TEST_F(ZoomSteps, TheStepsWaitForTheBrowserInFrontOrAutoPlayBringsIt) {
    OpenAt(125, platform::Resample::kBilinear);
    const WindowHandle other = PlainWindow("Chat", "ChatWindow", {1200, 900, 1400, 1000});
    desktop_.SetForegroundWindow(other);
    Pass(30);
    EXPECT_EQ(ZoomCommands(), "");
    EXPECT_TRUE(State().ScaledPageSeenInWindow);
    controllerFlags_.autoPlay = true;
    Pass(30);
    EXPECT_EQ(desktop_.ForegroundWindow(), Browser());
    EXPECT_EQ(ZoomCommands(), "--");
    EXPECT_TRUE(State().AreaFound);
}

// ---------------------------------------------------------------- size correction

TEST_F(Location, AChromeWindowIsBroughtToTheGameAreaSize) {
    struct Case {
        int dw;
        int dh;
        int passes;  // passes after the resize by which the content child is 848 x 600
    };
    // A wrong height is set right together with the width, with 5 pixels of width to spare,
    // which the next pass takes back; a wrong width alone is set right at once. The home icon
    // stays inside its strip throughout, so that every pass may correct.
    const Case cases[] = {{0, 30, 2}, {0, -25, 2}, {10, 0, 1}, {-10, 0, 1}, {-6, 12, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dw) + "," + std::to_string(c.dh));
        OpenTable(QuietConfig());
        NewReader();
        const WindowRect original = RectOf(Browser());
        ASSERT_EQ(LocateWithin(), 1);
        ASSERT_TRUE(State().HomeIconFound);

        desktop_.SetWindowRect(Browser(), {original.left, original.top, original.right + c.dw,
                                           original.bottom + c.dh});
        desktop_.AdvanceClock(50);  // the browser lays its content out again
        std::vector<Point> sizes;   // the window's size after each pass
        WindowRect content = RectOf(Table().ContentWindow());
        while (sizes.size() < 4 && (content.Width() != practice::kContentWidth ||
                                    content.Height() != practice::kContentHeight)) {
            Reader().LocateGameArea();
            desktop_.AdvanceClock(500);
            content = RectOf(Table().ContentWindow());
            sizes.push_back({RectOf(Browser()).Width(), RectOf(Browser()).Height()});
        }
        EXPECT_EQ(content.Width(), practice::kContentWidth);
        EXPECT_EQ(content.Height(), practice::kContentHeight);
        ASSERT_EQ(static_cast<int>(sizes.size()), c.passes);
        if (c.passes == 2) {
            EXPECT_EQ(sizes[0], (Point{original.Width() + 5, original.Height()}));
        }
        // The window keeps its place and stays at that size.
        EXPECT_EQ(RectOf(Browser()), original);
        for (int more = 0; more < 4; ++more) {
            Reader().LocateGameArea();
            desktop_.AdvanceClock(500);
        }
        EXPECT_EQ(RectOf(Browser()), original);
        EXPECT_GT(LocateWithin(), 0);
    }
}

// The user makes the window larger, and the browser lays its page out again only a moment
// later: the first pass still sees the old content size, and afterwards the home icon lies out
// of its strip. The window showed the game, so it is brought back all the same.
TEST_F(Location, AWindowEnlargedBeforeItsPageIsLaidOutIsStillBroughtBack) {
    OpenTable(QuietConfig());
    NewReader();
    const WindowRect original = RectOf(Browser());
    ASSERT_EQ(LocateWithin(), 1);
    ASSERT_TRUE(State().HomeIconFound);
    desktop_.SetWindowRect(
        Browser(), {original.left, original.top, original.right + 40, original.bottom + 40});
    Reader().LocateGameArea();  // the content child is not resized yet
    EXPECT_FALSE(State().HomeIconFound);
    for (int pass = 0; pass < 4 && RectOf(Browser()) != original; ++pass) {
        desktop_.AdvanceClock(500);
        Reader().LocateGameArea();
    }
    EXPECT_EQ(RectOf(Browser()), original);
}

// Other browsers are measured as they are. A page window of each class with a content child
// 838 x 630 (the home icon inside its strip): only the Chrome type is resized.
TEST_F(Location, OtherBrowsersAreNotResized) {
    struct Case {
        std::string className;
        bool resized;
    };
    const Case cases[] = {
        {"MozillaWindowClass", false},
        {"IEFrame", false},
        {"Chrome_WidgetWin_1", true},
    };
    const RgbImage page = PlayingPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        NewReader();
        const WindowHandle window =
            PageWindow(c.className, page, {30, 30}, {8, 88, 8, 8}, 838, 630);
        const WindowRect before = RectOf(window);
        bool homeIconSeen = false;
        for (int pass = 0; pass < 5; ++pass) {
            Reader().LocateGameArea();
            homeIconSeen = homeIconSeen || State().HomeIconFound;
            desktop_.AdvanceClock(400);
        }
        EXPECT_TRUE(homeIconSeen);
        EXPECT_EQ(RectOf(window) != before, c.resized);
        desktop_.DestroyWindow(window);
    }
}

// An Edge window: its content child is made as tall as the home icon's centre (from the
// child's top) plus 520, and 848 wide, with 5 pixels of width to spare in the first pass.
TEST_F(Location, AnEdgeWindowIsBroughtToTheHeightBelowItsHomeIcon) {
    const RgbImage page = PlayingPage();
    const FrameInset frame{8, 88, 8, 8};
    const WindowHandle window = PageWindow("ApplicationFrameWindow", page, {30, 30}, frame, 848,
                                           650, std::string(kEdgeContentClass));
    platform::sim::WindowSpec title;
    title.title = "Battleship - Microsoft Edge";
    title.className = "TitleBar";
    title.rect = {8, 8, 200, 30};
    desktop_.CreateChildWindow(window, title);
    const WindowRect before = RectOf(window);
    for (int pass = 0; pass < 5 && !State().HomeIconFound; ++pass) {
        Reader().LocateGameArea();
        desktop_.AdvanceClock(400);
    }
    ASSERT_TRUE(State().HomeIconFound);
    // The icon's centre lies inside the page's icon, in window coordinates.
    const Point icon = State().HomeIconPoint;
    EXPECT_GT(icon.y, frame.top + practice::kHomeIconTopLeft.y);
    EXPECT_LT(icon.y, frame.top + practice::kHomeIconTopLeft.y + 40);
    Reader().LocateGameArea();
    const std::int32_t target = icon.y - frame.top + kEdgeHeightBelowHomeIcon;
    const WindowRect after = RectOf(window);
    EXPECT_EQ(after.Height(), before.Height() - 650 + target);
    EXPECT_EQ(after.Width(), before.Width() + 5);
}

// ---------------------------------------------------------------- the edge mark

// The surroundings of an edge mark at P = (100, 200) of a plain window: N pixels of a dark
// shade in the band to its right, N of orange in the box below or above it.
TEST_F(Location, AnEdgeMarkIsAcceptedByTheDarkBandAndTheOrange) {
    constexpr Point p{100, 200};
    const PixelRect band{p.x + 35, p.y - 8, p.x + 140, p.y + 10};
    const PixelRect below{p.x + 20, p.y + 12, p.x + 30, p.y + 28};
    const PixelRect above{p.x + 20, p.y - 23, p.x + 30, p.y - 7};
    struct Case {
        const char* what;
        int dark;
        platform::Colour darkShade;
        int black;
        int orangeBelow;
        int orangeAbove;
        platform::Colour orange;
        int tolerance;
        bool accepted;
    };
    const platform::Colour dark = Rgb(33, 33, 33);
    const platform::Colour orange = Rgb(255, 150, 0);
    // clang-format off
    const Case cases[] = {
        {"50 dark, 10 below",        50, dark,               0, 10,  0, orange, 35, true},
        {"49 dark",                  49, dark,               0, 10,  0, orange, 35, false},
        {"50 black",                  0, dark,              50, 10,  0, orange, 35, true},
        {"49 black",                  0, dark,              49, 10,  0, orange, 35, false},
        {"30 dark and 30 black",     30, dark,              30, 10,  0, orange, 35, false},
        {"dark shade 5 off",         50, Rgb(38, 28, 33),    0, 10,  0, orange, 35, true},
        {"dark shade 6 off",         50, Rgb(39, 33, 33),    0, 10,  0, orange, 35, false},
        {"no dark band",              0, dark,               0, 40, 40, orange, 35, false},
        {"10 above",                 50, dark,               0,  0, 10, orange, 35, true},
        {"9 below",                  50, dark,               0,  9,  0, orange, 35, false},
        {"9 above",                  50, dark,               0,  0,  9, orange, 35, false},
        {"5 below and 5 above",      50, dark,               0,  5,  5, orange, 35, false},
        {"orange 35 off",            50, dark,               0, 10,  0, Rgb(220, 185, 35), 35, true},
        {"orange 35 off, tol 34",    50, dark,               0, 10,  0, Rgb(220, 185, 35), 34, false},
        {"exact orange, tol 0",      50, dark,               0, 10,  0, orange,  0, true},
    };
    // clang-format on
    auto paint = [](RgbImage& picture, const PixelRect& area, int count, platform::Colour colour,
                    int skip = 0) {
        int n = 0;
        for (int y = area.top; y <= area.bottom; ++y) {
            for (int x = area.left; x <= area.right; ++x, ++n) {
                if (n >= skip && n < skip + count) picture.Set(x, y, colour);
            }
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RgbImage picture(600, 450, Rgb(100, 100, 120));
        paint(picture, band, c.dark, c.darkShade);
        paint(picture, band, c.black, Rgb(0, 0, 0), c.dark);
        paint(picture, below, c.orangeBelow, c.orange);
        paint(picture, above, c.orangeAbove, c.orange);
        NewReader();
        const WindowHandle window = PictureWindow(picture, {50, 50});
        ASSERT_TRUE(Reader().FindGameWindow());
        ASSERT_EQ(Reader().GameWindow(), window);
        ASSERT_TRUE(screen::SnapshotWindow(captures_, window));
        EXPECT_EQ(AcceptEdgeMark(captures_, window, p, c.tolerance), c.accepted);
        desktop_.DestroyWindow(window);
    }
}

// The end screen's edge mark with its surroundings taken away: it is found and rejected, and
// no other mark stands in for it.
TEST_F(Location, AnEndScreenWithoutItsSurroundingsIsNotLocated) {
    const RgbImage intact = EndPage();
    const PixelPoint p = practice::kEndAnchor;
    const PixelRect band{p.x + 35, p.y - 8, p.x + 140, p.y + 10};
    const PixelRect orangeBoxes[] = {{p.x + 20, p.y + 12, p.x + 30, p.y + 28},
                                     {p.x + 20, p.y - 23, p.x + 30, p.y - 7}};
    // The areas are painted over whole: the results panel's orange counts too at tolerance 35.
    const platform::Colour slate = Rgb(60, 60, 90);
    RgbImage noBand = intact;
    FillArea(noBand, band, slate);
    RgbImage noOrange = intact;
    for (const PixelRect& box : orangeBoxes) FillArea(noOrange, box, slate);
    ASSERT_NE(noBand, intact);
    ASSERT_NE(noOrange, intact);

    struct Case {
        const char* what;
        const RgbImage* page;
        bool located;
    };
    const Case cases[] = {{"intact", &intact, true},
                          {"no dark band", &noBand, false},
                          {"no orange", &noOrange, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewReader();
        const FrameInset frame{8, 88, 8, 8};
        const WindowHandle window = PageWindow("Chrome_WidgetWin_1", *c.page, {30, 30}, frame,
                                               practice::kContentWidth, practice::kContentHeight);
        EXPECT_EQ(LocateWithin() > 0, c.located);
        if (c.located) {
            EXPECT_EQ(Origin(), (Point{p.x + frame.left, p.y + frame.top}));
        }
        desktop_.DestroyWindow(window);
    }
}

// AreaInLeftThird: the end screen's edge mark at window x 338, in windows 1017 and 1016 wide
// (W div 3 = 339 and 338); the playing screen's alternative marks never set it.
TEST_F(Location, TheLeftThirdFlagIsForAnEdgeMarkLeftOfOneThird) {
    struct Case {
        const char* what;
        int frameRight;
        bool endScreen;
        int playingMark;
        bool leftThird;
    };
    // clang-format off
    const Case cases[] = {
        {"edge mark at W div 3 - 1", 161, true,  157, true},
        {"edge mark at W div 3",     160, true,  157, false},
        {"edge mark well left",      400, true,  157, true},
        {"mark 157 at W div 3 - 1",   71, false, 157, false},
        {"mark 222 at W div 3 - 1",   71, false, 222, false},
        {"mark 223 at W div 3 - 1",   71, false, 223, false},
        {"mark 232 at W div 3 - 1",   71, false, 232, false},
        {"mark 157 well left",       300, false, 157, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableLayout layout;
        layout.frame = {8, 88, c.frameRight, 8};
        layout.topLeft = {10, 10};
        GameConfig config = QuietConfig();
        config.playingMark = c.playingMark;
        OpenTable(config, layout);
        NewReader();
        if (c.endScreen) ShowEndScreen();
        const int width = RectOf(Browser()).Width();
        const Point anchor = c.endScreen ? EndAnchor() : PlayingAnchor();
        ASSERT_GT(LocateWithin(), 0);
        ASSERT_EQ(Origin(), anchor);
        // The layouts put the mark where the case's name says.
        if (c.frameRight == 161 || c.frameRight == 71) {
            EXPECT_EQ(anchor.x, width / 3 - 1);
        } else if (c.frameRight == 160) {
            EXPECT_EQ(anchor.x, width / 3);
        } else {
            EXPECT_LT(anchor.x, width / 3 - 1);
        }
        EXPECT_EQ(State().AreaInLeftThird, c.leftThird);
        // The watch box keeps the answer.
        ASSERT_TRUE(Reader().LocateGameArea());
        EXPECT_EQ(State().AreaInLeftThird, c.leftThird);
    }
}

}  // namespace
}  // namespace game::testing
