#pragma once
// CBufferDC: the device context of one WM_PAINT, double-buffered. Drawing through Get() lands
// in an off-screen bitmap of the window's client size; the destructor copies that bitmap to
// the window in one BitBlt and ends painting, so the window never shows a half-drawn state.
// Lives on the stack of one paint handler; owns the paint DC, the memory DC and the bitmap.

#include <windows.h>

#include <optional>

#include "shell/win32/gdi_objects.h"

namespace shell::win32 {

class CBufferDC {
public:
    explicit CBufferDC(HWND window);
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;
    ~CBufferDC();

    // Where to draw: the memory DC, or the paint DC itself when no off-screen bitmap could be
    // made (null when painting could not begin).
    HDC Get() const;
    // The window's client rectangle, in client coordinates.
    const RECT& ClientRect() const { return client_; }

private:
    // Declared in the order of construction; destruction runs backwards: the old bitmap goes
    // back into the memory DC, then the off-screen bitmap, the memory DC and the paint go.
    PaintDc paint_;
    RECT client_{};
    std::optional<MemoryDc> memory_;
    OwnedBitmap bitmap_;
    std::optional<Selection> selection_;
};

}  // namespace shell::win32
