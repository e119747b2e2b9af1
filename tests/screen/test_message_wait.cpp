#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "screen/message_wait.h"

namespace {

using namespace screen;

using platform::sim::SimDesktop;
using platform::sim::SimDesktopOptions;

SimDesktopOptions StartingAt(std::uint32_t tick) {
    SimDesktopOptions options;
    options.startTick = tick;
    return options;
}

TEST(PumpMessages, RunsWhatIsWaitingInOrder) {
    SimDesktop desktop;
    platform::ScopedSystem installed(desktop);
    std::vector<int> ran;
    desktop.PostTask([&] { ran.push_back(1); });
    desktop.PostTask([&] { ran.push_back(2); });
    PumpMessages();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(desktop.PendingTasks(), 0u);
}

TEST(WaitPumpingMessages, ZeroReturnsAtOnceWithoutPumping) {
    SimDesktop desktop;
    platform::ScopedSystem installed(desktop);
    bool ran = false;
    desktop.PostTask([&] { ran = true; });
    const std::uint32_t start = desktop.TickCount();
    WaitPumpingMessages(0);
    EXPECT_EQ(desktop.TickCount(), start);
    EXPECT_EQ(desktop.PumpCount(), 0u);
    EXPECT_FALSE(ran);
}

TEST(WaitPumpingMessages, LastsItsFullLengthAcrossTheTickWrap) {
    struct Case {
        std::uint32_t startTick;
        std::uint32_t wait;
    };
    const Case cases[] = {
        {1000, 20},
        {0xFFFFFFFFu - 5, 20},  // wraps after 6 ms
        {0xFFFFFFFFu, 1},       // wraps on the first millisecond
        {0xFFFFFFF0u, 16},      // ends exactly on the wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.startTick << " for " << c.wait);
        SimDesktop desktop(StartingAt(c.startTick));
        platform::ScopedSystem installed(desktop);
        const std::uint64_t before = desktop.Clock().Elapsed();
        WaitPumpingMessages(c.wait);
        EXPECT_EQ(desktop.Clock().Elapsed() - before, c.wait);
        EXPECT_EQ(desktop.PumpCount(), c.wait);  // one pump per millisecond slept
    }
}

TEST(WaitPumpingMessages, TimersFallingDueRunInsideTheWait) {
    SimDesktop desktop(StartingAt(0xFFFFFFFFu - 10));
    platform::ScopedSystem installed(desktop);
    std::vector<std::uint32_t> firedAt;
    desktop.CallAfter(5, [&] { firedAt.push_back(desktop.TickCount()); });
    desktop.CallAfter(15, [&] { firedAt.push_back(desktop.TickCount()); });
    desktop.CallAfter(40, [&] { firedAt.push_back(desktop.TickCount()); });
    WaitPumpingMessages(30);
    // Each ran at the first pump after it came due; the one beyond the wait did not run.
    ASSERT_EQ(firedAt.size(), 2u);
    EXPECT_EQ(firedAt[0], 0xFFFFFFFFu - 5);
    EXPECT_EQ(firedAt[1], 4u);
    EXPECT_EQ(desktop.Clock().PendingCalls(), 1u);
}

}  // namespace
