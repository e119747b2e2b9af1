#include "tests/shell/win32/display_host.h"

#include "controller/board_display.h"
#include "tests/win32/probe_window.h"

namespace display_check {

namespace {

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

Host::Host() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = HostProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = L"ZentrelDisplayCheck";
    ::RegisterClassW(&windowClass);
    window_ = ::CreateWindowExW(WS_EX_TOPMOST, L"ZentrelDisplayCheck", L"Display check",
                                WS_POPUP | WS_VISIBLE, 60, 60, 240, 210, nullptr, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
    // The main dialog places control 1009 at (8, 11).
    control_ = ::CreateWindowExW(
        0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, controller::kControlPlace.x,
        controller::kControlPlace.y, kControlWidth, kControlHeight, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDisplayControl)), nullptr, nullptr);
}

Host::~Host() {
    if (window_ != nullptr) ::DestroyWindow(window_);
}

Pixels Host::CaptureControl() const {
    POINT origin{0, 0};
    ::ClientToScreen(control_, &origin);
    return CaptureScreen(origin.x, origin.y, kControlWidth, kControlHeight);
}

void Repaint(const shell::win32::ZentrelDisplay& display) {
    ::UpdateWindow(display.Handle());
    probe::Settle(250);
}

}  // namespace display_check
