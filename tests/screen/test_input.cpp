#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "aim_interposer.h"
#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "recording_system.h"
#include "screen/input.h"
#include "screen/random.h"

namespace {

using namespace screen;

using platform::Point;
using platform::WindowHandle;
using platform::WindowRect;
using platform::sim::InputEvent;
using platform::sim::InputKind;
using platform::sim::MouseButton;
using platform::sim::SimDesktop;
using platform::sim::SimDesktopOptions;
namespace mouse = platform::mouse;

constexpr std::uint32_t kAbsoluteMove = mouse::kMove | mouse::kAbsolute | mouse::kVirtualDesk;

SimDesktopOptions FullHd() {
    SimDesktopOptions options;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    return options;
}

// A 1920 x 1080 desktop with one 848 x 600 game window at (200, 100), installed as the system
// through a recorder of the raw events.
class InputTest : public ::testing::Test {
protected:
    InputTest() {
        platform::sim::WindowSpec windowSpec;
        windowSpec.title = "Pogo Battleship";
        windowSpec.className = "Chrome_WidgetWin_1";
        windowSpec.rect = WindowRect{200, 100, 1048, 700};
        game_ = desktop_.CreateTopLevelWindow(windowSpec);
        desktop_.UserMovePointer(Point{1500, 900});
        desktop_.ClearInputLog();
        SeedRandom(12345);
    }

    std::vector<InputEvent> EventsOf(InputKind kind) const {
        std::vector<InputEvent> out;
        for (const InputEvent& event : desktop_.InputLog()) {
            if (event.kind == kind) out.push_back(event);
        }
        return out;
    }

    SimDesktop desktop_{FullHd()};
    RecordingSystem recorder_{desktop_};
    platform::ScopedSystem installed_{recorder_};
    WindowHandle game_ = platform::kNoWindow;
};

TEST_F(InputTest, ClickSendsMoveDownUpAndRestoreOneAtATime) {
    ASSERT_TRUE(ClickAt(game_, 97, 197, 103, 203, kPrimaryButton, true, 20, 0));
    ASSERT_EQ(recorder_.sent.size(), 4u);
    const SentMouseEvent aim = recorder_.sent[0];
    EXPECT_EQ(aim.flags, kAbsoluteMove);
    // The button events carry the aimed point themselves.
    EXPECT_EQ(recorder_.sent[1],
              (SentMouseEvent{aim.dx, aim.dy, kAbsoluteMove | mouse::kLeftDown}));
    EXPECT_EQ(recorder_.sent[2], (SentMouseEvent{aim.dx, aim.dy, kAbsoluteMove | mouse::kLeftUp}));
    EXPECT_EQ(recorder_.sent[3].flags, kAbsoluteMove);
}

TEST_F(InputTest, ClicksSpreadOverTheHalfOpenArea) {
    std::set<std::int32_t> xs;
    std::set<std::int32_t> ys;
    for (int i = 0; i < 600; ++i) {
        desktop_.ClearInputLog();
        ASSERT_TRUE(ClickAt(game_, 97, 197, 103, 203, kPrimaryButton, true, 20, 0));
        const std::vector<InputEvent> downs = EventsOf(InputKind::kButtonDown);
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0].topLevel, game_);
        xs.insert(downs[0].inTopLevel.x);
        ys.insert(downs[0].inTopLevel.y);
    }
    EXPECT_EQ(xs, (std::set<std::int32_t>{97, 98, 99, 100, 101, 102}));
    EXPECT_EQ(ys, (std::set<std::int32_t>{197, 198, 199, 200, 201, 202}));
}

