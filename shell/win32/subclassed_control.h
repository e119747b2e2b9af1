#pragma once
// SubclassedControl: a C++ object that takes over one child control of a dialog (the bitmap
// buttons, the board display). Subclass() routes the control's messages to WindowProc; the
// object finds itself again from the window handle (a window property), and the dialog base
// reflects WM_DRAWITEM of owner-drawn controls to DrawItem. The dialog owns the objects; a
// control's subclassing ends when its window is destroyed or the object goes, whichever is
// first.

#include <windows.h>

namespace shell::win32 {

class SubclassedControl {
public:
    SubclassedControl() = default;
    SubclassedControl(const SubclassedControl&) = delete;
    SubclassedControl& operator=(const SubclassedControl&) = delete;
    virtual ~SubclassedControl();

    // Takes over control `id` of `dialog`; false when there is no such control or it is taken.
    bool SubclassDlgItem(int id, HWND dialog);
    HWND Handle() const { return window_; }

    // The object that took over `window`, or null.
    static SubclassedControl* FromHandle(HWND window);

    // WM_DRAWITEM reflected by the dialog for an owner-drawn control.
    virtual void DrawItem(const DRAWITEMSTRUCT& /*item*/) {}

protected:
    // Called once the control is taken over (the window exists).
    virtual void OnSubclassed() {}
    // Every message of the control; the default passes it to the control's own procedure.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Unsubclass();

    HWND window_ = nullptr;
    WNDPROC original_ = nullptr;
};

}  // namespace shell::win32
