// Messages pumped by the backend and by screen::WaitPumpingMessages, and the tick counter over a
// sleep.

#include <windows.h>

#include <cstdint>

#include "platform/system.h"
#include "screen/message_wait.h"
#include "tests/platform/win32/backend_checks.h"
#include "tests/platform/win32/window_places.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"

namespace backend_check {

using platform::WindowHandle;
using probe::Options;
using probe::ProbeWindow;

void CheckTimeAndMessages(platform::System& os) {
    check::Section section("time and messages");
    Options o;
    o.title = "Zentrel Message Probe";
    o.outer = Rect(1000, 50, 50, 50);
    ProbeWindow window(o);
    probe::Settle(50);

    ::PostMessageA(window.Hwnd(), WM_APP, 0, 0);
    ::PostMessageA(window.Hwnd(), WM_APP, 0, 0);
    os.PumpMessages();
    CHECK_EQ(window.Received().appMessages, 2);
    ::PostMessageA(window.Hwnd(), WM_APP, 0, 0);
    screen::WaitPumpingMessages(20);
    CHECK_EQ(window.Received().appMessages, 3);

    // The tick counter moves in steps of the system timer (about 16 ms on Windows and Wine),
    // so a 60 ms sleep shows as at least 60 ms less one step.
    constexpr std::uint32_t kTickStep = 16;
    const std::uint32_t start = os.TickCount();
    os.Sleep(60);
    CHECK(os.TickCount() - start >= 60 - kTickStep);
}

}  // namespace backend_check