TEST_F(InputTest, DelaysFollowTheClockAndThePointerComesBack) {
    const Point before = desktop_.CursorPos();
    const std::uint32_t start = desktop_.TickCount();
    ASSERT_TRUE(ClickAt(game_, 300, 300, 306, 306, kPrimaryButton, true, 20, 5));

    const std::vector<InputEvent> moves = EventsOf(InputKind::kMouseMove);
    const std::vector<InputEvent> downs = EventsOf(InputKind::kButtonDown);
    const std::vector<InputEvent> ups = EventsOf(InputKind::kButtonUp);
    // The aim, the button events (each moving onto the aimed point first) and the restore.
    ASSERT_EQ(moves.size(), 4u);
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(moves[1].screen, moves[0].screen);
    EXPECT_EQ(moves[2].screen, moves[0].screen);
    EXPECT_EQ(moves[0].tick, start);
    EXPECT_EQ(downs[0].tick - moves[0].tick, 5u);  // settle delay
    const std::uint32_t held = ups[0].tick - downs[0].tick;
    EXPECT_GE(held, 8u);
    EXPECT_LE(held, 15u);
    EXPECT_EQ(moves[3].tick - ups[0].tick, 20u);  // restore delay
    EXPECT_EQ(desktop_.CursorPos(), before);
    EXPECT_EQ(desktop_.TickCount() - start, 5u + held + 20u);
}

TEST_F(InputTest, HoldTimeVariesWithinEightToFifteen) {
    std::set<std::uint32_t> held;
    for (int i = 0; i < 400; ++i) {
        recorder_.sleeps.clear();
        ASSERT_TRUE(ClickAt(game_, 10, 10, 16, 16, kPrimaryButton, false, 0, 0));
        ASSERT_EQ(recorder_.sleeps.size(), 2u);  // settle, hold
        held.insert(recorder_.sleeps[1]);
    }
    EXPECT_EQ(held, (std::set<std::uint32_t>{8, 9, 10, 11, 12, 13, 14, 15}));
}

TEST_F(InputTest, WithoutRestoreThePointerStaysOnTheClickPoint) {
    ASSERT_TRUE(ClickAt(game_, 400, 250, 406, 256, kPrimaryButton, false, 20, 0));
    EXPECT_EQ(recorder_.sent.size(), 3u);
    const Point at = desktop_.CursorPos();
    EXPECT_GE(at.x, 200 + 400);
    EXPECT_LT(at.x, 200 + 406);
    EXPECT_GE(at.y, 100 + 250);
    EXPECT_LT(at.y, 100 + 256);
}

TEST_F(InputTest, ClosedWindowGetsNothingButTheDrawIsSpent) {
    ASSERT_TRUE(desktop_.DestroyWindow(game_));
    const Point before = desktop_.CursorPos();
    SeedRandom(99);
    EXPECT_FALSE(ClickAt(game_, 97, 197, 103, 203, kPrimaryButton, true, 20, 0));
    EXPECT_TRUE(recorder_.sent.empty());
    EXPECT_TRUE(recorder_.sleeps.empty());
    EXPECT_TRUE(desktop_.InputLog().empty());
    EXPECT_EQ(desktop_.CursorPos(), before);

    const int next = NextRandom();
    SeedRandom(99);
    NextRandom();
    NextRandom();
    EXPECT_EQ(next, NextRandom());
}

TEST_F(InputTest, EmptyAreaClicksItsFirstCornerAndSpendsTheDraw) {
    // An empty extent gives its first coordinate; a proper one still spreads over [low, high).
    struct Case {
        std::int32_t x1, y1, x2, y2;
        std::int32_t xLow, xHigh, yLow, yHigh;  // where the click may land, inclusive
    };
    const Case cases[] = {
        {50, 60, 50, 60, 50, 50, 60, 60},  // no extent at all
        {50, 60, 40, 70, 50, 50, 60, 69},  // x2 before x1
        {50, 60, 51, 20, 50, 50, 60, 60},  // one column; y2 before y1
        {50, 60, 56, 60, 50, 55, 60, 60},  // no rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ")");
        desktop_.ClearInputLog();
        SeedRandom(4242);
        ASSERT_TRUE(ClickAt(game_, c.x1, c.y1, c.x2, c.y2, kPrimaryButton, false, 0, 0));
        const std::vector<InputEvent> downs = EventsOf(InputKind::kButtonDown);
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_GE(downs[0].inTopLevel.x, c.xLow);
        EXPECT_LE(downs[0].inTopLevel.x, c.xHigh);
        EXPECT_GE(downs[0].inTopLevel.y, c.yLow);
        EXPECT_LE(downs[0].inTopLevel.y, c.yHigh);

        // Two draws for the point, one for the hold time.
        const int next = NextRandom();
        SeedRandom(4242);
        for (int i = 0; i < 3; ++i) NextRandom();
        EXPECT_EQ(next, NextRandom());
    }
}

