// Zentrel.exe against Practice.exe under Wine on a desktop of two monitors: the table's browser
// on the second monitor, which lies left of the primary one (its coordinates are negative), and
// Zentrel on the primary one. AutoPlay is pressed with the mouse, and a see-through overlay that
// lets clicks through then lies over the whole desktop. Zentrel must find the table there and play
// a whole game with no click the table refused, and leave the browser where the user put it, at
// its size. Every wait is bounded; a wait that runs out says what held play back.
// Prints each failure and "N passed, N failed"; exits non-zero on any.
//
// Usage: zentrel_monitors_check [build folder of the Windows build] [seed]
// (default: two folders above this program's own; seed 5).

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/win32/win32_system.h"
#include "tests/app_e2e/app_check_kit.h"
#include "tests/app_e2e/zentrel_window.h"
#include "tests/practice_e2e/practice_harness.h"
#include "tests/win32/check.h"

namespace {

using namespace e2e;

constexpr std::uint32_t kWindowWaitMs = 60 * 1000;
constexpr std::uint32_t kMonitorWaitMs = 60 * 1000;
constexpr std::uint32_t kGameWaitMs = 8 * 60 * 1000;
constexpr std::uint32_t kCloseWaitMs = 10 * 1000;

struct Monitor {
    RECT area{};
    bool primary = false;
};

std::vector<Monitor> Monitors() {
    std::vector<Monitor> monitors;
    ::EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR handle, HDC, LPRECT, LPARAM list) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof info;
            if (::GetMonitorInfoA(handle, &info)) {
                reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
                    {info.rcMonitor, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

std::string Text(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A see-through overlay over the whole desktop, as game and chat overlays draw one: a layered
// window that lets clicks through, transparent (its colour key) but for a small label in the
// top left corner of the monitor it is given. Closed when it goes.
class Overlay {
public:
    explicit Overlay(const RECT& desktop, const RECT& labelMonitor) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &Overlay::Procedure;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClassName;
        ::RegisterClassA(&windowClass);
        label_ = {labelMonitor.left - desktop.left + 8, labelMonitor.top - desktop.top + 8,
                  labelMonitor.left - desktop.left + 120, labelMonitor.top - desktop.top + 32};
        window_ = ::CreateWindowExA(
            WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
            kClassName, "Frame counter overlay", WS_POPUP, desktop.left, desktop.top,
            desktop.right - desktop.left, desktop.bottom - desktop.top, nullptr, nullptr,
            windowClass.hInstance, this);
        if (window_ == nullptr) return;
        ::SetLayeredWindowAttributes(window_, kKey, 0, LWA_COLORKEY);
        ::ShowWindow(window_, SW_SHOWNOACTIVATE);
        ::UpdateWindow(window_);
    }
    ~Overlay() {
        if (window_ != nullptr) ::DestroyWindow(window_);
    }
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    HWND Window() const { return window_; }

private:
    static constexpr char kClassName[] = "ZentrelCheckOverlay";
    static constexpr COLORREF kKey = RGB(255, 0, 255);

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            ::SetWindowLongPtrA(window, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        if (message == WM_PAINT) {
            const auto* self =
                reinterpret_cast<const Overlay*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
            PAINTSTRUCT paint{};
            HDC dc = ::BeginPaint(window, &paint);
            RECT all{};
            ::GetClientRect(window, &all);
            HBRUSH key = ::CreateSolidBrush(kKey);
            ::FillRect(dc, &all, key);
            ::DeleteObject(key);
            if (self != nullptr) {
                HBRUSH ink = ::CreateSolidBrush(RGB(40, 200, 40));
                ::FillRect(dc, &self->label_, ink);
                ::DeleteObject(ink);
            }
            ::EndPaint(window, &paint);
            return 0;
        }
        return ::DefWindowProcA(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    RECT label_{};
};

int Run(const std::string& buildFolder, const std::string& seed) {
    platform::win32::Win32System system;
    platform::ScopedSystem installed(system);

    const std::vector<Monitor> monitors = Monitors();
    for (const Monitor& m : monitors) {
        Note("monitor %s%s", Text(m.area).c_str(), m.primary ? " (primary)" : "");
    }
    const Monitor* second = nullptr;
    const Monitor* primary = nullptr;
    for (const Monitor& m : monitors) (m.primary ? primary : second) = &m;
    CHECK(second != nullptr && primary != nullptr);
    if (second == nullptr || primary == nullptr) return check::Summary();
    // The layout this check is about: the second monitor left of the primary one.
    CHECK(second->area.right <= primary->area.left && second->area.left < 0);

    const std::string work = Folder(ProgramPath()) + "\\run-monitors";
    const std::string zentrelExe = CopyZentrelTo(buildFolder, work, "[SPEED]\r\nPlaySpeed:=1\r\n");
    const std::string logPath = work + "\\practice.log";
    ::DeleteFileA(logPath.c_str());

    ChildProcess practice;
    HWND browser =
        StartAndWaitForWindow(practice,
                              "\"" + buildFolder + "\\practice\\win32\\Practice.exe\" --seed " +
                                  seed + " --opponent-ms 150 --log \"" + logPath + "\"",
                              kBrowserClass, kBrowserTitle, kWindowWaitMs);
    ChildProcess zentrel;
    HWND window = StartAndWaitForWindow(zentrel, "\"" + zentrelExe + "\"", kDialogClass,
                                        kZentrelTitle, kWindowWaitMs);
    if (window == nullptr || browser == nullptr) return check::Summary();

    // The browser on the second monitor, Zentrel on the primary one.
    ::SetWindowPos(browser, nullptr, second->area.left + 16, second->area.top + 16, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
    ::SetWindowPos(window, nullptr, primary->area.left + 64, primary->area.top + 64, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT placed{};
    ::GetWindowRect(browser, &placed);
    Note("browser at %s", Text(placed).c_str());
    CHECK(Inside(placed, second->area));

    PracticeLog log(logPath);
    CHECK(WaitFor(
        kMonitorWaitMs, [&] { return PaneText(window, 0) == "Monitoring game..."; },
        [&] { return PlaySeen(window, browser); }));
    CHECK(SwitchAutoPlay(window, true));
    const std::uint32_t pressed = ::GetTickCount();

    // Over both monitors, the browser's grid included, for the whole game: it covers nothing.
    // (Wine, unlike Windows, may make it the foreground window when a game ends; Zentrel then
    // waits until keep-in-front has brought the game back.)
    const RECT desktop = {
        ::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
        ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
        ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    const Overlay overlay(desktop, second->area);
    CHECK(overlay.Window() != nullptr);
    Note("overlay over %s", Text(desktop).c_str());

    std::string lastStatus;
    CHECK(WaitFor(
        kGameWaitMs,
        [&] {
            log.Refresh();
            const std::string status = PaneText(window, 0);
            if (status != lastStatus) {
                char front[128] = {};
                ::GetWindowTextA(::GetForegroundWindow(), front, sizeof front);
                Note("status: %s (in front: %s)", status.c_str(), front);
                lastStatus = status;
            }
            return Summarise(log).newGamesAfterFirstEnd >= 2;
        },
        [&] { return PlaySeen(window, browser); }));
    log.Refresh();
    const LogSummary summary = Summarise(log);
    Note("a game played in %u ms: games %d, cell clicks %d, refused clicks %d",
         ::GetTickCount() - pressed, summary.games, CellClicksFrom(log, 0), summary.ignored);
    CHECK(summary.games >= 1);
    CHECK_EQ(summary.ignored, 0);
    for (const std::string& line : summary.ignoredLines) Note("refused: %s", line.c_str());

    // Where the user put it, at its size.
    RECT after{};
    ::GetWindowRect(browser, &after);
    CHECK(after.left == placed.left && after.top == placed.top && after.right == placed.right &&
          after.bottom == placed.bottom);

    CloseZentrelCleanly(window, zentrel, practice, browser, kCloseWaitMs);
    return check::Summary();
}

}  // namespace

int main(int argc, char** argv) {
    gOverallLimitMs = 12 * 60 * 1000;
    const std::string build =
        argc > 1 && argv[1][0] != '\0' ? argv[1] : Folder(Folder(Folder(ProgramPath())));
    const std::string seed = argc > 2 ? argv[2] : "5";
    return Run(build, seed);
}
