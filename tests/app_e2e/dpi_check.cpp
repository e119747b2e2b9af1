// Zentrel.exe's window at 96, 120, 144 and 192 dpi under Wine. For each dpi the check sets the
// dpi that Wine gives a program when it starts (the DWORD LogPixels in the current user's key
// "Control Panel\Desktop"; a running program keeps the dpi it started with), makes sure that a
// new process sees it, starts a copy of Zentrel.exe and reads back, in real pixels, its client
// area and where each button, the board display and each status pane (through the pane's hidden
// mirror control, which lies over the pane) are in client coordinates. Then Escape is pressed on
// the keyboard with the window in front, followed by a click on Collapse: the window collapses
// (so the key was handled before the click) and is still open; the collapsed layout is read
// back, Expand brings the first one back, and the close box's WM_CLOSE ends the program cleanly.
// The dpi found at the start is put back at the end, also when a check failed. Prints each
// failure and "N passed, N failed"; exits non-zero on any failure.
//
// Usage: zentrel_dpi_check [build folder of the Windows build]
// (default: two folders above this program's own).
// zentrel_dpi_check --dpi answers the screen dpi that this process sees as its exit code.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/system.h"
#include "platform/win32/win32_system.h"
#include "tests/app_e2e/zentrel_window.h"
#include "tests/practice_e2e/practice_harness.h"
#include "tests/win32/check.h"

