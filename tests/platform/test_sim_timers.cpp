#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"

namespace platform::sim {
namespace {

struct Tick {
    std::uint32_t id = 0;
    std::uint32_t at = 0;  // TickCount when the handler ran
    bool operator==(const Tick&) const = default;
};

void PrintTo(const Tick& tick, std::ostream* out) {
    *out << "{" << tick.id << " @" << tick.at << "}";
}

// A desktop with one dialog window that owns the timers, and a log of every tick delivered.
class SimTimersTest : public testing::Test {
protected:
    explicit SimTimersTest(std::uint32_t startTick = 0) : desk(Options(startTick)) {
        WindowSpec windowSpec;
        windowSpec.title = "Dialog";
        windowSpec.rect = {100, 100, 400, 300};
        dialog = desk.CreateTopLevelWindow(windowSpec);
    }

    static SimDesktopOptions Options(std::uint32_t startTick) {
        SimDesktopOptions options;
        options.startTick = startTick;
        return options;
    }

    // A handler that logs its tick and then runs `then`.
    std::function<void()> Logging(std::uint32_t id, std::function<void()> then = {}) {
        return [this, id, then] {
            ticks.push_back(Tick{id, desk.TickCount()});
            if (then) then();
        };
    }

    std::vector<std::uint32_t> TimesOf(std::uint32_t id) const {
        std::vector<std::uint32_t> times;
        for (const Tick& tick : ticks) {
            if (tick.id == id) times.push_back(tick.at);
        }
        return times;
    }

