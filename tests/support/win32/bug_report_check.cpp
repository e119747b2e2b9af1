// The bug-report window opened through the library: it opens on this thread while BugReport
// returns, and Send saves report.txt (the typed text, "hlpmenu", the game window's title, class
// and rectangle) and game.bmp (what the screen showed of the game window) in a new folder under
// %LOCALAPPDATA%; a null window gives a report without a game window; Send with nothing typed,
// Cancel and the close box leave no files.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "build_settings.h"
#include "platform/bmp_file.h"
#include "platform/rgb_image.h"
#include "support/zsupport.h"
#include "tests/support/win32/message_box_closer.h"
#include "tests/support/win32/report_window.h"
#include "tests/support/win32/support_checks.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"
#include "tests/win32/window_lookup.h"

namespace support_check {

using shell::win32::SupportLibrary;
using window_lookup::ChildWithText;
using window_lookup::ThreadWindows;

namespace {

// The game window of the check: a plain pop-up in one colour at a known place.
constexpr RECT kGameOuter{60, 80, 460, 380};
// Must stay equal to the Rgb(30, 160, 90) the game.bmp check expects, or every pixel counts as
// wrong.
constexpr COLORREF kGameColour = RGB(30, 160, 90);
constexpr const char* kGameTitle = "Battleship check game";
// The title and class are looked for verbatim in report.txt's Title and Class lines.
constexpr const char* kGameClass = "ZentrelCheckGame";

// Opens the window through the library, types `text` and presses Send; the new report folder,
// or an empty path when there is not exactly one.
fs::path SendReport(SupportLibrary& library, HWND game, const std::string& text,
                    const Workspace& work, MessageBoxCloser& boxes) {
    // Counting first lets the new folder be told apart from ones earlier checks left behind.
    const std::size_t before = FoldersIn(work.reports).size();
    // BugReport returns with the window open on this thread, so it can be found and driven right
    // away.
    library.BugReport(kOrigin, game);
    const HWND report = ReportWindow();
    CHECK(report != nullptr);
    // With no window nothing can be typed or pressed; the empty path tells the caller to stop.
    if (report == nullptr) return {};
    ::SendMessageA(ReportEdit(report), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Press(report, IDOK);
    // Drain lets the closer deal with message boxes raised by Send, such as the saved notice, so
    // the report window can finish closing.
    boxes.Drain();
    CHECK(!::IsWindow(report));
    CHECK(ReportWindow() == nullptr);
    const std::vector<fs::path> after = FoldersIn(work.reports);
    CHECK_EQ(after.size(), before + 1);
    // Anything but exactly one new folder leaves the report's folder unknown, so an empty path is
    // returned.
    if (after.size() != before + 1) return {};
    // The newest folder: the one not there before (names sort by time).
    fs::path newest;
    for (const fs::path& folder : after) {
        if (newest.empty() || folder.filename() > newest.filename()) newest = folder;
    }
    return newest;
}

}  // namespace

void CheckReportWithGameWindow(SupportLibrary& library, const Workspace& work) {
    const check::Section section("bug report with a game window");
    probe::Options options;
    options.className = kGameClass;
    options.title = kGameTitle;
    options.outer = kGameOuter;
    options.look.background = kGameColour;
    probe::ProbeWindow game(options);
    // The game window is settled before the report so that it is on screen when its picture is
    // taken.
    probe::Settle();

    // Created before the first BugReport so every message box raised during the whole check is
    // listed in Boxes().
    MessageBoxCloser boxes;
    library.BugReport(kOrigin, game.Hwnd());
    // BugReport has returned, and the window is open on this thread.
    const HWND report = ReportWindow();
    CHECK(report != nullptr);
    if (report == nullptr) return;
    {
        const check::Section window("the window");
        // The window must be visible, belong to the calling thread, sit directly under the desktop
        // and have no owner.
        CHECK(::IsWindowVisible(report));
        CHECK_EQ(::GetWindowThreadProcessId(report, nullptr), ::GetCurrentThreadId());
        CHECK(::GetAncestor(report, GA_PARENT) == ::GetDesktopWindow());
        CHECK(::GetWindow(report, GW_OWNER) == nullptr);
        CHECK(ReportEdit(report) != nullptr);
        // It says where the files go.
        CHECK(SomeChildSays(report, Narrow(work.reports.wstring())));
        CHECK(SomeChildSays(report, "Nothing is sent anywhere"));
        CHECK(ChildWithText(report, "Button", "&Send") == ::GetDlgItem(report, IDOK));
        CHECK(ChildWithText(report, "Button", "&Cancel") == ::GetDlgItem(report, IDCANCEL));
    }
    {
        const check::Section again("a second call brings the open window forward");
        // A second call while the window is open must not make another: one window of the report
        // class, the same handle.
        library.BugReport(kOrigin, game.Hwnd());
        CHECK_EQ(ThreadWindows(zsupport::kReportWindowClass).size(), 1U);
        CHECK(ReportWindow() == report);
    }
    {
        // Text of only spaces and line breaks counts as nothing typed: the window stays open with
        // a prompt, no folder appears and no message box is shown.
        const check::Section blank("Send with nothing typed saves nothing");
        ::SendMessageA(ReportEdit(report), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(" \r\n \r\n"));
        Press(report, IDOK);
        boxes.Drain();
        CHECK(::IsWindow(report));
        CHECK(FoldersIn(work.reports).empty());
        CHECK(SomeChildSays(report, "Please describe what went wrong"));
        CHECK(boxes.Boxes().empty());
    }
    // CR LF is the edit control's line end; report.txt must hold the text as typed.
    const std::string typed = "The hint blinked on a sunk ship.\r\nIt happened twice.";
    ::SendMessageA(ReportEdit(report), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
    Press(report, IDOK);
    boxes.Drain();
    CHECK(!::IsWindow(report));
    CHECK(ReportWindow() == nullptr);

    const std::vector<fs::path> folders = FoldersIn(work.reports);
    // The blank Send left the reports folder empty, so exactly one folder must come from this
    // Send.
    CHECK_EQ(folders.size(), 1U);
    if (folders.size() != 1) return;
    const fs::path folder = folders.front();
    {
        const check::Section saved("the user is told where the report is");
        // Only the notice naming the folder is expected, as the blank Send raised none.
        CHECK_EQ(boxes.Boxes().size(), 1U);
        if (!boxes.Boxes().empty()) {
            CHECK_EQ(boxes.Boxes().front().title, std::string("Bug report saved"));
            CHECK(Contains(boxes.Boxes().front().text, Narrow(folder.wstring())));
        }
    }
    const std::string text = ReadFile(folder / "report.txt");
    {
        const check::Section file("report.txt");
        CHECK(Contains(text, typed));
        CHECK(Contains(text, "Started from: \"hlpmenu\""));
        CHECK(Contains(text, std::string("Title: ") + kGameTitle));
        CHECK(Contains(text, std::string("Class: ") + kGameClass));
        // The rectangle is kGameOuter: 460 - 60 = 400 wide, 380 - 80 = 300 high; the match ends
        // before the closing words.
        CHECK(Contains(text, "Rectangle: left 60, top 80, right 460, bottom 380 (400 x 300"));
        CHECK(Contains(text, "Picture: game.bmp"));
        CHECK(Contains(text,
                       std::string("Support library version: ") + build_settings::kVersionText));
        // OwnFolder() / "" ends in a separator, so the Program line must begin with this
        // executable's folder.
        CHECK(Contains(text, "Program: " + Narrow((OwnFolder() / "").wstring())));
        CHECK(Contains(text, "Quorvex.ini"));
        CHECK(!Contains(text, "no game window found"));
        // Prints the whole report when the typed text is missing, to show what was saved instead.
        if (!Contains(text, typed)) std::printf("report.txt:\n%s\n", text.c_str());
    }
    {
        const check::Section picture("game.bmp shows the game window");
        const std::string bytes = ReadFile(folder / "game.bmp");
        const auto image = platform::DecodeBmp(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        // Without a decoded image neither size nor colour can be read, so the picture checks end
        // here.
        CHECK(image.has_value());
        if (!image) return;
        // The picture covers the outer rectangle, 400 x 300 pixels.
        CHECK_EQ(image->Width(), kGameOuter.right - kGameOuter.left);
        CHECK_EQ(image->Height(), kGameOuter.bottom - kGameOuter.top);
        const platform::Colour expected = platform::Rgb(30, 160, 90);
        int other = 0;
        // Every pixel must be the game colour; any other, such as something drawn over the window,
        // is counted.
        for (const platform::Colour c : image->Pixels()) other += (c != expected) ? 1 : 0;
        CHECK_EQ(other, 0);
    }
}

void CheckReportWithoutGameWindow(SupportLibrary& library, const Workspace& work) {
    const check::Section section("bug report with a null window handle");
    MessageBoxCloser boxes;
    // A null handle still gives a report; SendReport has already checked that one new folder
    // appeared.
    const fs::path folder = SendReport(library, nullptr, "Nothing was found.", work, boxes);
    CHECK(!folder.empty());
    if (folder.empty()) return;
    const std::string text = ReadFile(folder / "report.txt");
    CHECK(Contains(text, "Nothing was found."));
    CHECK(Contains(text, "no game window found"));
    CHECK(Contains(text, "Started from: \"hlpmenu\""));
    // With no game window there is nothing to picture, so no game.bmp may be written.
    CHECK(!fs::exists(folder / "game.bmp"));
}

void CheckCancel(SupportLibrary& library, const Workspace& work) {
    const check::Section section("Cancel and the close box leave no files");
    // Counted once for both rounds, so neither Cancel nor the close box may add a folder.
    const std::size_t before = FoldersIn(work.reports).size();
    for (const bool closeBox : {false, true}) {
        const check::Section how(closeBox ? "close box" : "Cancel");
        library.BugReport(kOrigin, nullptr);
        const HWND report = ReportWindow();
        CHECK(report != nullptr);
        if (report == nullptr) continue;
        ::SendMessageA(ReportEdit(report), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>("Typed, then thought better of it."));
        if (closeBox) {
            ::SendMessageA(report, WM_CLOSE, 0, 0);
        } else {
            Press(report, IDCANCEL);
        }
        // No Drain follows Cancel or WM_CLOSE; Settle(100) gives the close time to take effect
        // before IsWindow is checked.
        probe::Settle(100);
        CHECK(!::IsWindow(report));
        CHECK_EQ(FoldersIn(work.reports).size(), before);
    }
}

}  // namespace support_check
