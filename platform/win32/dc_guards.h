#pragma once
// Small RAII guards for GDI device contexts and selections, used by the Win32 backend so that
// every context it obtains is released or deleted, and every selection undone, on every path.
// Each guard owns exactly one context (or one selection) for the scope it lives in.

#include <windows.h>

namespace platform::win32 {

// GetDC / GetWindowDC, paired with ReleaseDC on the same window.
class WindowDc {
public:
    enum class Area { kClient, kWholeWindow };
    WindowDc(HWND window, Area area)
        : window_(window),
          dc_(area == Area::kWholeWindow ? ::GetWindowDC(window) : ::GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_ != nullptr) ::ReleaseDC(window_, dc_);
    }
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// CreateCompatibleDC, paired with DeleteDC.
class MemoryDc {
public:
    explicit MemoryDc(HDC compatibleWith) : dc_(::CreateCompatibleDC(compatibleWith)) {}
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc() {
        if (dc_ != nullptr) ::DeleteDC(dc_);
    }
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// SelectObject, undone by selecting the previous object back. A bitmap must be deselected
// before it is read with GetDIBits, deleted or selected elsewhere.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() {
        if (previous_ != nullptr && previous_ != HGDI_ERROR) ::SelectObject(dc_, previous_);
    }
    bool Ok() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace platform::win32
