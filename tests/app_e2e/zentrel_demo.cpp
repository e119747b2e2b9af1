// zentrel_demo: the driver of ./run demo under Wine. Starts Practice.exe and Zentrel.exe from the
// build tree, waits until Zentrel monitors the table, presses AutoPlay with the mouse as a user
// would, and lets Zentrel play: prints the status pane as it changes, each game's result from
// the table's log with Zentrel's statistics panes, and saves a screenshot every 10 s. Stops when
// Zentrel is closed, or after SECONDS when given (then it closes both programs).
//
// Usage: zentrel_demo BUILD_FOLDER OUT_FOLDER SECONDS [Practice.exe arguments...]
// (SECONDS 0: until Zentrel is closed; BUILD_FOLDER "": two folders above this program's own)

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/system.h"
#include "platform/win32/win32_system.h"
#include "tests/app_e2e/both_programs.h"
#include "tests/app_e2e/zentrel_window.h"
#include "tests/practice_e2e/practice_harness.h"

namespace {

using namespace e2e;

constexpr std::uint32_t kWindowWaitMs = 60 * 1000;
constexpr std::uint32_t kScreenshotEveryMs = 10 * 1000;

int Run(const std::string& build, const std::string& out, std::uint32_t seconds,
        const std::string& practiceArguments) {
    platform::win32::Win32System system;
    platform::ScopedSystem installed(system);
    const std::string logPath = out + "\\practice.log";
    ::DeleteFileA(logPath.c_str());

    BothPrograms both;
    if (!both.Start(build, " --log \"" + logPath + "\"" + practiceArguments)) return 1;
    ChildProcess& practice = both.practice;
    ChildProcess& zentrel = both.zentrel;
    const HWND browser = both.browser;
    const HWND window = both.window;
    Note("Zentrel is up; waiting until it sees the game");
    PlaceBesideOnScreen(window, browser);
    // The user turns to the game: a page at a display scale is zoomed only while it is in front.
    ::SetForegroundWindow(browser);
    if (!WaitFor(kWindowWaitMs, [&] { return PaneText(window, 0) == "Monitoring game..."; })) {
        Note("status: %s (the game area was not found)", PaneText(window, 0).c_str());
    }
    Note("pressing AutoPlay");
    ClickControl(::GetDlgItem(window, kAutoPlayButton));

    PracticeLog log(logPath);
    std::string status;
    std::size_t gamesShown = 0;
    std::uint32_t nextShot = ::GetTickCount();
    int shot = 0;
    const std::uint32_t start = ::GetTickCount();
    gOverallLimitMs = seconds == 0 ? UINT32_MAX : Elapsed() + seconds * 1000 + 1000;
    while (::IsWindow(window) && (seconds == 0 || ::GetTickCount() - start < seconds * 1000)) {
        if (const std::string now = PaneText(window, 0); now != status) {
            status = now;
            Note("%s", status.c_str());
        }
        log.Refresh();
        std::size_t games = 0;
        for (const std::string& line : log.Lines()) {
            const auto over = ParseGameOver(line);
            if (!over) continue;
            if (++games > gamesShown) {
                Note("game %zu: %s in %d shots, tokens %d, score %d", games,
                     over->won ? "won" : "lost", over->shots, over->tokens, over->score);
            }
        }
        if (games > gamesShown) {
            gamesShown = games;
            WaitFor(3000, [&] { return PaneText(window, 2) == "Games: " + std::to_string(games); });
            Note("Zentrel's panes: %s, %s, %s", PaneText(window, 2).c_str(),
                 PaneText(window, 3).c_str(), PaneText(window, 4).c_str());
        }
        if (::GetTickCount() - nextShot < 0x80000000U) {
            char name[64];
            std::snprintf(name, sizeof name, "\\screen-%03d.bmp", shot++);
            if (SaveScreenshot(out + name)) Note("saved %s%s", out.c_str(), name);
            nextShot += kScreenshotEveryMs;
        }
        Pause(250);
    }
    Note("stopping");
    zentrel.Stop(::IsWindow(window) ? window : nullptr);
    practice.Stop(browser);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::printf("usage: zentrel_demo BUILD_FOLDER OUT_FOLDER SECONDS [Practice.exe args]\n");
        return 2;
    }
    const std::string build = argv[1][0] != '\0' ? argv[1] : Folder(Folder(Folder(ProgramPath())));
    std::string practiceArguments;
    for (int i = 4; i < argc; ++i) practiceArguments += std::string(" \"") + argv[i] + "\"";
    return Run(build, argv[2], static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)),
               practiceArguments);
}