namespace {

using namespace e2e;

constexpr std::uint32_t kWindowWaitMs = 60 * 1000;
constexpr std::uint32_t kStateWaitMs = 15 * 1000;
constexpr std::uint32_t kCloseWaitMs = 10 * 1000;

constexpr int kDisplay = 1009;
// The skin's size: the client area of the expanded window at every dpi.
constexpr SIZE kExpandedClient{227, 328};
// Collapsing takes the display and statistics rows (0 to 231 of the skin) away.
constexpr int kCollapseRows = 232;
constexpr SIZE kCollapsedClient{227, 328 - kCollapseRows};

struct Place {
    int id;
    RECT expanded;  // client coordinates, right and bottom exclusive
};

// The buttons, each 100 x 34; collapsed they lie kCollapseRows higher.
constexpr Place kButtons[] = {
    {kShowHintButton, {12, 233, 112, 267}},
    {kPlayHintButton, {12, 268, 112, 302}},
    {kAutoPlayButton, {116, 233, 216, 267}},
    {kCollapseButton, {116, 268, 216, 302}},
};

// The five panes of the 227 x 328 client area: the status line and the clock in the bottom bar,
// games, high score and tokens in the statistics box between the display and the buttons. They
// hang from the client area's bottom edge, so collapsed they also lie kCollapseRows higher.
constexpr Place kPanes[] = {
    {kPaneMirror + 0, {9, 309, 152, 326}}, {kPaneMirror + 1, {168, 309, 227, 324}},
    {kPaneMirror + 2, {9, 190, 111, 203}}, {kPaneMirror + 3, {112, 190, 222, 203}},
    {kPaneMirror + 4, {9, 208, 222, 223}},
};

// Above 96 dpi the board display has a place in pixels of its own.
constexpr RECT kHighDpiDisplay{8, 11, 228, 191};

constexpr int kDpis[] = {96, 120, 144, 192};

std::string Show(const RECT& r) {
    char text[64];
    std::snprintf(text, sizeof text, "(%ld, %ld, %ld, %ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

RECT Shifted(RECT r, int dy) {
    r.top += dy;
    r.bottom += dy;
    return r;
}

// ---- the dpi of new programs

constexpr char kDesktopKey[] = "Control Panel\\Desktop";
constexpr char kLogPixels[] = "LogPixels";

std::optional<DWORD> ReadLogPixels() {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, RRF_RT_REG_DWORD, nullptr,
                       &value, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

bool WriteLogPixels(DWORD dpi) {
    return ::RegSetKeyValueA(HKEY_CURRENT_USER, kDesktopKey, kLogPixels, REG_DWORD, &dpi,
                             sizeof dpi) == ERROR_SUCCESS;
}

// Sets the dpi of programs started from now on, and puts back what was there (a value, or
// none) when it goes. What was there is also noted in a file until then: a run that was stopped
// before it could put it back (a time limit) leaves the note, and the next run starts from it.
class ScopedScreenDpi {
public:
    explicit ScopedScreenDpi(std::string notePath) : notePath_(std::move(notePath)) {
        std::ifstream note(notePath_);
        std::string word;
        if (note >> word) {
            if (word != "none") previous_ = std::strtoul(word.c_str(), nullptr, 10);
            Note("the dpi of an earlier run that did not end is put back");
            Restore();
            return;
        }
        previous_ = ReadLogPixels();
        std::ofstream(notePath_, std::ios::trunc)
            << (previous_ ? std::to_string(*previous_) : std::string("none")) << "\n";
    }
    ScopedScreenDpi(const ScopedScreenDpi&) = delete;
    ScopedScreenDpi& operator=(const ScopedScreenDpi&) = delete;
    ~ScopedScreenDpi() {
        Restore();
        ::DeleteFileA(notePath_.c_str());
    }

    bool Set(int dpi) { return WriteLogPixels(static_cast<DWORD>(dpi)); }
    // The dpi a program started afterwards gets: the value found at the start, or Wine's
    // default of 96 when there was none.
    int Restore() {
        if (previous_) {
            WriteLogPixels(*previous_);
            return static_cast<int>(*previous_);
        }
        ::RegDeleteKeyValueA(HKEY_CURRENT_USER, kDesktopKey, kLogPixels);
        return 96;
    }

private:
    std::string notePath_;
    std::optional<DWORD> previous_;
};

// The screen dpi a process started now sees: this program started with --dpi.
int DpiOfNewProcess() {
    ChildProcess child;
    if (!child.Start("\"" + ProgramPath() + "\" --dpi")) return -1;
    DWORD code = 0;
    if (::WaitForSingleObject(child.Process(), kWindowWaitMs) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(child.Process(), &code)) {
        return -1;
    }
    return static_cast<int>(code);
}

// ---- Zentrel's window

// The visible main window of the process `processId`.
HWND MainWindowOf(DWORD processId) {
    struct Search {
        DWORD processId;
        HWND found;
    } search{processId, nullptr};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            char title[128] = {};
            ::GetWindowTextA(window, title, sizeof title);
            if (owner != s->processId || !::IsWindowVisible(window) ||
                std::string(title) != kZentrelTitle) {
                return TRUE;
            }
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

SIZE ClientSize(HWND window) {
    RECT r{};
    ::GetClientRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// A child's rectangle in the client coordinates of `window`; empty when there is no child.
RECT ChildPlace(HWND window, int id) {
    RECT r{};
    HWND child = ::GetDlgItem(window, id);
    if (child == nullptr || !::GetWindowRect(child, &r)) return RECT{};
    ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool SameSize(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }

// One rectangle of the layout: the client area (id 0) or a control's place in it.
struct Expected {
    std::string what;
    int id;
    RECT place;
};

RECT Actual(HWND window, const Expected& item) {
    if (item.id != 0) return ChildPlace(window, item.id);
    const SIZE client = ClientSize(window);
    return RECT{0, 0, client.cx, client.cy};
}

// The layout of the expanded (`shift` 0) or collapsed (`shift` -kCollapseRows) window; the board
// display is part of it when `display` is given (it is hidden while collapsed).
std::vector<Expected> Layout(int shift, const std::optional<RECT>& display) {
    const SIZE client = shift == 0 ? kExpandedClient : kCollapsedClient;
    std::vector<Expected> layout = {{"client area", 0, RECT{0, 0, client.cx, client.cy}}};
    for (const Place& button : kButtons) {
        layout.push_back(
            {"button " + std::to_string(button.id), button.id, Shifted(button.expanded, shift)});
    }
    for (const Place& pane : kPanes) {
        layout.push_back({"pane " + std::to_string(pane.id - kPaneMirror), pane.id,
                          Shifted(pane.expanded, shift)});
    }
    if (display) layout.push_back({"board display", kDisplay, *display});
    return layout;
}

bool Reached(HWND window, const std::vector<Expected>& layout) {
    for (const Expected& item : layout) {
        const RECT actual = Actual(window, item);
        if (!::EqualRect(&actual, &item.place)) return false;
    }
    return true;
}

// Waits until the window shows `layout` (the client area changes before the window has moved
// its controls to it), then checks every rectangle of it.
void CheckLayout(HWND window, const std::vector<Expected>& layout) {
    WaitFor(kStateWaitMs, [&] { return Reached(window, layout); });
    for (const Expected& item : layout) {
        const check::Section one(item.what);
        const RECT actual = Actual(window, item);
        if (!CHECK(::EqualRect(&actual, &item.place))) {
            std::printf("  at %s, expected %s\n", Show(actual).c_str(), Show(item.place).c_str());
        }
    }
}

void Report(HWND window, const char* what) {
    RECT outer{};
    ::GetWindowRect(window, &outer);
    const SIZE client = ClientSize(window);
    std::string places;
    for (const int id :
         {kShowHintButton, kPlayHintButton, kAutoPlayButton, kCollapseButton, kDisplay, kPaneMirror,
          kPaneMirror + 1, kPaneMirror + 2, kPaneMirror + 3, kPaneMirror + 4}) {
        places += " " + std::to_string(id) + Show(ChildPlace(window, id));
    }
    Note("%s: window %ld x %ld, client %ld x %ld;%s", what, outer.right - outer.left,
         outer.bottom - outer.top, client.cx, client.cy, places.c_str());
}

bool BringToFront(HWND window) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        ::SetForegroundWindow(window);
        if (WaitFor(kStateWaitMs / 3, [&] { return ::GetForegroundWindow() == window; })) {
            return true;
        }
    }
    return false;
}

// Zentrel.exe (with its library) copied into a folder of its own beside this program; its path.
std::string PrepareCopy(const std::string& buildFolder) {
    const std::string work = Folder(ProgramPath()) + "\\dpi";
    ::CreateDirectoryA(work.c_str(), nullptr);
    for (const char* file : {"Zentrel.exe", "zsupport.dll"}) {
        CHECK(::CopyFileA((buildFolder + "\\shell\\win32\\" + file).c_str(),
                          (work + "\\" + file).c_str(), FALSE) != 0);
    }
    return work + "\\Zentrel.exe";
}

void CheckAtDpi(const std::string& zentrelExe, int dpi) {
    const check::Section section(std::to_string(dpi) + " dpi");
    ChildProcess zentrel;
    CHECK(zentrel.Start("\"" + zentrelExe + "\""));
    HWND window = nullptr;
    CHECK(WaitFor(kWindowWaitMs, [&] {
        window = MainWindowOf(::GetProcessId(zentrel.Process()));
        return window != nullptr;
    }));
    if (window == nullptr) return;
    // Above 96 dpi the board display has its place in pixels. At 96 dpi it keeps its template
    // rectangle, which depends on the dialog font: within the client area, above the statistics
    // box, and where it was once the window is expanded again.
    RECT display = kHighDpiDisplay;
    if (dpi <= 96) {
        display = ChildPlace(window, kDisplay);
        const check::Section one("board display at 96 dpi");
        if (!CHECK(display.left >= 0 && display.top >= 0 && display.right <= kExpandedClient.cx &&
                   display.bottom <= kPanes[2].expanded.top + 1 &&
                   display.right - display.left >= 200 && display.bottom - display.top >= 160)) {
            std::printf("  display at %s\n", Show(display).c_str());
        }
    }
    {
        const check::Section expanded("expanded");
        CheckLayout(window, Layout(0, display));
        Report(window, "expanded");
    }
    {
        // Escape on the keyboard, then a click on Collapse: the click is handled after the key,
        // so once the window is collapsed, the key has been handled too.
        const check::Section keys("Escape, then Collapse");
        CHECK(BringToFront(window));
        PressKey(VK_ESCAPE);
        ClickControl(::GetDlgItem(window, kCollapseButton));
        CHECK(WaitFor(kStateWaitMs, [&] {
            return !::IsWindow(window) || SameSize(ClientSize(window), kCollapsedClient);
        }));
        CHECK(::IsWindow(window));
        CHECK(!zentrel.Exited());
        if (!::IsWindow(window)) return;
        CheckLayout(window, Layout(-kCollapseRows, std::nullopt));
        Report(window, "collapsed");
    }
    {
        const check::Section expand("expanded again");
        ClickControl(::GetDlgItem(window, kCollapseButton));
        CHECK(WaitFor(kStateWaitMs, [&] { return SameSize(ClientSize(window), kExpandedClient); }));
        CheckLayout(window, Layout(0, display));
    }
    ::SetCursorPos(0, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    // The close box sends WM_CLOSE: the program ends by itself, with exit code 0.
    CHECK(zentrel.Stop(window, kCloseWaitMs));
}

int Run(const std::string& buildFolder) {
    // The waits pump this thread's messages through the platform.
    platform::win32::Win32System system;
    platform::ScopedSystem installed(system);
    // Real pixels: the check's own dpi (that of its start) must not scale what it reads of a
    // window made at another dpi.
    ::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const std::string zentrelExe = PrepareCopy(buildFolder);
    {
        ScopedScreenDpi screenDpi(Folder(zentrelExe) + "\\dpi-before-check.txt");
        for (const int dpi : kDpis) {
            CHECK(screenDpi.Set(dpi));
            const int seen = DpiOfNewProcess();
            if (!CHECK_EQ(seen, dpi)) continue;
            CheckAtDpi(zentrelExe, dpi);
        }
        const int restored = screenDpi.Restore();
        const check::Section back("the dpi put back");
        CHECK_EQ(DpiOfNewProcess(), restored);
        Note("the dpi of new programs is %d again", restored);
    }
    return check::Summary();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--dpi") {
        HDC screen = ::GetDC(nullptr);
        const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSX) : 0;
        if (screen != nullptr) ::ReleaseDC(nullptr, screen);
        return dpi;
    }
    gOverallLimitMs = 5 * 60 * 1000;
    const std::string build =
        argc > 1 && argv[1][0] != '\0' ? argv[1] : Folder(Folder(Folder(ProgramPath())));
    return Run(build);
}
