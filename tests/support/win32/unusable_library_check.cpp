// SupportLibrary on a folder without the library, with a file that is not a library, or with a
// library that lacks two of the functions: it reports the problem for each command and calls
// nothing; without a reporter the problem is shown in a message box.

#include <cstddef>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/win32/message_box_closer.h"
#include "tests/support/win32/report_window.h"
#include "tests/support/win32/support_checks.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"

namespace support_check {

using shell::win32::SupportLibrary;

namespace {

struct Unusable {
    const char* what;
    fs::path folder;
    std::vector<std::string> problemParts;
    std::vector<std::string> notInProblem;
};

void CheckUnusable(const Unusable& c) {
    const check::Section section(c.what);
    std::vector<std::string> messages;
    SupportLibrary library(c.folder.wstring(),
                           [&](const std::string& message) { messages.push_back(message); });
    CHECK(!library.Loaded());
    const std::string problem = library.Problem();
    for (const std::string& part : c.problemParts) {
        if (!CHECK(Contains(problem, part))) std::printf("  problem: %s\n", problem.c_str());
    }
    for (const std::string& part : c.notInProblem) CHECK(!Contains(problem, part));

    library.RequestAFeature();
    library.HelpFile();
    library.Forum();
    library.BugReport(kOrigin, nullptr);
    probe::Settle(50);
    CHECK(ReportWindow() == nullptr);
    const char* const commands[] = {"Request a feature", "Instructions", "Website",
                                    "Submit a bug report"};
    CHECK_EQ(messages.size(), std::size(commands));
    for (std::size_t i = 0; i < messages.size() && i < std::size(commands); ++i) {
        const check::Section one(commands[i]);
        CHECK(Contains(messages[i], std::string("\"") + commands[i] + "\""));
        CHECK(Contains(messages[i], problem));
        CHECK(Contains(messages[i], "the rest of Zentrel works on"));
    }
}

}  // namespace

void CheckUnusableLibraries(const Workspace& work) {
    CheckUnusable({"no zsupport.dll in the folder",
                   work.empty,
                   {"zsupport.dll is missing", Narrow((work.empty / "zsupport.dll").wstring())},
                   {}});
    CheckUnusable({"a zsupport.dll that is not a library",
                   work.broken,
                   {"could not be loaded", Narrow((work.broken / "zsupport.dll").wstring())},
                   {}});
    CheckUnusable({"a zsupport.dll that lacks RequestAFeature and BugReport",
                   work.partial,
                   {"lacks the functions RequestAFeature, BugReport",
                    Narrow((work.partial / "zsupport.dll").wstring())},
                   {"Forum", "HelpFile"}});
    {
        const check::Section section("without a reporter the problem is shown in a message box");
        MessageBoxCloser boxes;
        SupportLibrary library(work.empty.wstring(), nullptr);
        library.Forum();
        boxes.Drain();
        CHECK_EQ(boxes.Boxes().size(), 1U);
        if (!boxes.Boxes().empty()) {
            CHECK_EQ(boxes.Boxes().front().title, std::string("Zentrel"));
            CHECK(Contains(boxes.Boxes().front().text, "zsupport.dll"));
            CHECK(Contains(boxes.Boxes().front().text, "\"Website\""));
        }
    }
}

}  // namespace support_check
