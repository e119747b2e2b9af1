#pragma once
// Zentrel's window seen from another program, for the checks and the demo driver under Wine:
// the window's title and class, the AutoPlay button, the status panes read back through their
// hidden mirror controls (WM_GETTEXT works across processes), clicks on a control with the
// mouse, and a screenshot of the whole screen. Needs the Windows backend
// installed.

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/bmp_file.h"
#include "platform/rgb_image.h"
#include "platform/win32/handles.h"
#include "resources/app_ids.h"
#include "screen/input.h"
#include "screen/message_wait.h"
#include "tests/win32/screen_pixels.h"

namespace e2e {

inline constexpr char kBrowserTitle[] = "Battleship - Practice Table";
inline constexpr char kBrowserClass[] = "Chrome_WidgetWin_1";
inline constexpr char kZentrelTitle[] = "Zentrel 3.5 - Pogo version";
inline constexpr char kDialogClass[] = "#32770";
inline constexpr int kAutoPlayButton = IDC_AUTOPLAY;
inline constexpr int kShowHintButton = IDC_SHOW_HINT;
inline constexpr int kPlayHintButton = IDC_PLAY_HINT;
inline constexpr int kCollapseButton = IDC_COLLAPSE;
// The hidden mirrors of the five status panes: control 1100 + pane.
inline constexpr int kPaneMirror = 1100;

inline std::string Folder(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

inline std::string ProgramPath() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

// Pane `index` of Zentrel's window, asked across the process boundary (WM_GETTEXT).
inline std::string PaneText(HWND zentrel, int index) {
    HWND mirror = ::GetDlgItem(zentrel, kPaneMirror + index);
    if (mirror == nullptr) return "<no pane window>";
    char text[256] = {};
    ::SendMessageA(mirror, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

using screen_pixels::CaptureWholeScreen;

// A rectangle of the screen (screen coordinates).
inline platform::RgbImage CaptureScreenRect(const RECT& r) {
    return screen_pixels::CaptureScreenArea(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The whole screen as a 24-bit BMP file.
inline bool SaveScreenshot(const std::string& path) {
    return platform::WriteBmpFile(path, CaptureWholeScreen());
}

// Puts Zentrel's window beside the browser's right edge, as a user would place it.
inline void PlaceBeside(HWND zentrel, HWND browser) {
    RECT r{};
    if (!::GetWindowRect(browser, &r)) return;
    ::SetWindowPos(zentrel, nullptr, r.right + 8, r.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Zentrel beside the browser as far as the screen's work area allows: a browser sized for a page
// at a display scale leaves no room beside it, and Zentrel then goes to the work area's right
// edge, over the browser's, rather than off the screen.
inline void PlaceBesideOnScreen(HWND zentrel, HWND browser) {
    RECT r{}, own{}, area{};
    if (!::GetWindowRect(browser, &r) || !::GetWindowRect(zentrel, &own) ||
        !::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) {
        return;
    }
    const LONG width = own.right - own.left;
    const LONG left = r.right + 8 + width <= area.right ? r.right + 8 : area.right - width;
    const LONG top = r.top >= area.top && r.top < area.bottom ? r.top : area.top;
    ::SetWindowPos(zentrel, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A key pressed and released on the keyboard.
inline void PressKey(WORD key) {
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = key;
    input[1] = input[0];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof input[0]);
}

inline bool ClickControl(HWND control) {
    // Zentrel's own click may hold the pointer for a moment (it moves it, presses and puts it
    // back), and a loaded machine may deliver the move late: a press that did not go down where
    // aimed went nowhere, so it is tried again a moment later.
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT r{};
        if (control == nullptr || !::GetWindowRect(control, &r)) return false;
        const int w = r.right - r.left;
        const int h = r.bottom - r.top;
        if (screen::ClickAt(platform::win32::FromHwnd(control), w / 3, h / 3, 2 * w / 3, 2 * h / 3,
                            screen::kPrimaryButton, false, 0, 0)) {
            return true;
        }
        screen::WaitPumpingMessages(200);
    }
    return false;
}

}  // namespace e2e
