#include "shell/win32/bitmap_button.h"

namespace shell::win32 {
namespace {

// IDC_HAND: the system's pointing-hand cursor.
constexpr WORD kHandCursor = 32649;

}  // namespace

CBitmapBtn::~CBitmapBtn() {
    // The bitmaps go with their owners. A button that still lights up holds the capture: give
    // it back, since nothing would release it once the object has gone.
    if (Handle() != nullptr && ::GetCapture() == Handle()) ::ReleaseCapture();
}

bool CBitmapBtn::LoadBitmaps(int normal, int hover, int pressed, int disabled) {
    m_bmpNormal = LoadResourceBitmap(normal);
    m_bmpHover = LoadResourceBitmap(hover);
    m_bmpPressed = LoadResourceBitmap(pressed);
    m_bmpDisabled = LoadResourceBitmap(disabled);
    m_bHover = 0;
    // Only a capture this button holds is its to give back.
    if (Handle() != nullptr && ::GetCapture() == Handle()) ::ReleaseCapture();
    return m_bmpNormal && m_bmpHover && m_bmpPressed && m_bmpDisabled;
}

void CBitmapBtn::OnSubclassed() {
    HWND button = Handle();
    // The button type lives in the style's low bits; BM_SETSTYLE changes it and redraws.
    const LONG style = ::GetWindowLongW(button, GWL_STYLE);
    const WPARAM buttonStyle = (static_cast<WPARAM>(style) & 0xFFFF & ~WPARAM{BS_TYPEMASK});
    ::SendMessageW(button, BM_SETSTYLE, buttonStyle | BS_OWNERDRAW, TRUE);
    ::SetWindowLongW(button, GWL_STYLE, ::GetWindowLongW(button, GWL_STYLE) & ~WS_TABSTOP);
    if (m_hCursor == nullptr) m_hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(kHandCursor));
}

void CBitmapBtn::DrawItem(const DRAWITEMSTRUCT& item) {
    HBITMAP picture = m_bmpNormal.Get();
    if ((item.itemState & ODS_SELECTED) != 0) {
        picture = m_bmpPressed.Get();
    } else if (m_bHover != 0) {
        picture = m_bmpHover.Get();
    } else if ((item.itemState & ODS_DISABLED) != 0) {
        picture = m_bmpDisabled.Get();
    }
    if (picture == nullptr) return;
    const MemoryDc memory(item.hDC);
    if (memory.Get() == nullptr) return;
    const Selection selected(memory.Get(), picture);
    if (!selected.Ok()) return;
    RECT client{};
    ::GetClientRect(Handle(), &client);
    ::BitBlt(item.hDC, 0, 0, client.right - client.left, client.bottom - client.top, memory.Get(),
             0, 0, SRCCOPY);
}

void CBitmapBtn::Invalidate() { ::InvalidateRect(Handle(), nullptr, TRUE); }

LRESULT CBitmapBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETCURSOR:
            if (m_hCursor == nullptr) break;
            ::SetCursor(m_hCursor);
            return TRUE;
        case WM_MOUSEMOVE: {
            const LRESULT result = DefaultProc(message, wParam, lParam);
            OnMouseMove(wParam, lParam);
            return result;
        }
        case WM_CAPTURECHANGED:
            // lParam is the window that takes the capture. When it is this button itself (the
            // button's own press takes the capture it already holds), the light stays as it
            // is; when another window took it, that window's capture is not ours to end.
            if (m_bHover != 0 && reinterpret_cast<HWND>(lParam) != Handle()) {
                if (::GetCapture() == Handle()) ::ReleaseCapture();
                Invalidate();
            }
            break;
        case WM_KILLFOCUS: {
            const LRESULT result = DefaultProc(message, wParam, lParam);
            m_bHover = 0;
            Invalidate();
            return result;
        }
        case WM_ERASEBKGND:
            // The picture covers the whole button.
            return FALSE;
        default:
            break;
    }
    return DefaultProc(message, wParam, lParam);
}

void CBitmapBtn::OnMouseMove(WPARAM keys, LPARAM position) {
    HWND button = Handle();
    const bool leftHeld = (keys & MK_LBUTTON) != 0;
    if (leftHeld && m_bHover == 0) return;
    if (::GetCapture() != button) {
        // Light up only while this program is the active one.
        if (::GetActiveWindow() != nullptr && ::GetParent(button) != nullptr) {
            m_bHover = 1;
            ::SetCapture(button);
            Invalidate();
        }
        return;
    }
    // The capture is held: every move arrives here, wherever the pointer is.
    POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    ::ClientToScreen(button, &point);
    HWND under = ::WindowFromPoint(point);
    if (under == nullptr || under == button) return;
    if (m_bHover != 0) {
        m_bHover = 0;
        Invalidate();
    }
    // While the left button is held the capture belongs to the button's own press.
    if (!leftHeld) ::ReleaseCapture();
}

}  // namespace shell::win32
