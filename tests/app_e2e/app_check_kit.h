#pragma once
// What the checks of Zentrel.exe against Practice.exe share: reading the table's log (games,
// tokens, refused clicks), telling whether auto-play is on and switching it as a user would, and
// saying what held play back when a wait runs out.

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app_e2e/zentrel_window.h"
#include "tests/practice_e2e/practice_harness.h"
#include "tests/win32/check.h"

namespace e2e {

// A state that the program reaches by itself within a tick or two (a pane's text, a window
// opening or closing, the foreground) is waited for this long: a loaded machine may delay
// Wine's timers and painting by seconds, and a wait that succeeds returns at once.
constexpr std::uint32_t kStateWaitMs = 15 * 1000;

struct LogSummary {
    int games = 0;
    int tokens = 0;
    int ignored = 0;
    int newGamesAfterFirstEnd = 0;
    std::vector<std::string> ignoredLines;
};

inline LogSummary Summarise(const PracticeLog& log) {
    LogSummary summary;
    bool ended = false;
    for (const std::string& line : log.Lines()) {
        if (const auto over = ParseGameOver(line)) {
            ++summary.games;
            summary.tokens += over->tokens;
            ended = true;
        }
        if (const auto click = ParseClick(line); click && click->ignored) {
            ++summary.ignored;
            summary.ignoredLines.push_back(line);
        }
        if (ended && StartsWith(TextOf(line), "new game")) ++summary.newGamesAfterFirstEnd;
    }
    return summary;
}

inline int CellClicksFrom(const PracticeLog& log, std::size_t from) {
    int clicks = 0;
    for (std::size_t i = from; i < log.Lines().size(); ++i) {
        const auto click = ParseClick(log.Lines()[i]);
        if (click && !click->ignored && click->cell >= 0) ++clicks;
    }
    return clicks;
}

inline int IgnoredFrom(const PracticeLog& log, std::size_t from) {
    int ignored = 0;
    for (std::size_t i = from; i < log.Lines().size(); ++i) {
        const auto click = ParseClick(log.Lines()[i]);
        if (click && click->ignored) ++ignored;
    }
    return ignored;
}

// What a wait for Zentrel's play saw when it ran out: the status line, the foreground window
// and every visible window above the game's browser (topmost first), which may hold play back.
inline std::string PlaySeen(HWND zentrel, HWND browser) {
    char title[128] = {};
    ::GetWindowTextA(::GetForegroundWindow(), title, sizeof title);
    std::string seen = "status '" + PaneText(zentrel, 0) + "', foreground '" + title + "', above";
    for (HWND w = ::GetTopWindow(nullptr); w != nullptr && w != browser;
         w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(w)) continue;
        RECT r{};
        ::GetWindowRect(w, &r);
        ::GetWindowTextA(w, title, sizeof title);
        seen += " '" + std::string(title) + "' (" + std::to_string(r.left) + "," +
                std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                std::to_string(r.bottom) + ")";
    }
    return seen;
}

// Waits, at most `waitMs`, until the table's log shows `games` games started after the first
// one ended, noting each new status of Zentrel's; a wait that runs out says what held play back.
inline bool WaitForGamesAfterTheFirst(HWND zentrel, HWND browser, PracticeLog& log, int games,
                                      std::uint32_t waitMs) {
    std::string lastStatus;
    return WaitFor(
        waitMs,
        [&] {
            log.Refresh();
            const std::string status = PaneText(zentrel, 0);
            if (status != lastStatus) {
                Note("status: %s", status.c_str());
                lastStatus = status;
            }
            return Summarise(log).newGamesAfterFirstEnd >= games;
        },
        [&] { return PlaySeen(zentrel, browser); });
}

// Whether auto-play is on, as the window shows it: Play Hint is disabled exactly while it is. (The
// status pane says other things than "Playing..." while auto-play is on, e.g. while it looks for
// the game area.)
inline bool AutoPlayOn(HWND zentrel) {
    return !::IsWindowEnabled(::GetDlgItem(zentrel, kPlayHintButton));
}

// Presses AutoPlay until auto-play is `on`: Wine without a window manager may swallow a click
// that comes right after a window closed, as a user would press again. Auto-play may also have
// ended by itself meanwhile; then there is nothing to press.
inline bool SwitchAutoPlay(HWND zentrel, bool on) {
    if (AutoPlayOn(zentrel) == on) return true;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Zentrel's own click may hold the pointer for a moment (it moves it, presses and puts it
        // back): a press that did not go down where aimed is tried again once that is over.
        if (!ClickControl(::GetDlgItem(zentrel, kAutoPlayButton))) {
            Pause(200);
            continue;
        }
        if (WaitFor(kStateWaitMs, [&] { return AutoPlayOn(zentrel) == on; })) return true;
    }
    return false;
}

// Zentrel.exe and its support library copied from the Windows build into `folder` (made if
// missing), with `settings` as its settings file: a copy of its own, whose settings the check may
// write and which no other check's run shares. Answers the copy's path.
inline std::string CopyZentrelTo(const std::string& buildFolder, const std::string& folder,
                                 const std::string& settings) {
    ::CreateDirectoryA(folder.c_str(), nullptr);
    for (const char* file : {"Zentrel.exe", "zsupport.dll"}) {
        CHECK(::CopyFileA((buildFolder + "\\shell\\win32\\" + file).c_str(),
                          (folder + "\\" + file).c_str(), FALSE) != 0);
    }
    std::ofstream ini(folder + "\\Quorvex.ini", std::ios::binary | std::ios::trunc);
    ini << settings;
    return folder + "\\Zentrel.exe";
}

// Asks Zentrel to close as the window's close button does (or with `message` and `wParam`, e.g.
// the tray menu's Exit) and checks that its process ends by itself within `waitMs` with exit
// status 0; then stops both programs for good.
inline void CloseZentrelCleanly(HWND zentrelWindow, ChildProcess& zentrel, ChildProcess& practice,
                                HWND browser, std::uint32_t waitMs, UINT message = WM_CLOSE,
                                WPARAM wParam = 0) {
    ::PostMessageA(zentrelWindow, message, wParam, 0);
    DWORD exitCode = 1;
    CHECK(::WaitForSingleObject(zentrel.Process(), waitMs) == WAIT_OBJECT_0 &&
          ::GetExitCodeProcess(zentrel.Process(), &exitCode) && exitCode == 0);
    zentrel.Stop(nullptr);
    CHECK(!practice.Exited());
    practice.Stop(browser);
}

// Starts the program of `commandLine` and waits (at most `waitMs`) until a window of `className`
// titled `title` is visible; answers it, or null when it never came.
inline HWND StartAndWaitForWindow(ChildProcess& child, const std::string& commandLine,
                                  const char* className, const char* title, std::uint32_t waitMs) {
    HWND window = nullptr;
    CHECK(child.Start(commandLine));
    CHECK(WaitFor(waitMs, [&] {
        window = ::FindWindowA(className, title);
        return window != nullptr && ::IsWindowVisible(window);
    }));
    return window;
}

}  // namespace e2e
