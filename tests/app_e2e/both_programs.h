#pragma once
// Practice.exe and Zentrel.exe started from the build tree under Wine, for the demo driver and
// the CPU bench: the table first, then Zentrel once the table's browser window is up, each
// waited for by its window. Prints what went wrong.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/app_e2e/zentrel_window.h"
#include "tests/practice_e2e/practice_harness.h"

namespace e2e {

struct BothPrograms {
    ChildProcess practice;
    ChildProcess zentrel;
    HWND browser = nullptr;
    HWND window = nullptr;  // Zentrel's

    // Starts both (`practiceArguments` after the table's path, each with its leading space);
    // true once Zentrel's window is there.
    bool Start(const std::string& build, const std::string& practiceArguments) {
        constexpr std::uint32_t kWindowWaitMs = 60 * 1000;
        if (!practice.Start("\"" + build + "\\practice\\win32\\Practice.exe\"" +
                            practiceArguments)) {
            std::printf("could not start Practice.exe\n");
            return false;
        }
        WaitFor(kWindowWaitMs,
                [&] { return (browser = ::FindWindowA(kBrowserClass, kBrowserTitle)); });
        if (browser == nullptr || !zentrel.Start("\"" + build + "\\shell\\win32\\Zentrel.exe\"")) {
            std::printf("could not start the practice table or Zentrel\n");
            return false;
        }
        WaitFor(kWindowWaitMs,
                [&] { return (window = ::FindWindowA(kDialogClass, kZentrelTitle)); });
        if (window == nullptr) {
            std::printf("Zentrel's window did not appear\n");
            return false;
        }
        return true;
    }
};

}  // namespace e2e
