#pragma once
// The support library's bug-report window as the checks find and drive it, and the wait for
// what it does next.

#include <windows.h>

#include <string>

#include "tests/win32/probe_window.h"

namespace support_check {

// Where the program says it opens the window from.
inline constexpr const char* kOrigin = "hlpmenu";

template <typename Condition>
bool WaitFor(Condition done, DWORD milliseconds = 3000) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > milliseconds) return false;
        probe::Settle(20);
    }
    return true;
}

// The open bug-report window, found as the program's monitor finds it.
HWND ReportWindow();
// Its text box.
HWND ReportEdit(HWND report);
// Presses the button `id` of the window.
void Press(HWND report, int id);
// Whether some child of `parent` shows a text that contains `part`.
bool SomeChildSays(HWND parent, const std::string& part);

}  // namespace support_check
