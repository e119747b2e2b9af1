// Window timers through the backend: the ticks of a period, kill, re-arming an id, a one-shot,
// a handler that pumps messages itself, and timers of a window that has gone.

#include <windows.h>

#include <cstdint>

#include "platform/system.h"
#include "tests/platform/win32/backend_checks.h"
#include "tests/platform/win32/window_places.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"

namespace backend_check {

using platform::WindowHandle;
using probe::Options;
using probe::ProbeWindow;

namespace {

// Pumps the thread's messages with the backend for about `milliseconds`.
void PumpFor(platform::System& os, std::uint32_t milliseconds) {
    const std::uint32_t start = ::GetTickCount();
    while (::GetTickCount() - start < milliseconds) {
        os.PumpMessages();
        ::Sleep(5);
    }
    os.PumpMessages();
}

}  // namespace

void CheckWindowTimers(platform::System& os) {
    check::Section section("window timers");
    Options o;
    o.title = "Zentrel Timer Probe";
    o.outer = Rect(1000, 120, 50, 50);
    ProbeWindow window(o);
    probe::Settle(50);
    const WindowHandle owner = window.Handle();

    // A 50 ms timer pumped for 300 ms: 6 periods, give or take the system timer's step and a
    // late first expiry.
    int ticks = 0;
    bool inside = false;
    bool reentered = false;
    CHECK(os.SetTimer(owner, 7, 50, [&] {
        reentered = reentered || inside;
        inside = true;
        ++ticks;
        inside = false;
    }));
    PumpFor(os, 300);
    CHECK(ticks >= 4 && ticks <= 7);
    CHECK(!reentered);

    // Killed, it ticks no more; a second kill finds nothing.
    CHECK(os.KillTimer(owner, 7));
    const int afterKill = ticks;
    PumpFor(os, 150);
    CHECK_EQ(ticks, afterKill);
    CHECK(!os.KillTimer(owner, 7));

    // Arming a running id replaces its callback.
    int first = 0;
    int second = 0;
    CHECK(os.SetTimer(owner, 8, 50, [&] { ++first; }));
    CHECK(os.SetTimer(owner, 8, 50, [&] { ++second; }));
    PumpFor(os, 200);
    CHECK_EQ(first, 0);
    CHECK(second >= 2);

    // A handler that kills its own timer ticks once (a one-shot).
    int oneShot = 0;
    CHECK(os.SetTimer(owner, 9, 30, [&] {
        ++oneShot;
        os.KillTimer(owner, 9);
    }));
    PumpFor(os, 200);
    CHECK_EQ(oneShot, 1);

    // A handler that pumps messages itself is not entered again by its own timer; the tick it
    // held back comes once it returns.
    int nested = 0;
    bool nestedInside = false;
    bool nestedReentered = false;
    CHECK(os.SetTimer(owner, 10, 20, [&] {
        nestedReentered = nestedReentered || nestedInside;
        nestedInside = true;
        if (++nested == 1) PumpFor(os, 100);
        nestedInside = false;
    }));
    PumpFor(os, 200);
    CHECK(!nestedReentered);
    CHECK(nested >= 2);

    // No owner window: refused. Destroyed owner: its timers are gone.
    CHECK(!os.SetTimer(platform::kNoWindow, 11, 50, [] {}));
    window.Destroy();
    const int beforeDestroy = second;
    PumpFor(os, 120);
    CHECK_EQ(second, beforeDestroy);
    CHECK(!os.KillTimer(owner, 8));
}

}  // namespace backend_check
