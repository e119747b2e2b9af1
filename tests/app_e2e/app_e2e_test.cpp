// End-to-end check of Zentrel.exe under Wine: starts Practice.exe and a copy of Zentrel.exe in a
// folder of its own (with a settings file there), waits until Zentrel monitors the table, then
// presses AutoPlay with the mouse as a user would and lets Zentrel play. It checks what the
// table's log says (a whole game played to its end and the next one started, no click the table
// refused) and what Zentrel's window says (its status and statistics panes, read back from the
// window), keeps a screenshot, and closes Zentrel in the middle of play: the process must end
// by itself, promptly and cleanly. Every wait is bounded. Prints each failure and "N passed,
// N failed"; exits non-zero on any failure.
//
// Usage: zentrel_app_e2e_test [build folder of the Windows build]
// (default: two folders above this program's own).

#include <windows.h>
// after windows.h, whose types it uses
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/win32/win32_system.h"
#include "tests/app_e2e/app_check_kit.h"
#include "tests/app_e2e/process_cpu.h"
#include "tests/app_e2e/zentrel_window.h"
#include "tests/practice_e2e/practice_harness.h"
#include "tests/win32/check.h"

namespace {

using namespace e2e;

// The bug report's text box (the support library's window).
constexpr int kReportTextBox = 101;
constexpr std::uint32_t kWindowWaitMs = 60 * 1000;
constexpr std::uint32_t kMonitorWaitMs = 60 * 1000;
constexpr std::uint32_t kGameWaitMs = 8 * 60 * 1000;
constexpr std::uint32_t kCloseWaitMs = 10 * 1000;
// The primary button pressed (or released) by the user at a screen point.
void UserButton(POINT at, bool down) {
    ::SetCursorPos(at.x, at.y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &input, sizeof input);
}

// The window with the keyboard focus on the thread of `window` (another process's thread).
HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

RECT ScreenRectOf(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
}

// Where the hint arrow is drawn in a picture of the board display: the point it marks (the
// arrow's pixel (12, 12)), found by matching every non-white pixel of the arrow picture.
std::optional<POINT> FindArrow(const platform::RgbImage& display, const platform::RgbImage& arrow) {
    const platform::Colour white = platform::Rgb(255, 255, 255);
    for (int y = -12; y + 12 < display.Height(); ++y) {
        for (int x = -12; x + 12 < display.Width(); ++x) {
            bool all = true;
            int compared = 0;
            for (int ay = 0; ay < arrow.Height() && all; ++ay) {
                for (int ax = 0; ax < arrow.Width() && all; ++ax) {
                    const platform::Colour c = arrow.At(ax, ay);
                    const int dx = x + ax;
                    const int dy = y + ay;
                    if (c == white || dx < 0 || dy < 0 || dx >= display.Width() ||
                        dy >= display.Height()) {
                        continue;
                    }
                    all = display.At(dx, dy) == c;
                    ++compared;
                }
            }
            if (all && compared >= 60) return POINT{x + 12, y + 12};
        }
    }
    return std::nullopt;
}

// Where two pictures of the same size differ: the count and the bounding box of the differing
// pixels.
std::string DifferenceOf(const platform::RgbImage& now, const platform::RgbImage& before) {
    if (now.Width() != before.Width() || now.Height() != before.Height()) return "another size";
    int count = 0;
    RECT box{now.Width(), now.Height(), -1, -1};
    for (int y = 0; y < now.Height(); ++y) {
        for (int x = 0; x < now.Width(); ++x) {
            if (now.At(x, y) == before.At(x, y)) continue;
            ++count;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x + 1);
            box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    }
    return std::to_string(count) + " pixels differ, within (" + std::to_string(box.left) + ", " +
           std::to_string(box.top) + ", " + std::to_string(box.right) + ", " +
           std::to_string(box.bottom) + ") of the buttons";
}

// Whether the tray holds Zentrel's icon: modifying nothing of an icon succeeds only for one
// that exists.
bool TrayIconShown(HWND zentrel) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = zentrel;
    data.uID = 1;
    return ::Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

// A browser window of this process with a title like the game's popup and nothing of the
// popup in it; it counts the clicks it receives.
class Lookalike {
public:
    Lookalike() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        windowClass.lpszClassName = "Chrome_WidgetWin_1";
        ::RegisterClassA(&windowClass);
    }
    Lookalike(const Lookalike&) = delete;
    Lookalike& operator=(const Lookalike&) = delete;
    HWND Open(const char* title, int x, int y, int width = 260, int height = 190) {
        return ::CreateWindowExA(0, "Chrome_WidgetWin_1", title, WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                 x, y, width, height, nullptr, nullptr, ::GetModuleHandleA(nullptr),
                                 nullptr);
    }
    int Clicks() const { return clicks_; }
    int Keys() const { return keys_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN) ++clicks_;
        if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) ++keys_;
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
    static inline int clicks_ = 0;
    static inline int keys_ = 0;
};

