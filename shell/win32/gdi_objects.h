#pragma once
// Owned GDI objects (bitmaps, fonts, brushes) and the paint context of one WM_PAINT: each is
// freed by its destructor on every path. Device contexts obtained with GetDC / CreateCompatibleDC
// and selections are the guards of platform/win32/dc_guards.h.

#include <windows.h>

#include <utility>

#include "platform/win32/dc_guards.h"

namespace shell::win32 {

using platform::win32::MemoryDc;
using platform::win32::Selection;
using platform::win32::WindowDc;

// A GDI object handle owned by this value: DeleteObject when it goes. Move-only.
template <typename Handle>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : handle_(handle) {}
    GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    ~GdiObject() { Reset(); }

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void Reset(Handle handle = nullptr) {
        if (handle_ != nullptr) ::DeleteObject(handle_);
        handle_ = handle;
    }
    // Hands the handle over to a caller who frees it.
    Handle Release() { return std::exchange(handle_, nullptr); }

private:
    Handle handle_ = nullptr;
};

using OwnedBitmap = GdiObject<HBITMAP>;
using OwnedFont = GdiObject<HFONT>;
using OwnedBrush = GdiObject<HBRUSH>;

// LoadBitmapW of one of the program's bitmap resources; empty when there is none.
inline OwnedBitmap LoadResourceBitmap(int id) {
    return OwnedBitmap(::LoadBitmapW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id)));
}

// The size of a bitmap (GetObject); (0, 0) for none.
inline SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof info, &info) == 0) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

// BeginPaint / EndPaint of one WM_PAINT.
class PaintDc {
public:
    explicit PaintDc(HWND window) : window_(window), dc_(::BeginPaint(window, &paint_)) {}
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    ~PaintDc() { ::EndPaint(window_, &paint_); }

    HDC Get() const { return dc_; }
    HWND Window() const { return window_; }
    const PAINTSTRUCT& Info() const { return paint_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

}  // namespace shell::win32