TEST_F(InputTest, SwappedButtonsAreUndoneExceptForTheMiddleOne) {
    struct Case {
        bool swapped;
        int button;
        std::uint32_t down, up;
        MouseButton windowSees;
    };
    const Case cases[] = {
        {false, kPrimaryButton, mouse::kLeftDown, mouse::kLeftUp, MouseButton::kLeft},
        {false, kSecondaryButton, mouse::kRightDown, mouse::kRightUp, MouseButton::kRight},
        {false, kMiddleButton, mouse::kMiddleDown, mouse::kMiddleUp, MouseButton::kMiddle},
        {true, kPrimaryButton, mouse::kRightDown, mouse::kRightUp, MouseButton::kLeft},
        {true, kSecondaryButton, mouse::kLeftDown, mouse::kLeftUp, MouseButton::kRight},
        {true, kMiddleButton, mouse::kMiddleDown, mouse::kMiddleUp, MouseButton::kMiddle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "swapped " << c.swapped << ", button " << c.button);
        desktop_.SetMouseButtonsSwapped(c.swapped);
        desktop_.ClearInputLog();
        recorder_.sent.clear();
        ASSERT_TRUE(ClickAt(game_, 10, 10, 16, 16, c.button, true, 20, 0));
        ASSERT_EQ(recorder_.sent.size(), 4u);
        EXPECT_EQ(recorder_.sent[1].flags, kAbsoluteMove | c.down);
        EXPECT_EQ(recorder_.sent[2].flags, kAbsoluteMove | c.up);
        const std::vector<InputEvent> downs = EventsOf(InputKind::kButtonDown);
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0].button, c.windowSees);
    }
}

