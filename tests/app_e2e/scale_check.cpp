// Zentrel.exe against Practice.exe under Wine on a display scaled as a laptop's: the table shows
// its page at a device scale (150 % by default) through a resampling filter (bilinear), as a
// browser does on such a display at zoom 100 %. Zentrel (in a folder of its own, at the fastest
// pace) starts beside it, must find the page at that scale, zoom it with the browser's keys to
// the zoom level that shows it one page pixel per screen pixel (67 % at 150 %) and play whole
// games from there: the table's log shows that zoom, two games ended and the next one started,
// and no click the table refused. The browser's page is never left smaller than the page it
// shows. Every wait is bounded; a wait that runs out says what held play back. Prints each
// failure and "N passed, N failed"; exits non-zero on any.
//
// Usage: zentrel_scale_check [build folder of the Windows build] [scale %] [filter] [seed]
// (default: two folders above this program's own; 150; bilinear; seed 9).

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "page/browser_zoom.h"
#include "platform/system.h"
#include "platform/win32/win32_system.h"
#include "tests/app_e2e/app_check_kit.h"
#include "tests/app_e2e/zentrel_window.h"
#include "tests/practice_e2e/practice_harness.h"
#include "tests/win32/check.h"

namespace {

using namespace e2e;

constexpr std::uint32_t kWindowWaitMs = 60 * 1000;
constexpr std::uint32_t kLocateWaitMs = 90 * 1000;
constexpr std::uint32_t kGamesWaitMs = 10 * 60 * 1000;
constexpr std::uint32_t kCloseWaitMs = 10 * 1000;
constexpr int kGamesToPlay = 2;
// The page's size at one page pixel per screen pixel.
constexpr LONG kPageWidth = 848;
constexpr LONG kPageHeight = 600;

// The browser's zoom level that shows a page at `scalePercent` one to one; 0 when none does.
int OneToOneZoom(int scalePercent) {
    for (const int zoom : page::kZoomLevels) {
        if (std::abs(page::ZoomedScale(scalePercent, zoom) - page::kScaleOne) <=
            page::kScaleOne / 100) {
            return zoom;
        }
    }
    return 0;
}

// Whether the table's log shows the page zoomed to `zoom` percent.
bool ZoomedTo(const PracticeLog& log, int zoom) {
    const std::string line = "zoom " + std::to_string(zoom) + "%";
    for (const std::string& entry : log.Lines()) {
        if (TextOf(entry) == line) return true;
    }
    return false;
}

// The size of the browser's page (its content window).
SIZE ContentSize(HWND browser) {
    SIZE size{};
    HWND content = ::FindWindowExA(browser, nullptr, "Chrome_RenderWidgetHostHWND", nullptr);
    RECT r{};
    if (content != nullptr && ::GetClientRect(content, &r)) size = {r.right, r.bottom};
    return size;
}

int Run(const std::string& buildFolder, int scale, const std::string& filter,
        const std::string& seed) {
    platform::win32::Win32System system;
    platform::ScopedSystem installed(system);

    const int zoom = OneToOneZoom(scale);
    CHECK(zoom != 0);
    Note("device scale %d %%, %s; the page shows one to one at zoom %d %%", scale, filter.c_str(),
         zoom);

    const std::string work = Folder(ProgramPath()) + "\\run-scale-" + std::to_string(scale);
    const std::string zentrelExe = CopyZentrelTo(buildFolder, work, "[SPEED]\r\nPlaySpeed:=1\r\n");
    const std::string logPath = work + "\\practice.log";
    ::DeleteFileA(logPath.c_str());

    ChildProcess practice;
    HWND browser = StartAndWaitForWindow(
        practice,
        "\"" + buildFolder + "\\practice\\win32\\Practice.exe\" --seed " + seed +
            " --device-scale " + std::to_string(scale) + " --resample " + filter +
            " --opponent-ms 150 --log \"" + logPath + "\"",
        kBrowserClass, kBrowserTitle, kWindowWaitMs);
    ChildProcess zentrel;
    HWND window = StartAndWaitForWindow(zentrel, "\"" + zentrelExe + "\"", kDialogClass,
                                        kZentrelTitle, kWindowWaitMs);
    if (window == nullptr || browser == nullptr) return check::Summary();

    // The browser, sized for the page at its scale, fills most of the screen: Zentrel goes to
    // the screen's right edge, and the browser stays in front, as the user left it.
    PlaceBesideOnScreen(window, browser);
    ::SetForegroundWindow(browser);
    const SIZE opened = ContentSize(browser);
    Note("the browser's page opened at %ldx%ld", opened.cx, opened.cy);

    PracticeLog log(logPath);
    const std::uint32_t started = ::GetTickCount();
    CHECK(WaitFor(
        kLocateWaitMs, [&] { return PaneText(window, 0) == "Monitoring game..."; },
        [&] { return PlaySeen(window, browser); }));
    log.Refresh();
    Note("located %u ms after the start", ::GetTickCount() - started);
    CHECK(ZoomedTo(log, zoom));
    CHECK(SwitchAutoPlay(window, true));

    CHECK(WaitForGamesAfterTheFirst(window, browser, log, kGamesToPlay, kGamesWaitMs));
    log.Refresh();
    const LogSummary summary = Summarise(log);
    Note("games %d, cell clicks %d, refused clicks %d", summary.games, CellClicksFrom(log, 0),
         summary.ignored);
    CHECK(summary.games >= kGamesToPlay);
    CHECK_EQ(summary.ignored, 0);
    for (const std::string& line : summary.ignoredLines) Note("refused: %s", line.c_str());

    // Shown one to one, the page needs its own size: no less.
    const SIZE after = ContentSize(browser);
    Note("the browser's page is %ldx%ld", after.cx, after.cy);
    CHECK(after.cx >= kPageWidth && after.cy >= kPageHeight);

    CloseZentrelCleanly(window, zentrel, practice, browser, kCloseWaitMs);
    return check::Summary();
}

}  // namespace

int main(int argc, char** argv) {
    gOverallLimitMs = 14 * 60 * 1000;
    const std::string build =
        argc > 1 && argv[1][0] != '\0' ? argv[1] : Folder(Folder(Folder(ProgramPath())));
    const int scale = argc > 2 ? std::atoi(argv[2]) : 150;
    const std::string filter = argc > 3 ? argv[3] : "bilinear";
    const std::string seed = argc > 4 ? argv[4] : "9";
    return Run(build, scale, filter, seed);
}
