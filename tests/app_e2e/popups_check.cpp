// Zentrel.exe against Practice.exe under Wine with every popup and dialog of the game on: the
// first game opens with its "Waiting for Player" popup, each game ends with "Play Again?", and
// in-page dialogs come up all the time. Zentrel (in a folder of its own, at the fastest pace)
// monitors the table, AutoPlay is pressed with the mouse, and it must answer the first popup and
// play whole games from there: the table's log shows the popups answered, two games ended and a
// third one started, and no click the table refused. Every wait is bounded; a wait that runs out
// says what held play back. Prints each failure and "N passed, N failed"; exits non-zero on any.
//
// Usage: zentrel_popups_check [build folder of the Windows build] [seed]
// (default: two folders above this program's own; seed 21).

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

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
constexpr std::uint32_t kGamesWaitMs = 10 * 60 * 1000;
constexpr std::uint32_t kCloseWaitMs = 10 * 1000;
constexpr int kGamesToPlay = 2;

// Popup buttons the table answered (its log names the popup of each click).
int PopupAnswers(const PracticeLog& log) {
    int answers = 0;
    for (const std::string& line : log.Lines()) {
        const auto click = ParseClick(line);
        if (click && !click->ignored && !click->popup.empty()) ++answers;
    }
    return answers;
}

int Run(const std::string& buildFolder, const std::string& seed) {
    platform::win32::Win32System system;
    platform::ScopedSystem installed(system);

    // A folder of this check's own: another check may run a Zentrel.exe of its own meanwhile.
    // The fastest pace; the robot is played, so the "Waiting for Player" popup is answered.
    const std::string work = Folder(ProgramPath()) + "\\run-popups";
    const std::string zentrelExe = CopyZentrelTo(
        buildFolder, work, "[SPEED]\r\nPlaySpeed:=1\r\n[AUTO-PLAY]\r\nMissingPlayer=1\r\n");
    const std::string logPath = work + "\\practice.log";
    ::DeleteFileA(logPath.c_str());

    ChildProcess practice;
    HWND browser = StartAndWaitForWindow(
        practice,
        "\"" + buildFolder + "\\practice\\win32\\Practice.exe\" --seed " + seed +
            " --popups always --dialogs always --opponent-ms 150 --log \"" + logPath + "\"",
        kBrowserClass, kBrowserTitle, kWindowWaitMs);
    ChildProcess zentrel;
    HWND window = StartAndWaitForWindow(zentrel, "\"" + zentrelExe + "\"", kDialogClass,
                                        kZentrelTitle, kWindowWaitMs);
    if (window == nullptr || browser == nullptr) return check::Summary();
    PlaceBeside(window, browser);

    PracticeLog log(logPath);
    CHECK(WaitFor(kMonitorWaitMs, [&] { return PaneText(window, 0) == "Monitoring game..."; }));
    log.Refresh();
    // The game starts with its popup open.
    CHECK(!log.Lines().empty() &&
          log.Lines().front().find("waiting for a player") != std::string::npos);
    Note("monitoring; the table's first line: %s",
         log.Lines().empty() ? "(none)" : log.Lines().front().c_str());

    CHECK(SwitchAutoPlay(window, true));
    const std::uint32_t pressed = ::GetTickCount();
    Note("auto-play on: %s", PaneText(window, 0).c_str());

    // The first popup answered: the game starts.
    CHECK(WaitFor(
        kMonitorWaitMs,
        [&] {
            log.Refresh();
            return PopupAnswers(log) >= 1;
        },
        [&] { return PlaySeen(window, browser); }));
    Note("first popup answered %u ms after AutoPlay", ::GetTickCount() - pressed);

    CHECK(WaitForGamesAfterTheFirst(window, browser, log, kGamesToPlay, kGamesWaitMs));
    log.Refresh();
    const LogSummary summary = Summarise(log);
    Note("games %d, popups answered %d, ignored clicks %d", summary.games, PopupAnswers(log),
         summary.ignored);
    CHECK(summary.games >= kGamesToPlay);
    CHECK(PopupAnswers(log) >= kGamesToPlay + 1);
    CHECK_EQ(summary.ignored, 0);
    for (const std::string& line : summary.ignoredLines) Note("refused: %s", line.c_str());

    CloseZentrelCleanly(window, zentrel, practice, browser, kCloseWaitMs);
    return check::Summary();
}

}  // namespace

int main(int argc, char** argv) {
    gOverallLimitMs = 14 * 60 * 1000;
    const std::string build =
        argc > 1 && argv[1][0] != '\0' ? argv[1] : Folder(Folder(Folder(ProgramPath())));
    const std::string seed = argc > 2 ? argv[2] : "21";
    return Run(build, seed);
}