// The press goes down only where it was aimed: what moves between the aim and the press (the
// user's hand, a late pointer update, the window) stops it or cannot move it.
TEST_F(InputTest, ThePressLandsWhereAimedOrNotAtAll) {
    enum class When { kBeforeTheClick, kAfterAim, kAfterReadBack };
    struct Case {
        const char* what;
        When when;
        std::function<void(SimDesktop&, WindowHandle)> change;
        ClickOutcome outcome;
        bool pointerRestored;  // else it stays where the change left it
    };
    const WindowRect home{200, 100, 1048, 700};
    const Case cases[] = {
        {"the user moves the pointer after the aim", When::kAfterAim,
         [](SimDesktop& d, WindowHandle) {
             d.UserMovePointer({1700, 50});
         },
         ClickOutcome::kPointerMoved, false},
        {"a late pointer update arrives after the read-back", When::kAfterReadBack,
         [](SimDesktop& d, WindowHandle) {
             d.UserMovePointer({1700, 50});
         },
         ClickOutcome::kClicked, true},
        {"the window moves after the aim", When::kAfterAim,
         [](SimDesktop& d, WindowHandle w) {
             d.SetWindowRect(w, {240, 130, 1088, 730});
         },
         ClickOutcome::kWindowMoved, true},
        {"the window changes size after the aim", When::kAfterAim,
         [](SimDesktop& d, WindowHandle w) {
             d.SetWindowRect(w, {200, 100, 1000, 650});
         },
         ClickOutcome::kWindowMoved, true},
        {"the window moved after the page was read", When::kBeforeTheClick,
         [](SimDesktop& d, WindowHandle w) {
             d.SetWindowRect(w, {201, 100, 1049, 700});
         },
         ClickOutcome::kWindowMoved, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(desktop_.SetWindowRect(game_, home));
        desktop_.UserMovePointer(Point{1500, 900});
        desktop_.ClearInputLog();
        AimInterposer hand(recorder_);
        const platform::ScopedSystem over(hand);
        switch (c.when) {
            case When::kBeforeTheClick:
                c.change(desktop_, game_);
                break;
            case When::kAfterAim:
                hand.AfterAim([&] { c.change(desktop_, game_); });
                break;
            case When::kAfterReadBack:
                hand.AfterReadBack([&] { c.change(desktop_, game_); });
                break;
        }
        ClickConditions conditions;
        conditions.windowRect = home;  // the rectangle the page was read in
        const ClickResult result =
            ClickAt(game_, 97, 197, 103, 203, kPrimaryButton, true, 20, 0, conditions);
        EXPECT_EQ(result.outcome, c.outcome);
        const std::vector<InputEvent> downs = EventsOf(InputKind::kButtonDown);
        const std::vector<InputEvent> ups = EventsOf(InputKind::kButtonUp);
        if (c.outcome == ClickOutcome::kClicked) {
            ASSERT_EQ(downs.size(), 1u);
            ASSERT_EQ(ups.size(), 1u);
            for (const InputEvent& event : {downs[0], ups[0]}) {
                EXPECT_EQ(event.topLevel, game_);
                EXPECT_GE(event.inTopLevel.x, 97);
                EXPECT_LT(event.inTopLevel.x, 103);
                EXPECT_GE(event.inTopLevel.y, 197);
                EXPECT_LT(event.inTopLevel.y, 203);
            }
        } else {
            EXPECT_TRUE(downs.empty());
            EXPECT_TRUE(ups.empty());
        }
        if (c.pointerRestored) {
            EXPECT_EQ(desktop_.CursorPos(), (Point{1500, 900}));
        } else {
            EXPECT_EQ(desktop_.CursorPos(), (Point{1700, 50}));
        }
    }
}

// Three monitors: the primary one (1920 x 1080), one left of and above it and one right of it.
// A window on any of them, or across two, is clicked where aimed (within the one pixel that the
// absolute range rounds to) and the pointer goes back to whichever monitor it was on; a hand
// that moves the pointer after the aim still stops the press there.
TEST(ClickAtOnEveryMonitor, ThePressLandsWhereAimedOrNotAtAll) {
    SimDesktopOptions options = FullHd();
    options.otherMonitors = {{{-2560, -600, 0, 840}, 150}, {{1920, 0, 3200, 1024}, 100}};
    SimDesktop desktop(options);
    RecordingSystem recorder(desktop);
    AimInterposer hand(recorder);
    platform::ScopedSystem installed(hand);
    struct Case {
        const char* where;
        WindowRect window;
        Point pointer;  // where the user left it
    };
    const Case cases[] = {
        {"left of and above the primary", {-2400, -560, -1552, 40}, {2500, 900}},
        {"on the primary", {200, 100, 1048, 700}, {-2000, -500}},
        {"right of the primary", {2100, 300, 2948, 900}, {-10, 800}},
        {"across the primary's left edge", {-400, 200, 448, 800}, {3199, 1023}},
        {"at the top-left corner of the virtual screen", {-2560, -600, -1712, 0}, {0, 0}},
    };
    SeedRandom(2024);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        platform::sim::WindowSpec windowSpec;
        windowSpec.title = "Pogo Battleship";
        windowSpec.className = "Chrome_WidgetWin_1";
        windowSpec.rect = c.window;
        const WindowHandle window = desktop.CreateTopLevelWindow(windowSpec);
        for (int i = 0; i < 30; ++i) {
            desktop.UserMovePointer(c.pointer);
            desktop.ClearInputLog();
            const ClickResult result =
                ClickAt(window, 97, 197, 103, 203, kPrimaryButton, true, 20, 0);
            ASSERT_EQ(result.outcome, ClickOutcome::kClicked);
            std::vector<InputEvent> presses;
            for (const InputEvent& event : desktop.InputLog()) {
                if (event.kind != InputKind::kMouseMove) presses.push_back(event);
            }
            ASSERT_EQ(presses.size(), 2u);
            for (const InputEvent& event : presses) {
                EXPECT_EQ(event.topLevel, window);
                EXPECT_LE(std::abs(event.screen.x - result.aimed->x), 1);
                EXPECT_LE(std::abs(event.screen.y - result.aimed->y), 1);
            }
            const Point back = desktop.CursorPos();
            EXPECT_LE(std::abs(back.x - c.pointer.x), 1);
            EXPECT_LE(std::abs(back.y - c.pointer.y), 1);
        }

        desktop.UserMovePointer(c.pointer);
        desktop.ClearInputLog();
        hand.AfterAim([&] { desktop.UserMovePointer(c.pointer); });
        const ClickResult moved = ClickAt(window, 97, 197, 103, 203, kPrimaryButton, true, 20, 0);
        EXPECT_EQ(moved.outcome, ClickOutcome::kPointerMoved);
        for (const InputEvent& event : desktop.InputLog()) {
            EXPECT_EQ(event.kind, InputKind::kMouseMove);
        }
        EXPECT_EQ(desktop.CursorPos(), c.pointer);
        desktop.DestroyWindow(window);
    }
}

