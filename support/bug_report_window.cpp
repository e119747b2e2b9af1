#include "support/bug_report_window.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "build_settings.h"
#include "support/bug_report.h"
#include "support/report_facts_win32.h"
#include "support/zsupport.h"

namespace support {
namespace {

constexpr int kEditId = 101;
constexpr int kHintId = 102;
constexpr int kNoteId = 103;
constexpr int kFolderId = 104;
// What the user types is a report, not a book.
constexpr int kTextLimit = 60000;
// The caller's text argument is a short tag ("hlpmenu"); more than this is not read.
constexpr std::size_t kOriginLimit = 256;
// A settings file is a few hundred bytes; a larger one is left out of the report.
constexpr std::size_t kSettingsLimit = 256 * 1024;
constexpr const char* kPictureFile = "game.bmp";

// Client layout at 96 dpi, in pixels.
constexpr int kClientWidth = 460;
constexpr int kClientHeight = 336;
constexpr int kMargin = 12;

struct FontDeleter {
    void operator()(HFONT font) const { ::DeleteObject(font); }
};
using OwnedFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

struct HookDeleter {
    void operator()(HHOOK hook) const { ::UnhookWindowsHookEx(hook); }
};
using OwnedHook = std::unique_ptr<std::remove_pointer_t<HHOOK>, HookDeleter>;

// Posted to the window after a control gained the focus, once the focus change is complete.
constexpr UINT kShowDefaultButton = WM_APP + 1;

// Everything the window knows, made when it opens and freed at its WM_NCDESTROY.
struct ReportState {
    std::optional<std::string> origin;
    GameWindowCapture game;
    std::wstring root;
    OwnedFont font;
    // Runs the dialog keys for the window while it lives (see DialogKeys).
    OwnedHook keys;
    HWND edit = nullptr;
    HWND hint = nullptr;
    // The control that had the focus when the window was last deactivated; it gets it back.
    HWND lastFocus = nullptr;
    // Set by the opener once the window exists: from then on the window frees the state.
    bool ownedByWindow = false;
};

ReportState* StateOf(HWND window) {
    return reinterpret_cast<ReportState*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
}

HINSTANCE LibraryModule();

std::string WindowText(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(window, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

bool OnlyBlanks(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

int Scaled(int pixels, int dpi) { return ::MulDiv(pixels, dpi, 96); }

HWND MakeChild(HWND parent, const char* className, const wchar_t* text, DWORD style, int id, int x,
               int y, int width, int height, int dpi, HFONT font, DWORD exStyle = 0) {
    HWND child = ::CreateWindowExA(
        exStyle, className, "", WS_CHILD | WS_VISIBLE | style, Scaled(x, dpi), Scaled(y, dpi),
        Scaled(width, dpi), Scaled(height, dpi), parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), LibraryModule(), nullptr);
    if (child == nullptr) return nullptr;
    ::SetWindowTextW(child, text);
    ::SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

int ScreenDpi() {
    const HDC screen = ::GetDC(nullptr);
    const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

bool MakeControls(HWND window, ReportState& state) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        state.font.reset(::CreateFontIndirectW(&metrics.lfMessageFont));
    }
    // The stock font is not ours to free.
    const HFONT font =
        state.font ? state.font.get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    const int dpi = ScreenDpi();
    const int width = kClientWidth - 2 * kMargin;

    // The keyboard moves in the order the controls are made: the description (Alt+D) and its
    // box, then Send (Alt+S) and Cancel (Alt+C, Esc); the statics in between take no focus.
    MakeChild(window, "STATIC",
              L"&Describe what went wrong: what you did, what you expected to happen and what "
              L"happened instead.",
              WS_GROUP | SS_LEFT, -1, kMargin, 12, width, 32, dpi, font);
    state.edit = MakeChild(window, "EDIT", L"",
                           WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                           kEditId, kMargin, 46, width, 150, dpi, font, WS_EX_CLIENTEDGE);
    if (state.edit == nullptr) return false;
    ::SendMessageA(state.edit, EM_SETLIMITTEXT, kTextLimit, 0);
    state.hint = MakeChild(window, "STATIC", L"", WS_GROUP | SS_LEFT | SS_NOPREFIX, kHintId,
                           kMargin, 200, width, 18, dpi, font);
    const std::wstring note =
        L"Nothing is sent anywhere. Send saves your text, Zentrel's version and settings and a "
        L"picture of the game window as files in a new folder here, for you to pass on to " +
        Widen(build_settings::kSupportEmail) + L":";
    MakeChild(window, "STATIC", note.c_str(), SS_LEFT | SS_NOPREFIX, kNoteId, kMargin, 222, width,
              48, dpi, font);
    const std::wstring folder = state.root + L"\\";
    MakeChild(window, "STATIC", folder.c_str(), SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, kFolderId,
              kMargin, 272, width, 18, dpi, font);
    // BS_NOTIFY: a button that gains the focus says so, and becomes the default button.
    MakeChild(window, "BUTTON", L"&Send", WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON | BS_NOTIFY,
              IDOK, kClientWidth - kMargin - 2 * 88 - 8, 298, 88, 26, dpi, font);
    MakeChild(window, "BUTTON", L"&Cancel", WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY, IDCANCEL,
              kClientWidth - kMargin - 88, 298, 88, 26, dpi, font);
    return true;
}

bool IsPushButton(HWND window, HWND control) {
    return control != nullptr &&
           (control == ::GetDlgItem(window, IDOK) || control == ::GetDlgItem(window, IDCANCEL));
}

// The button that Enter presses: the focused one, else Send.
int DefaultButton(HWND window) {
    const HWND focus = ::GetFocus();
    return IsPushButton(window, focus) ? ::GetDlgCtrlID(focus) : IDOK;
}

// Draws the default button's heavier border on the button that Enter presses, as dialogs do.
void ShowDefaultButton(HWND window) {
    const int chosen = DefaultButton(window);
    for (const int id : {IDOK, IDCANCEL}) {
        const HWND button = ::GetDlgItem(window, id);
        if (button == nullptr) continue;
        const bool isDefault = id == chosen;
        const bool looksDefault =
            (::GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        if (isDefault != looksDefault) {
            ::SendMessageA(button, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        }
    }
}

bool IsReportWindow(HWND window) {
    char name[64] = {};
    return window != nullptr && ::GetClassNameA(window, name, sizeof name) > 0 &&
           std::string(name) == zsupport::kReportWindowClass &&
           reinterpret_cast<HINSTANCE>(::GetClassLongPtrA(window, GCLP_HMODULE)) == LibraryModule();
}

// The window lives in the message loop of the program that opened it, which knows nothing of
// it and so never gives its keys to IsDialogMessage: Tab and Shift+Tab, Esc, Enter on a button
// and Alt with a mnemonic would reach the controls as plain keys. This hook, set on the window's
// thread while the window lives, sees every message the loop takes out of the queue first, gives
// the window's keyboard messages to IsDialogMessage and hands the loop a WM_NULL for each one
// that it handled. Characters outside ASCII are left to the loop: whether their code is 8-bit
// or Unicode depends on which of GetMessageA and GetMessageW the loop calls, and no dialog key
// is one of them.
LRESULT CALLBACK DialogKeys(int code, WPARAM removal, LPARAM lParam) {
    if (code == HC_ACTION && removal == PM_REMOVE) {
        auto* message = reinterpret_cast<MSG*>(lParam);
        const bool key = message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST;
        const bool character = message->message == WM_CHAR || message->message == WM_SYSCHAR ||
                               message->message == WM_DEADCHAR ||
                               message->message == WM_SYSDEADCHAR;
        if (key && !(character && message->wParam >= 0x80)) {
            const HWND report = ::GetAncestor(message->hwnd, GA_ROOT);
            if (IsReportWindow(report) && ::IsDialogMessageW(report, message)) {
                message->message = WM_NULL;
                message->wParam = 0;
                message->lParam = 0;
            }
        }
    }
    return ::CallNextHookEx(nullptr, code, removal, lParam);
}

void Send(HWND window, ReportState& state) {
    const std::string description = WindowText(state.edit);
    if (OnlyBlanks(description)) {
        ::SetWindowTextW(state.hint, L"Please describe what went wrong first.");
        ::SetFocus(state.edit);
        return;
    }
    const std::wstring program = ProgramPath();
    const std::wstring settings = SettingsPath();
    BugReportFacts facts;
    facts.description = description;
    facts.savedAt = LocalNow();
    facts.programPath = Narrow(program);
    facts.programVersion = ProgramVersion(program);
    facts.libraryVersion = build_settings::kVersionText;
    facts.origin = state.origin;
    facts.gameState = state.game.state;
    facts.game = state.game.facts;
    if (!state.game.picture.Empty()) facts.pictureFile = kPictureFile;
    facts.pictureNote = state.game.pictureNote;
    facts.settingsPath = Narrow(settings);
    facts.settingsText = ReadSmallFile(settings, kSettingsLimit);

    std::string error;
    const std::optional<std::wstring> folder =
        SaveReport(state.root, facts.savedAt, ComposeReport(facts), state.game.picture,
                   facts.pictureFile, error);
    if (!folder) {
        const std::wstring message = L"The report could not be saved in\n" + state.root +
                                     L"\n\nbecause " + Widen(error) +
                                     L".\n\nYour text is still in the window.";
        ::MessageBoxW(window, message.c_str(), L"Bug report not saved", MB_OK | MB_ICONWARNING);
        return;
    }
    const std::wstring message = L"Your bug report was saved in\n" + *folder +
                                 L"\n\nNothing has been sent anywhere. To pass it on, write to " +
                                 Widen(build_settings::kSupportEmail) +
                                 L" and attach the files of that folder.";
    // The window may go while the message box runs its own loop (its owner closing); `state`
    // is not used after this point.
    ::MessageBoxW(window, message.c_str(), L"Bug report saved", MB_OK | MB_ICONINFORMATION);
    if (::IsWindow(window)) ::DestroyWindow(window);
}

LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
    ReportState* state = StateOf(window);
    if (state == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case WM_CREATE:
            if (!MakeControls(window, *state)) return -1;
            // Without the hook the window still works, with the mouse.
            state->keys.reset(
                ::SetWindowsHookExA(WH_GETMESSAGE, &DialogKeys, nullptr, ::GetCurrentThreadId()));
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = ::GetFocus();
                if (focus != nullptr && ::IsChild(window, focus)) state->lastFocus = focus;
            }
            break;
        case WM_SETFOCUS:
            ::SetFocus(state->lastFocus != nullptr && ::IsWindow(state->lastFocus)
                           ? state->lastFocus
                           : state->edit);
            return 0;
        case WM_NEXTDLGCTL: {
            // As a dialog answers it: the multi-line box asks for the next control on Tab,
            // IsDialogMessage for the control after a label's mnemonic or for an arrow key.
            const HWND next = LOWORD(lParam) != 0
                                  ? reinterpret_cast<HWND>(wParam)
                                  : ::GetNextDlgTabItem(window, ::GetFocus(), wParam != 0);
            if (next != nullptr) ::SetFocus(next);
            ShowDefaultButton(window);
            return 0;
        }
        case DM_GETDEFID:
            return MAKELRESULT(DefaultButton(window), DC_HASDEFID);
        case kShowDefaultButton:
            ShowDefaultButton(window);
            return 0;
        case WM_COMMAND:
            if (HIWORD(wParam) == EN_SETFOCUS || HIWORD(wParam) == BN_SETFOCUS) {
                // IsDialogMessage sets the buttons' looks itself after it moved the focus.
                ::PostMessageA(window, kShowDefaultButton, 0, 0);
                return 0;
            }
            if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK) {
                Send(window, *state);
                return 0;
            }
            if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDCANCEL) {
                ::DestroyWindow(window);
                return 0;
            }
            break;
        case WM_CLOSE:
            ::DestroyWindow(window);
            return 0;
        case WM_CTLCOLORSTATIC: {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
            ::SetTextColor(dc, reinterpret_cast<HWND>(lParam) == state->hint
                                   ? RGB(176, 0, 0)
                                   : ::GetSysColor(COLOR_BTNTEXT));
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_NCDESTROY: {
            ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            // The children are gone by now, so the font may go with the state.
            if (state->ownedByWindow) delete state;
            return ::DefWindowProcA(window, message, wParam, lParam);
        }
        default:
            break;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Nothing may unwind into the system's code that called us.
    try {
        return HandleMessage(window, message, wParam, lParam);
    } catch (...) {
        return message == WM_CREATE ? -1 : 0;
    }
}

HINSTANCE LibraryModule() {
    HMODULE module = nullptr;
    ::GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&WindowProc), &module);
    return module;
}

bool RegisterReportClass() {
    const HINSTANCE module = LibraryModule();
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExA(module, zsupport::kReportWindowClass, &existing)) return true;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.hInstance = module;
    windowClass.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = zsupport::kReportWindowClass;
    return ::RegisterClassExA(&windowClass) != 0;
}

BOOL CALLBACK FindOnThread(HWND window, LPARAM found) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    if (std::string(name) != zsupport::kReportWindowClass) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The outer rectangle for the client size, centred on the work area of the pointer's monitor.
RECT CentredPlace(DWORD style, DWORD exStyle) {
    const int dpi = ScreenDpi();
    RECT outer{0, 0, Scaled(kClientWidth, dpi), Scaled(kClientHeight, dpi)};
    ::AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    POINT pointer{};
    ::GetCursorPos(&pointer);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (::GetMonitorInfoA(::MonitorFromPoint(pointer, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        area = monitor.rcWork;
    }
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const int left = area.left + ((area.right - area.left) - width) / 2;
    const int top = area.top + ((area.bottom - area.top) - height) / 2;
    return RECT{left, top, left + width, top + height};
}

}  // namespace

void OpenBugReportWindow(const char* origin, HWND gameWindow) {
    HWND open = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindOnThread, reinterpret_cast<LPARAM>(&open));
    if (open != nullptr) {
        if (::IsIconic(open)) ::ShowWindow(open, SW_RESTORE);
        ::SetForegroundWindow(open);
        return;
    }
    if (!RegisterReportClass()) return;

    auto state = std::make_unique<ReportState>();
    state->origin = BoundedText(origin, kOriginLimit);
    // The game as the user saw it when choosing the command, before this window covers it.
    state->game = CaptureGameWindow(gameWindow);
    state->root = ReportsRoot();

    // Unowned and topmost: Zentrel's own window is usually topmost too, and the report must not
    // open behind it.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const DWORD exStyle = WS_EX_TOPMOST | WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
    const RECT place = CentredPlace(style, exStyle);
    HWND window =
        ::CreateWindowExA(exStyle, zsupport::kReportWindowClass, zsupport::kReportWindowTitle,
                          style, place.left, place.top, place.right - place.left,
                          place.bottom - place.top, nullptr, nullptr, LibraryModule(), state.get());
    if (window == nullptr) return;  // `state` is still ours and goes here
    state->ownedByWindow = true;
    state.release();
    ::ShowWindow(window, SW_SHOWNORMAL);
    ::SetForegroundWindow(window);
}

void UnregisterBugReportClass(HINSTANCE module) {
    ::UnregisterClassA(zsupport::kReportWindowClass, module);
}

}  // namespace support
