// The library loaded from a folder of the check's own, with the checks of its bug-report window
// and of its help page; unloaded with its window open, which closes the window, and loaded
// again; and loaded from the program's folder by default.

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/win32/message_box_closer.h"
#include "tests/support/win32/report_window.h"
#include "tests/support/win32/support_checks.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"

namespace support_check {

using shell::win32::SupportLibrary;

void CheckHelpPageMissing(SupportLibrary& library) {
    const check::Section section("Instructions without Zentrel.html beside the program");
    if (fs::exists(OwnFolder() / "Zentrel.html")) {
        std::printf("  (skipped: there is a Zentrel.html beside the check)\n");
        return;
    }
    MessageBoxCloser boxes;
    library.HelpFile();
    boxes.Drain();
    CHECK_EQ(boxes.Boxes().size(), 1U);
    if (boxes.Boxes().empty()) return;
    CHECK_EQ(boxes.Boxes().front().title, std::string("Zentrel help"));
    CHECK(Contains(boxes.Boxes().front().text, "Zentrel.html"));
    CHECK(Contains(boxes.Boxes().front().text, Narrow(OwnFolder().wstring())));
}

void CheckLoadedLibrary(const Workspace& work) {
    const check::Section section("zsupport.dll loaded from a folder of its own");
    std::vector<std::string> problems;
    SupportLibrary library(work.app.wstring(),
                           [&](const std::string& message) { problems.push_back(message); });
    CHECK(library.Loaded());
    CHECK_EQ(library.Problem(), std::string());
    if (!library.Loaded()) {
        std::printf("  problem: %s\n", library.Problem().c_str());
        return;
    }
    CheckReportWithGameWindow(library, work);
    CheckReportWithoutGameWindow(library, work);
    CheckCancel(library, work);
    CheckKeyboardMoves(library, work);
    CheckKeyboardCloses(library, work);
    CheckHelpPageMissing(library);
    CHECK(problems.empty());
}

void CheckUnloadClosesWindow(const Workspace& work) {
    const check::Section section("the library unloads with its window closed, and loads again");
    for (int round = 1; round <= 2; ++round) {
        const check::Section one("round " + std::to_string(round));
        {
            SupportLibrary library(work.app.wstring(), [](const std::string&) {});
            CHECK(library.Loaded());
            library.BugReport(kOrigin, nullptr);
            CHECK(ReportWindow() != nullptr);
        }
        CHECK(ReportWindow() == nullptr);
        probe::Settle(100);
    }
}

void CheckDefaultFolder() {
    const check::Section section("by default zsupport.dll comes from the program's folder");
    SupportLibrary library;
    CHECK(library.Loaded());
    CHECK_EQ(library.Problem(), std::string());
}

}  // namespace support_check