int Run(const std::string& buildFolder) {
    platform::win32::Win32System system;
    platform::ScopedSystem installed(system);

    // A folder of Zentrel's own: its settings file is ours to write, the build tree's is not.
    // The fastest pace, so that a whole game fits the check's time.
    const std::string work = Folder(ProgramPath()) + "\\run";
    const std::string zentrelExe = CopyZentrelTo(
        buildFolder, work, "[SPEED]\r\nPlaySpeed:=1\r\n[GENERAL]\r\nMinimizeToTray:=1\r\n");
    const std::string logPath = work + "\\practice.log";
    ::DeleteFileA(logPath.c_str());

    ChildProcess practice;
    const std::string practiceLine = "\"" + buildFolder +
                                     "\\practice\\win32\\Practice.exe\" --seed 11 --popups "
                                     "sometimes --dialogs sometimes --opponent-ms 150 --log \"" +
                                     logPath + "\"";
    HWND browser =
        StartAndWaitForWindow(practice, practiceLine, kBrowserClass, kBrowserTitle, kWindowWaitMs);
    Note("practice table up");

    ChildProcess zentrel;
    HWND window = StartAndWaitForWindow(zentrel, "\"" + zentrelExe + "\"", kDialogClass,
                                        kZentrelTitle, kWindowWaitMs);
    if (window == nullptr || browser == nullptr) return check::Summary();
    Note("Zentrel up");
    PlaceBeside(window, browser);
    // "Always on top" is on by default.
    CHECK((::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);

    CHECK(WaitFor(kMonitorWaitMs, [&] { return PaneText(window, 0) == "Monitoring game..."; }));
    Note("status: %s", PaneText(window, 0).c_str());
    CHECK_EQ(PaneText(window, 2), std::string("Games: 0"));

    // AutoPlay, pressed with the mouse.
    CHECK(SwitchAutoPlay(window, true));
    Note("auto-play on: %s", PaneText(window, 0).c_str());

    PracticeLog log(logPath);
    std::string lastStatus;
    const bool played = WaitFor(kGameWaitMs, [&] {
        log.Refresh();
        const std::string status = PaneText(window, 0);
        if (status != lastStatus) {
            Note("status: %s", status.c_str());
            lastStatus = status;
        }
        return Summarise(log).newGamesAfterFirstEnd > 0;
    });
    CHECK(played);
    log.Refresh();
    const LogSummary summary = Summarise(log);
    Note("games %d, tokens %d, ignored clicks %d", summary.games, summary.tokens, summary.ignored);
    CHECK(summary.games >= 1);
    CHECK_EQ(summary.ignored, 0);
    for (const std::string& line : summary.ignoredLines) Note("refused: %s", line.c_str());
    // The statistics panes show what the table logged (a game's count follows its end screen
    // within a few play ticks).
    CHECK(WaitFor(kStateWaitMs, [&] {
        return PaneText(window, 2) == "Games: " + std::to_string(summary.games);
    }));
    Note("panes: %s | %s | %s", PaneText(window, 2).c_str(), PaneText(window, 3).c_str(),
         PaneText(window, 4).c_str());
    CHECK(WaitFor(kStateWaitMs, [&] {
        return PaneText(window, 4) == "Tokens: " + std::to_string(summary.tokens);
    }));
    CHECK(SaveScreenshot(Folder(ProgramPath()) + "\\zentrel-playing.bmp"));
    // Waits until Zentrel has shot `shots` cells since log line `from`; a wait that runs out says
    // what held play back, at the caller's line.
    const auto waitForShots = [&](std::size_t from, int shots,
                                  std::source_location where = std::source_location::current()) {
        return WaitFor(
            60000,
            [&] {
                log.Refresh();
                return CellClicksFrom(log, from) >= shots;
            },
            [&] { return PlaySeen(window, browser); }, where);
    };

    {
        // The table moved to another corner and made larger than the game: Zentrel finds it,
        // brings it back to the game's size and plays on. (Zentrel goes to the screen's right
        // edge first, out of the way.)
        check::Section section("table moved and enlarged");
        RECT zentrelRect{};
        ::GetWindowRect(window, &zentrelRect);
        const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
        const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
        ::SetWindowPos(window, nullptr, screenWidth - (zentrelRect.right - zentrelRect.left), 0, 0,
                       0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT game{};
        ::GetWindowRect(browser, &game);
        const int width = game.right - game.left;
        const int height = game.bottom - game.top;
        log.Refresh();
        const std::size_t from = log.Lines().size();
        ::SetWindowPos(browser, nullptr, 0, screenHeight - height - 60, width + 40, height + 40,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        CHECK(WaitFor(30000, [&] {
            RECT now{};
            ::GetWindowRect(browser, &now);
            return now.right - now.left == width && now.bottom - now.top == height;
        }));
        CHECK(waitForShots(from, 3));
        CHECK_EQ(IgnoredFrom(log, from), 0);
        Note("moved and resized: %d shots since", CellClicksFrom(log, from));
    }

    {
        // The user holds the primary button on the bare desktop: nothing is clicked while it is
        // held, and holding it still for 3 s ends auto-play.
        check::Section section("user holds the button");
        RECT game{};
        ::GetWindowRect(browser, &game);
        const POINT bare{game.right + 40, ::GetSystemMetrics(SM_CYSCREEN) - 40};
        CHECK(::WindowFromPoint(bare) == ::GetDesktopWindow() ||
              ::WindowFromPoint(bare) == nullptr);
        // A press that falls between the down and up of one of Zentrel's clicks is released by
        // that click's up (the button's state is the desktop's, as on Windows): the user then
        // presses again, and the hold counts from there.
        std::size_t from = 0;
        std::uint32_t pressed = 0;
        for (int attempt = 0; attempt < 5; ++attempt) {
            log.Refresh();
            from = log.Lines().size();
            pressed = ::GetTickCount();
            UserButton(bare, true);
            Pause(300);
            if ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0) break;
            Note("the press was released by a click of Zentrel's; pressed again");
        }
        const bool stopped = WaitFor(kStateWaitMs, [&] { return !AutoPlayOn(window); });
        const std::uint32_t held = ::GetTickCount() - pressed;
        Pause(500);
        log.Refresh();
        const int clicksWhileHeld = CellClicksFrom(log, from);
        UserButton(bare, false);
        CHECK(stopped);
        CHECK(held >= 2900);
        // The first clicks may have left before the press arrived.
        CHECK(clicksWhileHeld <= 1);
        Note("held %u ms: auto-play %s, %d clicks meanwhile", held, stopped ? "off" : "on",
             clicksWhileHeld);
        CHECK(WaitFor(kStateWaitMs, [&] { return PaneText(window, 0) == "Monitoring game..."; }));
    }

    {
        // CPU time while monitoring (auto-play off).
        const auto monitoring = CpuPercent(zentrel.Process(), 20000);
        Note("CPU while monitoring: %s", DescribeCpu(monitoring).c_str());
    }

    {
        // Auto-play again; a window brought in front of the game is pushed back after ~3.5 s.
        check::Section section("keep the game in front");
        CHECK(SwitchAutoPlay(window, true));
        CHECK(WaitFor(kStateWaitMs, [&] { return ::GetForegroundWindow() == browser; }));
        const auto playing = CpuPercent(zentrel.Process(), 20000);
        Note("CPU while auto-playing: %s", DescribeCpu(playing).c_str());
        HWND other = ::CreateWindowExA(0, "STATIC", "In front", WS_POPUP | WS_VISIBLE | WS_BORDER,
                                       ::GetSystemMetrics(SM_CXSCREEN) - 300,
                                       ::GetSystemMetrics(SM_CYSCREEN) - 300, 200, 100, nullptr,
                                       nullptr, nullptr, nullptr);
        CHECK(other != nullptr);
        // Each switch away gets its grace: the game is pulled back, never at once. A click that
        // passed Zentrel's gate just before the switch still lands on the game and brings it to
        // the front, as it would for a user; such a round measures no grace and is played again.
        int measured = 0;
        for (int round = 0; round < 6 && measured < 2; ++round) {
            log.Refresh();
            const std::size_t from = log.Lines().size();
            ::SetForegroundWindow(other);
            const std::uint32_t lost = ::GetTickCount();
            CHECK(WaitFor(kStateWaitMs, [&] { return ::GetForegroundWindow() == other; }));
            CHECK(WaitFor(kStateWaitMs, [&] { return ::GetForegroundWindow() == browser; }));
            const std::uint32_t back = ::GetTickCount() - lost;
            Note("game back in front after %u ms", back);
            // Noticed at a 500 ms tick, then a 3 s grace: about 3.5 s. (A loaded machine only
            // makes it later; the wait above bounds how late.)
            if (back < 2000) {
                const bool clickRaced = WaitFor(kStateWaitMs, [&] {
                    log.Refresh();
                    for (std::size_t i = from; i < log.Lines().size(); ++i) {
                        if (ParseClick(log.Lines()[i])) return true;
                    }
                    return false;
                });
                Note("back early: %s", clickRaced ? "a click raced the switch" : "no click");
                CHECK(clickRaced);
            } else {
                ++measured;
            }
            Pause(1000);
        }
        CHECK_EQ(measured, 2);
        if (other != nullptr) ::DestroyWindow(other);
        Pause(500);
    }

    {
        // Show Hint draws the arrow over the reduced grid; after Play Hint has played that shot,
        // the next hint is another cell.
        check::Section section("Show Hint");
        CHECK(SwitchAutoPlay(window, false));
        const std::optional<platform::RgbImage> arrow =
            platform::ReadBmpFile(buildFolder + "\\..\\..\\resources\\bitmaps\\bmp_0158.bmp");
        CHECK(arrow.has_value());
        HWND display = ::GetDlgItem(window, 1009);
        const auto hintAfterShowHint = [&]() -> std::optional<POINT> {
            CHECK(ClickControl(::GetDlgItem(window, kShowHintButton)));
            // Moved off the button, so that its light does not matter; the arrow blinks.
            ::SetCursorPos(0, ::GetSystemMetrics(SM_CYSCREEN) - 1);
            std::optional<POINT> found;
            WaitFor(10000, [&] {
                if (arrow) found = FindArrow(CaptureScreenRect(ScreenRectOf(display)), *arrow);
                return found.has_value();
            });
            return found;
        };
        const std::optional<POINT> first = hintAfterShowHint();
        CHECK(first.has_value());
        if (first) Note("hint arrow at (%ld, %ld) of the display", first->x, first->y);
        // Play Hint plays exactly that one action: a shot, or a button of the game (the table
        // may be asking something, e.g. the out-of-time question).
        log.Refresh();
        const std::size_t from = log.Lines().size();
        CHECK(ClickControl(::GetDlgItem(window, kPlayHintButton)));
        const auto answered = [&] {
            int clicks = 0;
            for (std::size_t i = from; i < log.Lines().size(); ++i) {
                const auto click = ParseClick(log.Lines()[i]);
                clicks += click && !click->ignored ? 1 : 0;
            }
            return clicks;
        };
        CHECK(WaitFor(kStateWaitMs, [&] {
            log.Refresh();
            return answered() == 1;
        }));
        Pause(3000);
        log.Refresh();
        CHECK_EQ(answered(), 1);
        // A shot was marked inside the reduced grid: 210 x 160 from (1, 6).
        if (first && CellClicksFrom(log, from) == 1) {
            CHECK(first->x >= 1 && first->x < 211 && first->y >= 6 && first->y < 166);
        }
        CHECK(!AutoPlayOn(window));
        const std::optional<POINT> second = hintAfterShowHint();
        CHECK(second.has_value());
        if (first && second) CHECK(first->x != second->x || first->y != second->y);
    }

    {
        // Collapse and Expand bring the window and its buttons back to the same pixels.
        check::Section section("Collapse and Expand");
        struct ButtonFace {
            int button;
            std::optional<platform::RgbImage> picture;
        };
        const auto picture = [&](int bitmap) {
            char name[32];
            std::snprintf(name, sizeof name, "bmp_%04d.bmp", bitmap);
            return platform::ReadBmpFile(buildFolder + "\\..\\..\\resources\\bitmaps\\" + name);
        };
        // The buttons' faces while the pointer is not over them (auto-play off, expanded).
        const ButtonFace restingFaces[] = {{kShowHintButton, picture(147)},
                                           {kPlayHintButton, picture(144)},
                                           {kAutoPlayButton, picture(150)},
                                           {kCollapseButton, picture(138)}};
        HWND collapse = ::GetDlgItem(window, kCollapseButton);
        HWND display = ::GetDlgItem(window, 1009);
        const RECT before = ScreenRectOf(window);
        RECT buttons = ScreenRectOf(::GetDlgItem(window, kShowHintButton));
        const RECT last = ScreenRectOf(::GetDlgItem(window, kCollapseButton));
        buttons.right = last.right;
        buttons.bottom = last.bottom;
        // Every button at rest: the pointer away, so none is lit (a button lights up under the
        // pointer and goes dark once the pointer's move away reaches it).
        ::SetCursorPos(0, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        const auto atRest = [&] {
            for (const ButtonFace& face : restingFaces) {
                if (!face.picture || CaptureScreenRect(ScreenRectOf(
                                         ::GetDlgItem(window, face.button))) != *face.picture) {
                    return false;
                }
            }
            return true;
        };
        // Which buttons are not at rest, for a failure's message.
        const auto litButtons = [&] {
            std::string lit;
            for (const ButtonFace& face : restingFaces) {
                if (!face.picture || CaptureScreenRect(ScreenRectOf(
                                         ::GetDlgItem(window, face.button))) != *face.picture) {
                    lit += " " + std::to_string(face.button);
                }
            }
            return "not at rest:" + lit;
        };
        CHECK(WaitFor(kStateWaitMs, atRest, litButtons));
        const platform::RgbImage pixelsBefore = CaptureScreenRect(buttons);
        HWND showHint = ::GetDlgItem(window, kShowHintButton);
        // Zentrel hides the display, moves the buttons, sizes the window and then disables Show
        // Hint: the check waits for the whole of that, not only for the new size.
        CHECK(ClickControl(collapse));
        CHECK(WaitFor(kStateWaitMs, [&] {
            const RECT now = ScreenRectOf(window);
            return now.bottom - now.top == before.bottom - before.top - 232 &&
                   !::IsWindowEnabled(showHint);
        }));
        CHECK(!::IsWindowVisible(display));
        CHECK(!::IsWindowEnabled(showHint));
        CHECK(ClickControl(collapse));
        CHECK(WaitFor(kStateWaitMs, [&] {
            const RECT now = ScreenRectOf(window);
            return now.bottom == before.bottom && now.top == before.top &&
                   ::IsWindowEnabled(showHint);
        }));
        CHECK(::IsWindowVisible(display));
        CHECK(::IsWindowEnabled(showHint));
        ::SetCursorPos(0, ::GetSystemMetrics(SM_CYSCREEN) - 1);
        // Once the buttons are at rest again they look as before.
        CHECK(WaitFor(
            kStateWaitMs, [&] { return atRest() && CaptureScreenRect(buttons) == pixelsBefore; },
            [&] { return DifferenceOf(CaptureScreenRect(buttons), pixelsBefore); }));
    }

    {
        // With "Minimize to tray", minimising hides the window into a tray icon; a double click
        // on the icon brings it back (a callback for another icon id changes nothing).
        check::Section section("tray icon");
        ::PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        // Zentrel hides the window, then adds the icon.
        CHECK(WaitFor(kStateWaitMs,
                      [&] { return !::IsWindowVisible(window) && TrayIconShown(window); }));
        const bool iconShown = TrayIconShown(window);
        Note("hidden into the tray; icon %s", iconShown ? "shown" : "not seen");
        CHECK(iconShown);
        ::SendMessageA(window, WM_USER + 25, 2, WM_LBUTTONDBLCLK);
        Pause(300);
        CHECK(!::IsWindowVisible(window));
        ::SendMessageA(window, WM_USER + 25, 1, WM_LBUTTONDBLCLK);
        CHECK(WaitFor(kStateWaitMs,
                      [&] { return ::IsWindowVisible(window) && !::IsIconic(window); }));
        CHECK(!TrayIconShown(window));
    }

    {
        // The About box opens from the Help menu and closes with OK.
        check::Section section("About box");
        ::PostMessageA(window, WM_COMMAND, 32774, 0);
        HWND about = nullptr;
        // Shown once its initialisation is done.
        CHECK(WaitFor(kStateWaitMs, [&] {
            about = ::FindWindowA(nullptr, "About Zentrel");
            return about != nullptr && ::IsWindowVisible(about);
        }));
        if (about != nullptr) {
            ::PostMessageA(::GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
            CHECK(WaitFor(kStateWaitMs, [&] { return !::IsWindow(about); }));
        }
    }

    {
        // While the support library's bug-report window is open the monitor pauses: the game
        // window going away does not change the status until the report is closed.
        check::Section section("bug report pauses the monitor");
        CHECK(WaitFor(kStateWaitMs, [&] { return PaneText(window, 0) == "Monitoring game..."; }));
        ::PostMessageA(window, WM_COMMAND, 32777, 0);
        HWND report = nullptr;
        CHECK(WaitFor(kStateWaitMs,
                      [&] { return (report = ::FindWindowA("libBRDlg", "Send Bug Report")); }));
        ::ShowWindow(browser, SW_MINIMIZE);
        Pause(2500);
        CHECK_EQ(PaneText(window, 0), std::string("Monitoring game..."));
        if (report != nullptr) {
            // The report's keys work in Zentrel's own message loop: Tab moves from the text box
            // to Send, Esc closes the report (and only the report).
            const check::Section keys("the report's keys");
            CHECK(WaitFor(kStateWaitMs, [&] {
                if (::GetForegroundWindow() != report) ::SetForegroundWindow(report);
                return ::GetForegroundWindow() == report;
            }));
            CHECK(WaitFor(kStateWaitMs,
                          [&] { return FocusOf(report) == ::GetDlgItem(report, kReportTextBox); }));
            PressKey(VK_TAB);
            CHECK(WaitFor(kStateWaitMs,
                          [&] { return FocusOf(report) == ::GetDlgItem(report, IDOK); }));
            PressKey(VK_ESCAPE);
            CHECK(WaitFor(kStateWaitMs, [&] { return !::IsWindow(report); }));
            if (::IsWindow(report)) ::PostMessageA(report, WM_CLOSE, 0, 0);
        }
        CHECK(WaitFor(kStateWaitMs, [&] { return PaneText(window, 0) != "Monitoring game..."; }));
        Note("bug report closed: %s", PaneText(window, 0).c_str());
        ::ShowWindow(browser, SW_RESTORE);
        CHECK(WaitFor(15000, [&] { return PaneText(window, 0) == "Monitoring game..."; }));
    }

    {
        // The tray menu's Options: slowest speed, OK. The settings file is written and the
        // speed is in force at the next play tick.
        check::Section section("options");
        ::PostMessageA(window, WM_COMMAND, 32791, 0);
        HWND options = nullptr;
        // Shown once its initialisation has loaded the settings into the controls.
        CHECK(WaitFor(kStateWaitMs, [&] {
            options = ::FindWindowA(nullptr, "Program options");
            return options != nullptr && ::IsWindowVisible(options);
        }));
        if (options != nullptr) {
            ::SendMessageA(::GetDlgItem(options, 1045), TBM_SETPOS, TRUE, 10);
            ::PostMessageA(::GetDlgItem(options, IDOK), BM_CLICK, 0, 0);
            CHECK(WaitFor(kStateWaitMs, [&] { return !::IsWindow(options); }));
        }
        // The window goes when the dialog ends; the main window saves what it handed back
        // right after, so the file is waited for.
        const auto storedSettings = [&] {
            std::ifstream ini(Folder(zentrelExe) + "\\Quorvex.ini", std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(ini)),
                               std::istreambuf_iterator<char>());
        };
        CHECK(WaitFor(
            kStateWaitMs,
            [&] { return storedSettings().find("PlaySpeed:=10") != std::string::npos; },
            storedSettings));
        log.Refresh();
        const std::size_t from = log.Lines().size();
        CHECK(SwitchAutoPlay(window, true));
        // Every action Zentrel plays (a shot or a button) comes from one play tick.
        const auto actionTimes = [&] {
            std::vector<long> times;
            for (std::size_t i = from; i < log.Lines().size(); ++i) {
                const auto click = ParseClick(log.Lines()[i]);
                if (click && !click->ignored) {
                    times.push_back(std::strtol(log.Lines()[i].c_str(), nullptr, 10));
                }
            }
            return times;
        };
        CHECK(WaitFor(
            40000,
            [&] {
                log.Refresh();
                return actionTimes().size() >= 4;
            },
            [&] { return PlaySeen(window, browser); }));
        // The table's own clock stamps each line (ms); actions now come 3010 ms apart at least.
        const std::vector<long> shots = actionTimes();
        long closest = 1000000;
        for (std::size_t i = 1; i < shots.size(); ++i) {
            closest = std::min(closest, shots[i] - shots[i - 1]);
        }
        Note("closest actions at speed 10: %ld ms apart", closest);
        CHECK(shots.size() >= 2 && closest >= 2900);
    }

    {
        // A browser window titled like the game's popup (a forum page, nothing of the popup in
        // it) over part of the page: never read, raised or clicked; the game is played on.
        check::Section section("a window titled like a popup");
        Lookalike lookalike;
        RECT game{};
        ::GetWindowRect(browser, &game);
        HWND forum = lookalike.Open("Play Again? - can't play again - forum", game.left + 20,
                                    game.bottom - 220);
        CHECK(forum != nullptr);
        ::SetForegroundWindow(browser);
        log.Refresh();
        const std::size_t from = log.Lines().size();
        CHECK(waitForShots(from, 3));
        CHECK_EQ(lookalike.Clicks(), 0);
        CHECK_EQ(IgnoredFrom(log, from), 0);
        CHECK(AutoPlayOn(window));
        Note("with a lookalike open: %d shots, %d clicks on it", CellClicksFrom(log, from),
             lookalike.Clicks());
        if (forum != nullptr) ::DestroyWindow(forum);
    }

    {
        // The game minimised and a program of the browser's window class in front (an editor
        // built on the same engine): it never showed the game, so it gets no key and no click.
        check::Section section("an editor of the browser's class in front");
        CHECK(SwitchAutoPlay(window, false));
        Lookalike lookalike;
        const int keys = lookalike.Keys();
        const int clicks = lookalike.Clicks();
        ::ShowWindow(browser, SW_MINIMIZE);
        HWND editor = lookalike.Open("main.cpp - Code Editor", 60, 60, 900, 700);
        CHECK(editor != nullptr);
        ::SetForegroundWindow(editor);
        // Longer than the zoom reset's delay after a window is taken up, and a search cycle.
        Pause(12000);
        CHECK_EQ(lookalike.Keys(), keys);
        CHECK_EQ(lookalike.Clicks(), clicks);
        Note("an editor in front for 12 s: %d keys, %d clicks", lookalike.Keys() - keys,
             lookalike.Clicks() - clicks);
        if (editor != nullptr) ::DestroyWindow(editor);
        ::ShowWindow(browser, SW_RESTORE);
        ::SetForegroundWindow(browser);
        CHECK(WaitFor(
            kMonitorWaitMs, [&] { return PaneText(window, 0) == "Monitoring game..."; },
            [&] { return "status " + PaneText(window, 0); }));
        CHECK(SwitchAutoPlay(window, true));
    }

    {
        // Zentrel's own always-on-top window over the grid: nothing is clicked into it, the
        // status says why, and play goes on once it is moved away.
        check::Section section("Zentrel's window over the grid");
        RECT home{};
        ::GetWindowRect(window, &home);
        // Over most of the target grid (page 527..760 x 293..526), clear of the anchor, the home
        // icon and the end screen's numbers (page coordinates of the practice table): the shot
        // the engine wants lies under it sooner or later.
        RECT page{};
        ::GetWindowRect(::FindWindowExA(browser, nullptr, "Chrome_RenderWidgetHostHWND", nullptr),
                        &page);
        ::SetWindowPos(window, nullptr, page.left + 515, page.top + 280, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        CHECK(WaitFor(
            kStateWaitMs, [&] { return PaneText(window, 0) == "Waiting: game covered"; },
            [&] { return "status " + PaneText(window, 0); }));
        log.Refresh();
        const std::size_t from = log.Lines().size();
        Pause(4000);
        CHECK(AutoPlayOn(window));
        ::SetWindowPos(window, nullptr, home.left, home.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        CHECK(waitForShots(from, 2));
        CHECK_EQ(IgnoredFrom(log, from), 0);
        Note("covered: waited; moved away: %d shots", CellClicksFrom(log, from));
    }

    // Exit from the tray menu in the middle of play (the engine may be computing) ends the
    // process cleanly, through WM_CLOSE.
    Pause(700);
    CloseZentrelCleanly(window, zentrel, practice, browser, kCloseWaitMs, WM_COMMAND, 57665);
    return check::Summary();
}

}  // namespace

int main(int argc, char** argv) {
    gOverallLimitMs = 12 * 60 * 1000;
    const std::string build =
        argc > 1 && argv[1][0] != '\0' ? argv[1] : Folder(Folder(Folder(ProgramPath())));
    return Run(build);
}
