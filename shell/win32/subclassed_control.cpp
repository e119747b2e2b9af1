/*
 * Takes over a dialog's child control. SubclassDlgItem stores this object as a window property on
 * the control and swaps the control's window procedure for Route. Route finds the object from the
 * handle and passes each message to the virtual WindowProc, whose default forwards it to the saved
 * original procedure through DefaultProc. Unsubclass undoes both steps; it runs from the
 * destructor, or from Route on WM_NCDESTROY, whichever comes first.
 */
#include "shell/win32/subclassed_control.h"

namespace shell::win32 {
namespace {

constexpr wchar_t kObjectProperty[] = L"Zentrel.Control";

}  // namespace

SubclassedControl::~SubclassedControl() { Unsubclass(); }

bool SubclassedControl::SubclassDlgItem(int id, HWND dialog) {
    HWND control = ::GetDlgItem(dialog, id);
    // Refuses a second takeover, whether by this object or by another one whose property is
    // already on the window.
    if (control == nullptr || window_ != nullptr || FromHandle(control) != nullptr) return false;
    window_ = control;
    ::SetPropW(control, kObjectProperty, this);
    original_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Route)));
    OnSubclassed();
    return true;
}

SubclassedControl* SubclassedControl::FromHandle(HWND window) {
    if (window == nullptr) return nullptr;
    return static_cast<SubclassedControl*>(::GetPropW(window, kObjectProperty));
}

void SubclassedControl::Unsubclass() {
    if (window_ == nullptr) return;
    // If the window is already gone, there is nothing to restore; only the fields are cleared.
    if (::IsWindow(window_)) {
        ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
        ::RemovePropW(window_, kObjectProperty);
    }
    window_ = nullptr;
    original_ = nullptr;
}

LRESULT SubclassedControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultProc(message, wParam, lParam);
}

LRESULT SubclassedControl::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcW(original_, window_, message, wParam, lParam);
}

LRESULT CALLBACK SubclassedControl::Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SubclassedControl* self = FromHandle(window);
    if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window goes first: hand it back to its own procedure for its last message.
        const WNDPROC original = self->original_;
        // original_ was copied above because Unsubclass clears it.
        self->Unsubclass();
        return ::CallWindowProcW(original, window, message, wParam, lParam);
    }
    return self->WindowProc(message, wParam, lParam);
}

}  // namespace shell::win32
