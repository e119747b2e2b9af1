// Zentrel.exe's CPU under Wine while it watches the practice table and while it plays it: both
// programs started from the build tree, SECONDS (default 60) of monitoring once Zentrel sees the
// game, then AutoPlay pressed with the mouse and as long again of play. Prints the percent of
// one core Zentrel.exe took in each; fails when Zentrel does not see the game or does not play.
//
// Usage: zentrel_win32_bench_cpu [SECONDS]

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/system.h"
#include "platform/win32/win32_system.h"
#include "tests/app_e2e/both_programs.h"
#include "tests/app_e2e/process_cpu.h"
#include "tests/app_e2e/zentrel_window.h"
#include "tests/practice_e2e/practice_harness.h"

namespace {

using namespace e2e;

constexpr std::uint32_t kWindowWaitMs = 60 * 1000;

int Run(const std::string& build, std::uint32_t seconds) {
    platform::win32::Win32System system;
    platform::ScopedSystem installed(system);

    BothPrograms both;
    if (!both.Start(build, " --seed 7")) return 1;
    const HWND browser = both.browser;
    const HWND window = both.window;
    PlaceBeside(window, browser);
    if (!WaitFor(kWindowWaitMs, [&] { return PaneText(window, 0) == "Monitoring game..."; })) {
        std::printf("Zentrel did not see the game: %s\n", PaneText(window, 0).c_str());
        return 1;
    }
    const auto monitoring = CpuPercent(both.zentrel.Process(), seconds * 1000);
    std::printf("Zentrel.exe while monitoring:   %s over %u s (%s)\n",
                DescribeCpu(monitoring).c_str(), seconds, PaneText(window, 0).c_str());
    std::fflush(stdout);

    const auto autoPlayOn = [&] {
        return !::IsWindowEnabled(::GetDlgItem(window, kPlayHintButton));
    };
    for (int attempt = 0; attempt < 5 && !autoPlayOn(); ++attempt) {
        ClickControl(::GetDlgItem(window, kAutoPlayButton));
        WaitFor(3000, autoPlayOn);
    }
    if (!autoPlayOn()) {
        std::printf("AutoPlay did not switch on\n");
        return 1;
    }
    const auto playing = CpuPercent(both.zentrel.Process(), seconds * 1000);
    std::printf("Zentrel.exe while auto-playing: %s over %u s (%s, %s)\n",
                DescribeCpu(playing).c_str(), seconds, PaneText(window, 0).c_str(),
                PaneText(window, 2).c_str());
    both.zentrel.Stop(window);
    both.practice.Stop(browser);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const long seconds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 60;
    // build/windows/bench/win32/this.exe: the build folder is three above.
    return Run(Folder(Folder(Folder(ProgramPath()))),
               static_cast<std::uint32_t>(seconds > 0 ? seconds : 60));
}
