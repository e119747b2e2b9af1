#include "tests/win32/probe_window.h"

#include <set>

namespace probe {
namespace {

constexpr int kTemplateResource = 100;

ProbeWindow::State* StateOf(HWND window) {
    return reinterpret_cast<ProbeWindow::State*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
}

void Fill(HDC dc, const RECT& area, COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &area, brush);
    ::DeleteObject(brush);
}

void DrawTemplate(HDC dc, POINT at) {
    HBITMAP picture =
        ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kTemplateResource));
    if (picture == nullptr) return;
    BITMAP size{};
    ::GetObjectA(picture, sizeof size, &size);
    HDC memory = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(memory, picture);
    ::BitBlt(dc, at.x, at.y, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::DeleteObject(picture);
}

void Paint(HWND window, const Look& look) {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    RECT client;
    ::GetClientRect(window, &client);
    Fill(dc, client, look.background);
    if (look.hasPatch) Fill(dc, look.patch, look.patchColour);
    if (look.hasTemplate) DrawTemplate(dc, look.templateAt);
    ::EndPaint(window, &paint);
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    ProbeWindow::State* state = StateOf(window);
    if (state == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT covers the whole client area
        case WM_PAINT:
            Paint(window, state->look);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            state->log.mouse.push_back(MouseMessage{
                message,
                POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}});
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
            state->log.keyMessages.push_back(message);
            state->log.keys.push_back(wParam);
            return 0;
        case WM_APP:
            ++state->log.appMessages;
            return 0;
        default:
            return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

void EnsureClass(const std::string& name) {
    static std::set<std::string> registered;
    if (registered.count(name) != 0) return;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ProbeProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.lpszClassName = name.c_str();
    if (::RegisterClassA(&windowClass) != 0) registered.insert(name);
}

}  // namespace

ProbeWindow::ProbeWindow(const Options& options) : state_(std::make_unique<State>()) {
    state_->look = options.look;
    EnsureClass(options.className);
    const RECT& r = options.outer;
    window_ = ::CreateWindowExA(options.exStyle, options.className.c_str(), options.title.c_str(),
                                options.style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                options.parent, nullptr, ::GetModuleHandleA(nullptr), state_.get());
    if (window_ != nullptr && (options.style & WS_VISIBLE) != 0) ::UpdateWindow(window_);
}

ProbeWindow::~ProbeWindow() { Destroy(); }

void ProbeWindow::Destroy() {
    if (window_ != nullptr) ::DestroyWindow(window_);
    window_ = nullptr;
}

void ProbeWindow::Repaint(const Look& look) {
    state_->look = look;
    ::InvalidateRect(window_, nullptr, FALSE);
    ::UpdateWindow(window_);
}

void Settle(DWORD milliseconds) {
    const DWORD start = ::GetTickCount();
    do {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        ::Sleep(5);
    } while (::GetTickCount() - start < milliseconds);
}

POINT ClientOffset(HWND window) {
    RECT outer{};
    ::GetWindowRect(window, &outer);
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    return POINT{origin.x - outer.left, origin.y - outer.top};
}

}  // namespace probe
