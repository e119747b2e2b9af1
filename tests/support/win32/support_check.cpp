// The support library and the About box on Windows (run under Wine). zsupport.dll is copied
// into a folder of the check's own and loaded from there through SupportLibrary: it exports the
// four functions and nothing else; its bug-report window opens on this thread while BugReport
// returns, and Send saves report.txt (the typed text, "hlpmenu", the game window's title, class
// and rectangle) and game.bmp (what the screen showed of the game window) in a new folder under
// %LOCALAPPDATA%, which the check points at a temporary folder; a null window gives a report
// without a game window, Cancel and the close box leave no files. The window's keys are pressed
// on the keyboard (SendInput) while this thread's plain message loop runs it, as the loop of a
// program that knows nothing of the window would: Tab and Shift+Tab move the focus between the
// box and the buttons and type nothing, Alt+D goes to the box, Enter in the box starts a new
// line, Esc, Alt+C and Enter on Cancel close it without files, Alt+S and Enter on Send save the
// report. SupportLibrary on a folder without the library, with a file that is not a library, or
// with a library that lacks two of the functions reports the problem for each command and calls
// nothing. Then the About box runs modally while a timer-driven script checks its layout, the
// notices' texts and font, the blue link texts, the hand cursor over the links only, what a
// click opens, and that OK closes it and frees the font. Prints each failure and "N passed, N
// failed"; exits non-zero on any.

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "build_settings.h"
#include "platform/bmp_file.h"
#include "platform/rgb_image.h"
#include "platform/win32/dc_guards.h"
#include "resources/about_ids.h"
#include "shell/win32/about_dialog.h"
#include "shell/win32/support_library.h"
#include "support/zsupport.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"
#include "tests/win32/screen_pixels.h"

namespace {

namespace fs = std::filesystem;
using shell::win32::CAboutDlg;
using shell::win32::SupportLibrary;

// The stand-in library that exports only Forum and HelpFile (support_check_partial.cpp).
constexpr const wchar_t* kPartialLibrary = L"zentrel_support_check_partial.dll";
constexpr const char* kOrigin = "hlpmenu";
// The game window of the check: a plain pop-up in one colour at a known place.
constexpr RECT kGameOuter{60, 80, 460, 380};
constexpr COLORREF kGameColour = RGB(30, 160, 90);
constexpr const char* kGameTitle = "Battleship check game";
constexpr const char* kGameClass = "ZentrelCheckGame";

template <typename Condition>
bool WaitFor(Condition done, DWORD milliseconds = 3000) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > milliseconds) return false;
        probe::Settle(20);
    }
    return true;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string Narrow(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                          nullptr, nullptr);
    return out;
}

std::string WindowText(HWND window) {
    char text[4096] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window) {
    char name[256] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

fs::path OwnFolder() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The folders directly under `root` (none when it does not exist).
std::vector<fs::path> FoldersIn(const fs::path& root) {
    std::vector<fs::path> folders;
    std::error_code error;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory()) folders.push_back(it->path());
    }
    return folders;
}