TEST_F(InputTest, RefusedInputIsNoClick) {
    AimInterposer system(recorder_);
    const platform::ScopedSystem over(system);
    system.refuseInput = true;
    const ClickResult result = ClickAt(game_, 97, 197, 103, 203, kPrimaryButton, true, 20, 0);
    EXPECT_EQ(result.outcome, ClickOutcome::kInputRefused);
    EXPECT_FALSE(result);
    EXPECT_TRUE(desktop_.InputLog().empty());
}

TEST_F(InputTest, ButtonDownFollowsTheUsersHand) {
    struct Case {
        bool swapped;
        MouseButton held;  // physical
        bool primaryDown, secondaryDown;
    };
    const Case cases[] = {
        {false, MouseButton::kNone, false, false}, {false, MouseButton::kLeft, true, false},
        {false, MouseButton::kRight, false, true}, {false, MouseButton::kMiddle, false, false},
        {true, MouseButton::kLeft, false, true},   {true, MouseButton::kRight, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "swapped " << c.swapped << ", held "
                                          << platform::sim::MouseButtonName(c.held));
        desktop_.SetMouseButtonsSwapped(c.swapped);
        if (c.held != MouseButton::kNone) desktop_.UserPressButton(c.held);
        EXPECT_EQ(IsMouseButtonDown(false), c.primaryDown);
        EXPECT_EQ(IsMouseButtonDown(true), c.secondaryDown);
        if (c.held != MouseButton::kNone) desktop_.UserReleaseButton(c.held);
    }
}

TEST_F(InputTest, MoveMouseToMapsOntoTheAbsoluteRange) {
    struct Case {
        Point screen;
        std::int32_t dx, dy;
    };
    const Case cases[] = {
        {{0, 0}, 0, 0},
        {{960, 540}, 32784, 32797},
        {{1919, 1079}, 65535, 65535},
        {{1, 1}, 34, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.screen.x << ", " << c.screen.y << ")");
        recorder_.sent.clear();
        EXPECT_EQ(MoveMouseTo(c.screen.x, c.screen.y), 1u);
        ASSERT_EQ(recorder_.sent.size(), 1u);
        EXPECT_EQ(recorder_.sent[0], (SentMouseEvent{c.dx, c.dy, kAbsoluteMove}));
    }
}

TEST(MoveMouseTo, OnePixelScreenMapsToTheOrigin) {
    SimDesktopOptions options;
    options.screenWidth = 1;
    options.screenHeight = 1;
    SimDesktop desktop(options);
    RecordingSystem recorder(desktop);
    platform::ScopedSystem installed(recorder);
    EXPECT_EQ(MoveMouseTo(0, 0), 1u);
    EXPECT_EQ(MoveMouseTo(5, 7), 1u);
    ASSERT_EQ(recorder.sent.size(), 2u);
    EXPECT_EQ(recorder.sent[1], (SentMouseEvent{0, 0, kAbsoluteMove}));
}

}  // namespace