    SimDesktop desk;
    WindowHandle dialog = kNoWindow;
    std::vector<Tick> ticks;
};

// ---------------------------------------------------------------- arming

TEST_F(SimTimersTest, TicksFallOnEveryPeriodOfTheVirtualClock) {
    struct Case {
        std::string name;
        std::uint32_t period;
        std::uint32_t advance;
        std::vector<std::uint32_t> expected;
    };
    // clang-format off
    const Case cases[] = {
        {"4 x 301 ms pacing", 1204, 5000, {1204, 2408, 3612, 4816}},
        {"20 ms poll", 20, 100, {20, 40, 60, 80, 100}},
        {"below the 10 ms floor", 3, 35, {10, 20, 30}},
        {"zero counts as 10 ms", 0, 20, {10, 20}},
        {"one minute, one tick", 60000, 60000, {60000}},
        {"not yet due", 500, 499, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimDesktop fresh;
        const WindowHandle owner = fresh.CreateTopLevelWindow(WindowSpec{});
        std::vector<std::uint32_t> times;
        ASSERT_TRUE(
            fresh.SetTimer(owner, 104, c.period, [&] { times.push_back(fresh.TickCount()); }));
        fresh.AdvanceClock(c.advance);
        EXPECT_EQ(times, c.expected);
    }
}

TEST_F(SimTimersTest, AnIdIsOneTimerPerWindowAndArmingItAgainReplacesIt) {
    ASSERT_TRUE(desk.SetTimer(dialog, 105, 1000, Logging(1)));
    desk.AdvanceClock(600);
    // Same id: new callback, new period, counted from now; the old one never ticks again.
    ASSERT_TRUE(desk.SetTimer(dialog, 105, 300, Logging(2)));
    ASSERT_EQ(desk.ActiveTimers().size(), 1u);
    EXPECT_EQ(desk.ActiveTimers()[0].period, 300u);
    EXPECT_EQ(desk.ActiveTimers()[0].nextTick, 900u);
    desk.AdvanceClock(1000);
    EXPECT_EQ(TimesOf(1), std::vector<std::uint32_t>{});
    EXPECT_EQ(TimesOf(2), (std::vector<std::uint32_t>{900, 1200, 1500}));

    // The same id on another window is another timer.
    const WindowHandle other = desk.CreateTopLevelWindow(WindowSpec{});
    ASSERT_TRUE(desk.SetTimer(other, 105, 250, Logging(3)));
    desk.AdvanceClock(500);
    EXPECT_EQ(TimesOf(2), (std::vector<std::uint32_t>{900, 1200, 1500, 1800, 2100}));
    EXPECT_EQ(TimesOf(3), (std::vector<std::uint32_t>{1850, 2100}));
}

TEST_F(SimTimersTest, RefusesWhatWindowsRefuses) {
    EXPECT_FALSE(desk.SetTimer(kNoWindow, 1, 100, [] {}));        // thread timers not offered
    EXPECT_FALSE(desk.SetTimer(dialog + 0x1000, 1, 100, [] {}));  // no such window
    EXPECT_FALSE(desk.SetTimer(dialog, 1, 100, {}));              // nothing to call
    EXPECT_FALSE(desk.KillTimer(dialog, 1));                      // never armed
    EXPECT_TRUE(desk.ActiveTimers().empty());
    EXPECT_EQ(desk.Clock().PendingCalls(), 0u);

    ASSERT_TRUE(desk.SetTimer(dialog, 1, 100, [] {}));
    EXPECT_FALSE(desk.KillTimer(dialog, 2));
    EXPECT_TRUE(desk.KillTimer(dialog, 1));
    EXPECT_FALSE(desk.KillTimer(dialog, 1));
    EXPECT_EQ(desk.Clock().PendingCalls(), 0u);  // nothing left behind on the clock
}

// ---------------------------------------------------------------- through the message loop

TEST_F(SimTimersTest, SleepOnlyMovesTimeAndThePumpDeliversOneLateTick) {
    ASSERT_TRUE(desk.SetTimer(dialog, 105, 1204, Logging(105)));
    // Five periods pass without a pump: no tick yet, and one (not five) when the pump comes.
    desk.Sleep(6100);
    EXPECT_TRUE(ticks.empty());
    desk.PumpMessages();
    EXPECT_EQ(TimesOf(105), std::vector<std::uint32_t>{6100});
    desk.PumpMessages();
    EXPECT_EQ(TimesOf(105).size(), 1u);
    // The period grid is kept: the next expiry is the first multiple of 1204 after 6100.
    ASSERT_EQ(desk.ActiveTimers().size(), 1u);
    EXPECT_EQ(desk.ActiveTimers()[0].nextTick, 7224u);
    desk.AdvanceClock(2500);
    EXPECT_EQ(TimesOf(105), (std::vector<std::uint32_t>{6100, 7224, 8428}));
}

TEST_F(SimTimersTest, AHandlerThatHoldsTheThreadGetsOneTickAfterItNotABurst) {
    // The first handler sleeps past two more expiries (2408 and 3612).
    ASSERT_TRUE(desk.SetTimer(dialog, 105, 1204, Logging(105, [this] {
                                  if (ticks.size() == 1) desk.Sleep(3000);
                              })));
    desk.AdvanceClock(5000);
    EXPECT_EQ(TimesOf(105), (std::vector<std::uint32_t>{1204, 4204, 4816}));
}

TEST_F(SimTimersTest, ATickIsNeverDeliveredInsideItsOwnHandler) {
    int depth = 0;
    int deepest = 0;
    // The first tick runs a message loop of its own for 2500 ms, through two more expiries of
    // its timer (2000, 3000) and several of another timer.
    ASSERT_TRUE(desk.SetTimer(dialog, 1, 1000, Logging(1, [&] {
                                  ++depth;
                                  deepest = std::max(deepest, depth);
                                  if (TimesOf(1).size() == 1) desk.AdvanceClock(2500);
                                  --depth;
                              })));
    ASSERT_TRUE(desk.SetTimer(dialog, 2, 800, Logging(2)));
    desk.AdvanceClock(4000);
    EXPECT_EQ(deepest, 1);
    // Timer 1: the ticks due while its handler ran come as one, right after it returns.
    EXPECT_EQ(TimesOf(1), (std::vector<std::uint32_t>{1000, 3500, 4000}));
    // Timer 2 is another timer: the inner loop dispatches it, as a message loop would.
    EXPECT_EQ(TimesOf(2), (std::vector<std::uint32_t>{800, 1600, 2400, 3200, 4000}));
}

TEST_F(SimTimersTest, KillingAndArmingAgainInsideTheHandlerKeepsItClosedToNestedTicks) {
    int depth = 0;
    int deepest = 0;
    std::function<void()> handler = [&] {
        ticks.push_back(Tick{1, desk.TickCount()});
        ++depth;
        deepest = std::max(deepest, depth);
        if (ticks.size() == 1) {
            desk.KillTimer(dialog, 1);
            desk.SetTimer(dialog, 1, 300, handler);
            desk.AdvanceClock(1000);  // to 1400, past the new arming's 700, 1000 and 1300
        }
        --depth;
    };
    ASSERT_TRUE(desk.SetTimer(dialog, 1, 400, handler));
    desk.AdvanceClock(2000);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(TimesOf(1), (std::vector<std::uint32_t>{400, 1400, 1600, 1900}));
}

TEST_F(SimTimersTest, AHeldBackTickThatEndsInAPumpWaitsForTheNextPump) {
    ASSERT_TRUE(desk.SetTimer(dialog, 1, 100, Logging(1, [this] {
                                  if (TimesOf(1).size() == 1) {
                                      desk.Sleep(150);
                                      desk.PumpMessages();  // 200 is due: held back
                                  }
                              })));
    desk.Sleep(100);
    desk.PumpMessages();
    EXPECT_EQ(TimesOf(1), std::vector<std::uint32_t>{100});
    desk.PumpMessages();
    EXPECT_EQ(TimesOf(1), (std::vector<std::uint32_t>{100, 250}));
    desk.PumpMessages();
    EXPECT_EQ(TimesOf(1).size(), 2u);
}

// ---------------------------------------------------------------- handlers change timers

TEST_F(SimTimersTest, AHandlerThatKillsItsTimerTicksOnce) {
    bool killed = false;
    ASSERT_TRUE(desk.SetTimer(dialog, 103, 100,
                              Logging(103, [&] { killed = desk.KillTimer(dialog, 103); })));
    desk.AdvanceClock(1000);
    EXPECT_TRUE(killed);
    EXPECT_EQ(TimesOf(103), std::vector<std::uint32_t>{100});
    EXPECT_FALSE(desk.KillTimer(dialog, 103));
    EXPECT_EQ(desk.Clock().PendingCalls(), 0u);
}

TEST_F(SimTimersTest, AHandlerThatKillsAnotherTimerDueAtTheSameTimeStopsIt) {
    ASSERT_TRUE(desk.SetTimer(dialog, 1, 500, Logging(1, [this] { desk.KillTimer(dialog, 2); })));
    ASSERT_TRUE(desk.SetTimer(dialog, 2, 500, Logging(2)));
    desk.AdvanceClock(2000);
    EXPECT_EQ(TimesOf(1), (std::vector<std::uint32_t>{500, 1000, 1500, 2000}));
    EXPECT_TRUE(TimesOf(2).empty());
}

TEST_F(SimTimersTest, AKilledTimerWhoseTickWaitsForThePumpDoesNotTick) {
    ASSERT_TRUE(desk.SetTimer(dialog, 1, 100, Logging(1)));
    desk.Sleep(300);
    EXPECT_TRUE(desk.KillTimer(dialog, 1));
    desk.PumpMessages();
    desk.AdvanceClock(1000);
    EXPECT_TRUE(ticks.empty());
}

TEST_F(SimTimersTest, AHandlerRearmsItselfWithANewPeriod) {
    // Kill first, then arm again with the next period, as the play timer does: 500 ms at the
    // start, then 4 x 301 ms.
    std::function<void()> play = [&] {
        ticks.push_back(Tick{105, desk.TickCount()});
        desk.KillTimer(dialog, 105);
        desk.SetTimer(dialog, 105, 1204, play);
    };
    ASSERT_TRUE(desk.SetTimer(dialog, 105, 500, play));
    desk.AdvanceClock(4000);
    EXPECT_EQ(TimesOf(105), (std::vector<std::uint32_t>{500, 1704, 2908}));

    // Re-arming without the kill restarts the count too.
    ticks.clear();
    ASSERT_TRUE(desk.SetTimer(
        dialog, 104, 500, Logging(104, [this] { desk.SetTimer(dialog, 104, 700, Logging(104)); })));
    desk.AdvanceClock(2000);  // from 4000
    EXPECT_EQ(TimesOf(104), (std::vector<std::uint32_t>{4500, 5200, 5900}));
}

TEST_F(SimTimersTest, AHandlerArmsAnotherTimer) {
    ASSERT_TRUE(desk.SetTimer(dialog, 110, 20, Logging(110, [this] {
                                  if (TimesOf(110).size() == 3) {
                                      desk.KillTimer(dialog, 110);
                                      desk.SetTimer(dialog, 108, 60000, Logging(108));
                                  }
                              })));
    desk.AdvanceClock(61000);
    EXPECT_EQ(TimesOf(110), (std::vector<std::uint32_t>{20, 40, 60}));
    EXPECT_EQ(TimesOf(108), std::vector<std::uint32_t>{60060});
}

// ---------------------------------------------------------------- owners

TEST_F(SimTimersTest, TimersDieWithTheirWindow) {
    WindowSpec popupSpec;
    popupSpec.owner = dialog;
    const WindowHandle popup = desk.CreateTopLevelWindow(popupSpec);
    const WindowHandle child = desk.CreateChildWindow(dialog, WindowSpec{});
    const WindowHandle other = desk.CreateTopLevelWindow(WindowSpec{});
    ASSERT_TRUE(desk.SetTimer(dialog, 1, 100, Logging(1)));
    ASSERT_TRUE(desk.SetTimer(popup, 1, 100, Logging(2)));
    ASSERT_TRUE(desk.SetTimer(child, 1, 100, Logging(3)));
    ASSERT_TRUE(desk.SetTimer(other, 1, 100, Logging(4)));
    desk.Sleep(100);  // all four due, none delivered yet

    ASSERT_TRUE(desk.DestroyWindow(dialog));  // with its child and its owned pop-up
    desk.PumpMessages();
    desk.AdvanceClock(200);
    EXPECT_TRUE(TimesOf(1).empty());
    EXPECT_TRUE(TimesOf(2).empty());
    EXPECT_TRUE(TimesOf(3).empty());
    EXPECT_EQ(TimesOf(4), (std::vector<std::uint32_t>{100, 200, 300}));
    EXPECT_FALSE(desk.KillTimer(dialog, 1));
    ASSERT_EQ(desk.ActiveTimers().size(), 1u);
    EXPECT_EQ(desk.ActiveTimers()[0].owner, other);
}

TEST_F(SimTimersTest, AHandlerMayDestroyItsOwnWindow) {
    ASSERT_TRUE(desk.SetTimer(dialog, 1, 100, Logging(1, [this] { desk.DestroyWindow(dialog); })));
    ASSERT_TRUE(desk.SetTimer(dialog, 2, 100, Logging(2)));
    desk.AdvanceClock(500);
    EXPECT_EQ(ticks, (std::vector<Tick>{Tick{1, 100}}));
    EXPECT_TRUE(desk.ActiveTimers().empty());
    EXPECT_EQ(desk.Clock().PendingCalls(), 0u);
}

// ---------------------------------------------------------------- the tick counter wraps

class SimTimersAcrossTheWrap : public SimTimersTest {
protected:
    SimTimersAcrossTheWrap() : SimTimersTest(0xFFFFFFFFu - 999u) {}
};

TEST_F(SimTimersAcrossTheWrap, PacingContinuesAcrossTheWrapOfTheTickCounter) {
    ASSERT_TRUE(desk.SetTimer(dialog, 105, 1204, Logging(105)));
    ASSERT_EQ(desk.ActiveTimers().size(), 1u);
    EXPECT_EQ(desk.ActiveTimers()[0].nextTick, 204u);  // 2^32 - 1000 + 1204, wrapped
    desk.AdvanceClock(2500);
    EXPECT_EQ(TimesOf(105), (std::vector<std::uint32_t>{204, 1408}));
    // Periods measured with the wrapping counter, as callers do, are exact.
    const std::vector<std::uint32_t> times = TimesOf(105);
    EXPECT_EQ(times[1] - times[0], 1204u);
}

}  // namespace
}  // namespace platform::sim