// The windows of this thread of `className`.
std::vector<HWND> ThreadWindows(const std::string& className) {
    struct Search {
        std::string className;
        std::vector<HWND> found;
    } search{className, {}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (ClassOf(window) == s->className) s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

HWND ChildWithText(HWND parent, const std::string& className, const std::string& text) {
    for (HWND child : Children(parent)) {
        if (ClassOf(child) == className && WindowText(child) == text) return child;
    }
    return nullptr;
}

// Whether some child of `parent` shows a text that contains `part`.
bool SomeChildSays(HWND parent, const std::string& part) {
    for (HWND child : Children(parent)) {
        if (Contains(WindowText(child), part)) return true;
    }
    return false;
}

// While it lives, every message box of this thread (a "#32770" window other than the About
// box) is recorded once and closed with OK by a thread timer, which also fires inside the
// box's own message loop.
class MessageBoxCloser {
public:
    struct Seen {
        std::string title;
        std::string text;
    };

    MessageBoxCloser() {
        active_ = this;
        timer_ = ::SetTimer(nullptr, 0, 100, &Tick);
    }
    MessageBoxCloser(const MessageBoxCloser&) = delete;
    MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;
    ~MessageBoxCloser() {
        ::KillTimer(nullptr, timer_);
        active_ = nullptr;
    }

    const std::vector<Seen>& Boxes() const { return seen_; }
    // Lets boxes that were posted but not yet shown appear and be closed.
    void Drain() { probe::Settle(400); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (active_ == nullptr) return;
        for (HWND box : ThreadWindows("#32770")) {
            const std::string title = WindowText(box);
            if (title == "About Zentrel" || !::IsWindowVisible(box)) continue;
            if (active_->closed_.insert(box).second) {
                // A message box's text is the static with id 0xFFFF.
                char text[4096] = {};
                ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
                active_->seen_.push_back(Seen{title, text});
            }
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
    }

    static inline MessageBoxCloser* active_ = nullptr;
    UINT_PTR timer_ = 0;
    std::set<HWND> closed_;
    std::vector<Seen> seen_;
};

// The folders the check works in, under the temporary folder; removed when it ends.
fs::path WorkspaceBase() {
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
    if (length == 0 || length > MAX_PATH) return {};
    return fs::path(temp) / ("zentrel_support_check_" + std::to_string(::GetCurrentProcessId()));
}

struct Workspace {
    Workspace() {
        if (!Usable()) return;
        std::error_code error;
        fs::remove_all(base, error);
        for (const fs::path* folder : {&app, &empty, &partial, &broken, &local}) {
            fs::create_directories(*folder, error);
        }
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    ~Workspace() {
        std::error_code error;
        if (Usable()) fs::remove_all(base, error);
    }
    // Only an absolute base: never a folder relative to wherever the check was started.
    bool Usable() const { return base.is_absolute(); }

    // Declared first: the folders below are made from it.
    const fs::path base = WorkspaceBase();
    const fs::path app = base / "app";
    const fs::path empty = base / "empty";
    const fs::path partial = base / "partial";
    const fs::path broken = base / "broken";
    const fs::path local = base / "local";
    const fs::path reports = local / "Zentrel" / "Bug reports";
};

// The names a loaded module's export table gives, and how many functions it exports.
struct Exports {
    std::set<std::string> names;
    DWORD functions = 0;
};

Exports ExportsOf(HMODULE module) {
    Exports exports;
    const auto* base = reinterpret_cast<const std::uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return exports;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (entry.VirtualAddress == 0) return exports;
    const auto* directory =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    exports.functions = directory->NumberOfFunctions;
    const auto* names = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
    for (DWORD i = 0; i < directory->NumberOfNames; ++i) {
        exports.names.insert(reinterpret_cast<const char*>(base + names[i]));
    }
    return exports;
}

void CheckExports(const fs::path& library) {
    const check::Section section("zsupport.dll exports exactly the four functions");
    const HMODULE module = ::LoadLibraryExW(library.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    CHECK(module != nullptr);
    if (module == nullptr) return;
    const Exports exports = ExportsOf(module);
    ::FreeLibrary(module);
    const std::set<std::string> expected = {"BugReport", "Forum", "HelpFile", "RequestAFeature"};
    CHECK(exports.names == expected);
    CHECK_EQ(exports.functions, 4UL);
    for (const std::string& name : exports.names) std::printf("  exported: %s\n", name.c_str());
}

// The open bug-report window, found as the program's monitor finds it.
HWND ReportWindow() {
    return ::FindWindowA(zsupport::kReportWindowClass, zsupport::kReportWindowTitle);
}

HWND ReportEdit(HWND report) { return ::FindWindowExA(report, nullptr, "Edit", nullptr); }

void Press(HWND report, int id) {
    HWND button = ::GetDlgItem(report, id);
    ::SendMessageA(report, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
}

// Opens the window through the library, types `text` and presses Send; the new report folder,
// or an empty path when there is not exactly one.
fs::path SendReport(SupportLibrary& library, HWND game, const std::string& text,
                    const Workspace& work, MessageBoxCloser& boxes) {
    const std::size_t before = FoldersIn(work.reports).size();
    library.BugReport(kOrigin, game);
    const HWND report = ReportWindow();
    CHECK(report != nullptr);
    if (report == nullptr) return {};
    ::SendMessageA(ReportEdit(report), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Press(report, IDOK);
    boxes.Drain();
    CHECK(!::IsWindow(report));
    CHECK(ReportWindow() == nullptr);
    const std::vector<fs::path> after = FoldersIn(work.reports);
    CHECK_EQ(after.size(), before + 1);
    if (after.size() != before + 1) return {};
    // The newest folder: the one not there before (names sort by time).
    fs::path newest;
    for (const fs::path& folder : after) {
        if (newest.empty() || folder.filename() > newest.filename()) newest = folder;
    }
    return newest;
}

void CheckReportWithGameWindow(SupportLibrary& library, const Workspace& work) {
    const check::Section section("bug report with a game window");
    probe::Options options;
    options.className = kGameClass;
    options.title = kGameTitle;
    options.outer = kGameOuter;
    options.look.background = kGameColour;
    probe::ProbeWindow game(options);
    probe::Settle();

    MessageBoxCloser boxes;
    library.BugReport(kOrigin, game.Hwnd());
    // BugReport has returned, and the window is open on this thread.
    const HWND report = ReportWindow();
    CHECK(report != nullptr);
    if (report == nullptr) return;
    {
        const check::Section window("the window");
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
        library.BugReport(kOrigin, game.Hwnd());
        CHECK_EQ(ThreadWindows(zsupport::kReportWindowClass).size(), 1U);
        CHECK(ReportWindow() == report);
    }
    {
        const check::Section blank("Send with nothing typed saves nothing");
        ::SendMessageA(ReportEdit(report), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(" \r\n \r\n"));
        Press(report, IDOK);
        boxes.Drain();
        CHECK(::IsWindow(report));
        CHECK(FoldersIn(work.reports).empty());
        CHECK(SomeChildSays(report, "Please describe what went wrong"));
        CHECK(boxes.Boxes().empty());
    }
    const std::string typed = "The hint blinked on a sunk ship.\r\nIt happened twice.";
    ::SendMessageA(ReportEdit(report), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
    Press(report, IDOK);
    boxes.Drain();
    CHECK(!::IsWindow(report));
    CHECK(ReportWindow() == nullptr);

    const std::vector<fs::path> folders = FoldersIn(work.reports);
    CHECK_EQ(folders.size(), 1U);
    if (folders.size() != 1) return;
    const fs::path folder = folders.front();
    {
        const check::Section saved("the user is told where the report is");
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
        CHECK(Contains(text, "Rectangle: left 60, top 80, right 460, bottom 380 (400 x 300"));
        CHECK(Contains(text, "Picture: game.bmp"));
        CHECK(Contains(text,
                       std::string("Support library version: ") + build_settings::kVersionText));
        CHECK(Contains(text, "Program: " + Narrow((OwnFolder() / "").wstring())));
        CHECK(Contains(text, "Quorvex.ini"));
        CHECK(!Contains(text, "no game window found"));
        if (!Contains(text, typed)) std::printf("report.txt:\n%s\n", text.c_str());
    }
    {
        const check::Section picture("game.bmp shows the game window");
        const std::string bytes = ReadFile(folder / "game.bmp");
        const auto image = platform::DecodeBmp(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        CHECK(image.has_value());
        if (!image) return;
        CHECK_EQ(image->Width(), kGameOuter.right - kGameOuter.left);
        CHECK_EQ(image->Height(), kGameOuter.bottom - kGameOuter.top);
        const platform::Colour expected = platform::Rgb(30, 160, 90);
        int other = 0;
        for (const platform::Colour c : image->Pixels()) other += (c != expected) ? 1 : 0;
        CHECK_EQ(other, 0);
    }
}

void CheckReportWithoutGameWindow(SupportLibrary& library, const Workspace& work) {
    const check::Section section("bug report with a null window handle");
    MessageBoxCloser boxes;
    const fs::path folder = SendReport(library, nullptr, "Nothing was found.", work, boxes);
    CHECK(!folder.empty());
    if (folder.empty()) return;
    const std::string text = ReadFile(folder / "report.txt");
    CHECK(Contains(text, "Nothing was found."));
    CHECK(Contains(text, "no game window found"));
    CHECK(Contains(text, "Started from: \"hlpmenu\""));
    CHECK(!fs::exists(folder / "game.bmp"));
}

void CheckCancel(SupportLibrary& library, const Workspace& work) {
    const check::Section section("Cancel and the close box leave no files");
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
        probe::Settle(100);
        CHECK(!::IsWindow(report));
        CHECK_EQ(FoldersIn(work.reports).size(), before);
    }
}

// ---- The bug-report window's keyboard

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

// ---- The About box ----

using screen_pixels::CaptureClient;

bool IsLinkBlue(platform::Colour c) {
    return platform::BlueOf(c) >= 200 && platform::RedOf(c) <= 80 && platform::GreenOf(c) <= 80;
}

// A control's rectangle in its dialog's client coordinates.
RECT ClientRectOf(HWND dialog, HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

POINT ScreenCentre(HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::string Show(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

class AboutScript {
public:
    AboutScript(CAboutDlg& about, std::vector<std::string>& opened)
        : about_(about), opened_(opened) {}

    void Run() {
        box_ = about_.Handle();
        CHECK(box_ != nullptr);
        if (box_ == nullptr) return;
        ::InvalidateRect(box_, nullptr, TRUE);
        ::UpdateWindow(box_);
        probe::Settle(300);
        CheckLayout();
        CheckNotices();
        CheckLinkTexts();
        CheckCursor();
        CheckClicks();
        {
            const check::Section section("OK closes the box");
            noticeFont = about_.NoticeFont();
            ::SendMessageA(::GetDlgItem(box_, IDOK), BM_CLICK, 0, 0);
        }
    }

    HFONT noticeFont = nullptr;

private:
    void CheckLayout();
    void CheckNotices();
    void CheckLinkTexts();
    void CheckCursor();
    void CheckClicks();
    // The cursor the box sets with the pointer at `screen`, as the system asks it.
    HCURSOR CursorAt(POINT screen);
    void ClickAt(POINT screen);

    CAboutDlg& about_;
    std::vector<std::string>& opened_;
    HWND box_ = nullptr;
};

void AboutScript::CheckLayout() {
    const check::Section section("the template's controls in dialog units");
    CHECK_EQ(WindowText(box_), std::string("About Zentrel"));
    struct Place {
        int id;
        RECT units;  // x, y, width, height
        bool visible;
    };
    const Place places[] = {
        {IDOK, {180, 7, 50, 14}, true},
        {IDC_ABOUT_WEB_LINK, {141, 61, 89, 11}, false},
        {IDC_ABOUT_CONTACT_LINK, {7, 61, 110, 11}, false},
        {IDC_ABOUT_LEGAL_WARNING, {7, 74, 223, 24}, true},
        {IDC_ABOUT_TRADEMARK, {7, 99, 223, 37}, true},
        {IDC_ABOUT_RIGHTS, {40, 25, 181, 25}, true},
    };
    for (const Place& p : places) {
        const check::Section one("control " + std::to_string(p.id));
        HWND control = ::GetDlgItem(box_, p.id);
        CHECK(control != nullptr);
        // The dialog manager converts the position and the size each on its own.
        RECT converted = p.units;
        ::MapDialogRect(box_, &converted);
        const RECT expected{converted.left, converted.top, converted.left + converted.right,
                            converted.top + converted.bottom};
        const RECT actual = ClientRectOf(box_, control);
        if (!CHECK(::EqualRect(&actual, &expected))) {
            std::printf("  at %s, expected %s\n", Show(actual).c_str(), Show(expected).c_str());
        }
        CHECK_EQ(::IsWindowVisible(control) != FALSE, p.visible);
    }
    HWND website = ChildWithText(box_, "Static", "Website");
    HWND contact = ChildWithText(box_, "Static", "Contact");
    CHECK(website != nullptr && contact != nullptr);
    CHECK(ChildWithText(box_, "Static", "Zentrel 3.5 - Pogo version") != nullptr);
    CHECK_EQ(WindowText(::GetDlgItem(box_, IDC_ABOUT_RIGHTS)),
             std::string(build_settings::kRightsNotice));
}

void AboutScript::CheckNotices() {
    const check::Section section("the notices");
    HWND legal = ::GetDlgItem(box_, IDC_ABOUT_LEGAL_WARNING);
    HWND trademark = ::GetDlgItem(box_, IDC_ABOUT_TRADEMARK);
    const HFONT dialogFont = reinterpret_cast<HFONT>(::SendMessageA(box_, WM_GETFONT, 0, 0));
    const HFONT font = about_.NoticeFont();
    CHECK(font != nullptr);
    for (int repaint = 0; repaint < 3; ++repaint) {
        const check::Section pass("after " + std::to_string(repaint) + " more repaints");
        CHECK_EQ(WindowText(legal), std::string(build_settings::kLegalWarning));
        CHECK_EQ(WindowText(trademark), std::string(build_settings::kTrademarkNotice));
        // The registered sign as one 8-bit character.
        CHECK(Contains(WindowText(trademark), "Pogo\xAE "));
        const HFONT legalFont = reinterpret_cast<HFONT>(::SendMessageA(legal, WM_GETFONT, 0, 0));
        const HFONT trademarkFont =
            reinterpret_cast<HFONT>(::SendMessageA(trademark, WM_GETFONT, 0, 0));
        // Made once: the same font on every paint.
        CHECK(legalFont == font);
        CHECK(trademarkFont == font);
        CHECK(about_.NoticeFont() == font);
        CHECK(font != dialogFont);
        ::InvalidateRect(box_, nullptr, TRUE);
        ::UpdateWindow(box_);
        probe::Settle(100);
    }
    LOGFONTA logical{};
    CHECK_EQ(::GetObjectA(font, sizeof logical, &logical), static_cast<int>(sizeof logical));
    CHECK_EQ(logical.lfHeight, 11L);
    CHECK_EQ(logical.lfWidth, 5L);
    CHECK_EQ(logical.lfWeight, 200L);
    CHECK_EQ(logical.lfItalic, 0);
    CHECK_EQ(logical.lfUnderline, 0);
    CHECK_EQ(logical.lfCharSet, DEFAULT_CHARSET);
    CHECK_EQ(std::string(logical.lfFaceName), std::string());
}

void AboutScript::CheckLinkTexts() {
    const check::Section section("the link texts are painted in blue in their areas");
    const platform::RgbImage shot = CaptureClient(box_);
    CHECK(!shot.Empty());
    const RECT web = ClientRectOf(box_, ::GetDlgItem(box_, IDC_ABOUT_WEB_LINK));
    const RECT contact = ClientRectOf(box_, ::GetDlgItem(box_, IDC_ABOUT_CONTACT_LINK));
    struct Found {
        int count = 0;
        RECT bounds{1 << 30, 1 << 30, -1, -1};
    };
    Found inWeb;
    Found inContact;
    // Blue outside the link areas, between the headings and the notices (the icon above may
    // have blue of its own).
    const RECT heading = ClientRectOf(box_, ChildWithText(box_, "Static", "Website"));
    const RECT legal = ClientRectOf(box_, ::GetDlgItem(box_, IDC_ABOUT_LEGAL_WARNING));
    int outside = 0;
    for (int y = heading.top; y < legal.top; ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            if (!IsLinkBlue(shot.At(x, y))) continue;
            const POINT p{x, y};
            Found* found = ::PtInRect(&web, p)       ? &inWeb
                           : ::PtInRect(&contact, p) ? &inContact
                                                     : nullptr;
            if (found == nullptr) {
                ++outside;
                continue;
            }
            ++found->count;
            found->bounds.left = std::min<LONG>(found->bounds.left, x);
            found->bounds.top = std::min<LONG>(found->bounds.top, y);
            found->bounds.right = std::max<LONG>(found->bounds.right, x + 1);
            found->bounds.bottom = std::max<LONG>(found->bounds.bottom, y + 1);
        }
    }
    CHECK_EQ(outside, 0);
    const std::pair<const char*, std::pair<const Found*, const RECT*>> links[] = {
        {"web link", {&inWeb, &web}}, {"contact link", {&inContact, &contact}}};
    for (const auto& [name, data] : links) {
        const check::Section one(name);
        const Found& found = *data.first;
        const RECT& area = *data.second;
        CHECK(found.count > 20);
        if (found.count == 0) continue;
        // Centred: as much room left of the text as right of it, give or take a pixel of
        // rounding and the glyphs' side bearings.
        const int leftRoom = found.bounds.left - area.left;
        const int rightRoom = area.right - found.bounds.right;
        if (!CHECK(leftRoom > 0 && rightRoom > 0 && std::abs(leftRoom - rightRoom) <= 4)) {
            std::printf("  text %s in area %s\n", Show(found.bounds).c_str(), Show(area).c_str());
        }
    }
}

// Puts the real pointer at `screen`. Other programs on the same desktop may move it too, so
// it is put back until it stays.
bool PointerTo(POINT screen) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        ::SetCursorPos(screen.x, screen.y);
        probe::Settle(30);
        POINT now{};
        if (::GetCursorPos(&now) && now.x == screen.x && now.y == screen.y) return true;
    }
    return false;
}

bool PointerStillAt(POINT screen) {
    POINT now{};
    return ::GetCursorPos(&now) && now.x == screen.x && now.y == screen.y;
}

HCURSOR AboutScript::CursorAt(POINT screen) {
    HCURSOR afterSetCursor = nullptr;
    HCURSOR afterMove = nullptr;
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!PointerTo(screen)) continue;
        POINT client = screen;
        ::ScreenToClient(box_, &client);
        ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
        // What the system sends when the pointer moves over the box's client area.
        ::SendMessageA(box_, WM_SETCURSOR, reinterpret_cast<WPARAM>(box_),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        afterSetCursor = ::GetCursor();
        ::SendMessageA(box_, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
        afterMove = ::GetCursor();
        if (PointerStillAt(screen)) break;
    }
    // Both messages agree: either one alone would show the cursor the other corrects.
    CHECK(afterSetCursor == afterMove);
    return afterMove;
}

void AboutScript::CheckCursor() {
    const check::Section section("the hand cursor over the links only");
    const HCURSOR hand = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
    CHECK(hand != nullptr);
    struct Place {
        const char* what;
        HWND control;
        bool hand;
    };
    const Place places[] = {
        {"web link", ::GetDlgItem(box_, IDC_ABOUT_WEB_LINK), true},
        {"contact link", ::GetDlgItem(box_, IDC_ABOUT_CONTACT_LINK), true},
        {"\"Website\" heading", ChildWithText(box_, "Static", "Website"), false},
        {"\"Contact\" heading", ChildWithText(box_, "Static", "Contact"), false},
        {"legal warning", ::GetDlgItem(box_, IDC_ABOUT_LEGAL_WARNING), false},
    };
    for (const Place& p : places) {
        const check::Section one(p.what);
        CHECK(p.control != nullptr);
        if (p.control == nullptr) continue;
        CHECK_EQ(CursorAt(ScreenCentre(p.control)) == hand, p.hand);
    }
}

void AboutScript::ClickAt(POINT screen) {
    CHECK(PointerTo(screen));
    POINT client = screen;
    ::ScreenToClient(box_, &client);
    ::SendMessageA(box_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    ::SendMessageA(box_, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

void AboutScript::CheckClicks() {
    const check::Section section("a click on a link opens its page");
    ClickAt(ScreenCentre(::GetDlgItem(box_, IDC_ABOUT_CONTACT_LINK)));
    ClickAt(ScreenCentre(::GetDlgItem(box_, IDC_ABOUT_WEB_LINK)));
    ClickAt(ScreenCentre(ChildWithText(box_, "Static", "Website")));
    ClickAt(ScreenCentre(::GetDlgItem(box_, IDC_ABOUT_TRADEMARK)));
    const std::vector<std::string> expected = {build_settings::kContactPage,
                                               build_settings::kHomePage};
    CHECK(opened_ == expected);
    // The contact page is a web page, not an e-mail program.
    const std::string contactPage = build_settings::kContactPage;
    CHECK(contactPage.rfind("http", 0) == 0);
    CHECK(Contains(contactPage, "/contact-support.php"));
}

AboutScript* runningScript = nullptr;

void CALLBACK RunAboutScript(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    if (runningScript != nullptr) runningScript->Run();
}

void CheckAboutBox() {
    const check::Section section("About box");
    CAboutDlg about(nullptr);
    std::vector<std::string> opened;
    about.SetLinkOpener([&](const char* address) { opened.push_back(address); });
    AboutScript script(about, opened);
    runningScript = &script;
    ::SetTimer(nullptr, 0, 300, &RunAboutScript);
    const INT_PTR result = about.DoModal();
    runningScript = nullptr;
    CHECK_EQ(result, static_cast<INT_PTR>(IDOK));
    CHECK(about.Handle() == nullptr);
    // The font went with the box.
    CHECK(script.noticeFont != nullptr);
    CHECK(about.NoticeFont() == nullptr);
    CHECK_EQ(::GetObjectType(script.noticeFont), 0UL);
}

// Copies `from` to `to`; prints why it could not.
bool CopyFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error) {
        std::printf("cannot copy %s to %s: %s\n", Narrow(from.wstring()).c_str(),
                    Narrow(to.wstring()).c_str(), error.message().c_str());
    }
    return !error;
}

bool Prepare(const Workspace& work) {
    if (!work.Usable()) return false;
    const fs::path own = OwnFolder();
    const bool copied = CopyFile(own / zsupport::kFileName, work.app / zsupport::kFileName) &&
                        CopyFile(own / kPartialLibrary, work.partial / zsupport::kFileName);
    std::ofstream(work.broken / zsupport::kFileName) << "This is not a library.\n";
    // The bug reports go to the check's own folder.
    ::SetEnvironmentVariableW(L"LOCALAPPDATA", work.local.c_str());
    return copied;
}

}  // namespace

int main() {
    const Workspace work;
    if (!CHECK(Prepare(work))) {
        std::printf("zsupport.dll and %s must lie beside the check\n",
                    Narrow(kPartialLibrary).c_str());
        return check::Summary();
    }
    CheckExports(work.app / zsupport::kFileName);
    CheckLoadedLibrary(work);
    CheckUnloadClosesWindow(work);
    CheckDefaultFolder();
    CheckUnusableLibraries(work);
    CheckAboutBox();
    return check::Summary();
}
