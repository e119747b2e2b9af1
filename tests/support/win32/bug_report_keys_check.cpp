// The bug-report window's keys, pressed on the keyboard (SendInput) while this thread's plain
// message loop runs it, as the loop of a program that knows nothing of the window would: Tab
// and Shift+Tab move the focus between the box and the buttons and type nothing, Alt+D goes to
// the box, Enter in the box starts a new line, Esc, Alt+C and Enter on Cancel close it without
// files, Alt+S and Enter on Send save the report.

#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/win32/message_box_closer.h"
#include "tests/support/win32/report_window.h"
#include "tests/support/win32/support_checks.h"
#include "tests/win32/check.h"
#include "tests/win32/window_lookup.h"

namespace support_check {

using shell::win32::SupportLibrary;
using window_lookup::WindowText;

namespace {

// The control of the report window that has the focus (this thread's focus), by its id; 0 for
// none, -1 for a window that is not one of the report's controls.
int FocusedId(HWND report) {
    const HWND focus = ::GetFocus();
    if (focus == nullptr) return 0;
    return ::IsChild(report, focus) ? ::GetDlgCtrlID(focus) : -1;
}

// The button that shows the default button's border, by its id; 0 for none.
int DefaultLooking(HWND report) {
    int found = 0;
    for (const int id : {IDOK, IDCANCEL}) {
        const LONG style = ::GetWindowLongA(::GetDlgItem(report, id), GWL_STYLE);
        if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) found = found == 0 ? id : -1;
    }
    return found;
}

struct Keystroke {
    const char* name;
    WORD modifier;  // VK_SHIFT, VK_MENU (Alt) or 0
    WORD key;
};

constexpr Keystroke kTab{"Tab", 0, VK_TAB};
constexpr Keystroke kShiftTab{"Shift+Tab", VK_SHIFT, VK_TAB};
constexpr Keystroke kEscape{"Esc", 0, VK_ESCAPE};
constexpr Keystroke kEnter{"Enter", 0, VK_RETURN};
constexpr Keystroke kAltS{"Alt+S", VK_MENU, 'S'};
constexpr Keystroke kAltC{"Alt+C", VK_MENU, 'C'};
constexpr Keystroke kAltD{"Alt+D", VK_MENU, 'D'};

// The keys as the keyboard gives them, through the system's input queue: they reach the window
// in front while this thread takes its messages.
void Press(const Keystroke& stroke) {
    std::vector<INPUT> inputs;
    const auto add = [&](WORD key, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (stroke.modifier != 0) add(stroke.modifier, false);
    add(stroke.key, false);
    add(stroke.key, true);
    if (stroke.modifier != 0) add(stroke.modifier, true);
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Opens the report window in front with `text` typed and the focus in the box.
HWND OpenInFront(SupportLibrary& library, const std::string& text) {
    library.BugReport(kOrigin, nullptr);
    const HWND report = ReportWindow();
    CHECK(report != nullptr);
    if (report == nullptr) return nullptr;
    ::SendMessageA(ReportEdit(report), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ::SetForegroundWindow(report);
    CHECK(WaitFor([&] {
        return ::GetForegroundWindow() == report &&
               FocusedId(report) == ::GetDlgCtrlID(ReportEdit(report));
    }));
    return report;
}

}  // namespace

void CheckKeyboardMoves(SupportLibrary& library, const Workspace& work) {
    const check::Section section("Tab, Shift+Tab and a label's mnemonic move the focus");
    const std::string typed = "Typed before the keys.";
    const HWND report = OpenInFront(library, typed);
    if (report == nullptr) return;
    const int box = ::GetDlgCtrlID(ReportEdit(report));
    struct Step {
        Keystroke stroke;
        int focus;
        int defaultButton;  // the button Enter would press, drawn as the default
    };
    const Step steps[] = {
        {kTab, IDOK, IDOK},
        {kTab, IDCANCEL, IDCANCEL},
        {kTab, box, IDOK},
        {kShiftTab, IDCANCEL, IDCANCEL},
        {kShiftTab, IDOK, IDOK},
        {kShiftTab, box, IDOK},
        {kShiftTab, IDCANCEL, IDCANCEL},
        {kAltD, box, IDOK},
    };
    int number = 0;
    for (const Step& step : steps) {
        const check::Section one("step " + std::to_string(++number) + ": " + step.stroke.name);
        Press(step.stroke);
        const bool moved = WaitFor([&] {
            return FocusedId(report) == step.focus && DefaultLooking(report) == step.defaultButton;
        });
        if (!CHECK(moved)) {
            std::printf("  focus on %d, default %d; expected %d, %d\n", FocusedId(report),
                        DefaultLooking(report), step.focus, step.defaultButton);
        }
    }
    // Tab moved the focus and typed nothing.
    CHECK_EQ(WindowText(ReportEdit(report)), typed);
    {
        const check::Section enter("Enter in the box starts a new line");
        ::SendMessageA(ReportEdit(report), EM_SETSEL, typed.size(), typed.size());
        Press(kEnter);
        CHECK(WaitFor([&] { return WindowText(ReportEdit(report)) == typed + "\r\n"; }));
        CHECK(::IsWindow(report));
        CHECK_EQ(FocusedId(report), box);
    }
    const std::size_t before = FoldersIn(work.reports).size();
    ::SendMessageA(report, WM_CLOSE, 0, 0);
    CHECK(!::IsWindow(report));
    CHECK_EQ(FoldersIn(work.reports).size(), before);
}

void CheckKeyboardCloses(SupportLibrary& library, const Workspace& work) {
    const check::Section section("keys that close the window");
    struct Case {
        const char* what;
        int focus;  // the control focused first (0: the box)
        Keystroke stroke;
        bool saves;
    };
    const Case cases[] = {
        {"Esc in the box cancels", 0, kEscape, false},
        {"Esc on Send cancels", IDOK, kEscape, false},
        {"Enter on Cancel cancels", IDCANCEL, kEnter, false},
        {"Alt+C cancels", 0, kAltC, false},
        {"Alt+S sends", 0, kAltS, true},
        {"Enter on Send sends", IDOK, kEnter, true},
    };
    for (const Case& c : cases) {
        const check::Section one(c.what);
        MessageBoxCloser boxes;
        const std::size_t before = FoldersIn(work.reports).size();
        const std::string typed = std::string("Closed by the keys: ") + c.what + ".";
        const HWND report = OpenInFront(library, typed);
        if (report == nullptr) continue;
        if (c.focus != 0) {
            ::SetFocus(::GetDlgItem(report, c.focus));
            CHECK(WaitFor([&] { return FocusedId(report) == c.focus; }));
        }
        Press(c.stroke);
        CHECK(WaitFor([&] { return !::IsWindow(report); }, 10000));
        boxes.Drain();
        const std::vector<fs::path> after = FoldersIn(work.reports);
        CHECK_EQ(after.size(), before + (c.saves ? 1 : 0));
        CHECK_EQ(boxes.Boxes().size(), c.saves ? 1U : 0U);
        if (!c.saves || after.size() != before + 1) continue;
        fs::path newest;
        for (const fs::path& folder : after) {
            if (newest.empty() || folder.filename() > newest.filename()) newest = folder;
        }
        CHECK(Contains(ReadFile(newest / "report.txt"), typed));
    }
}

}  // namespace support_check
