#pragma once
// The seam's handles as Windows handles and back. Window handles and bitmaps cross the seam as
// integers (platform/types.h, platform/bitmap.h) so that portable code never sees <windows.h>;
// the Windows code converts them here and nowhere else.

#include <windows.h>

#include "platform/bitmap.h"
#include "platform/types.h"

namespace platform::win32 {

inline HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
inline WindowHandle FromHwnd(HWND window) { return reinterpret_cast<WindowHandle>(window); }
inline HBITMAP ToHbitmap(std::uintptr_t handle) { return reinterpret_cast<HBITMAP>(handle); }
// The bitmap stays owned by `bitmap`: the handle is borrowed for as long as it lives.
inline HBITMAP ToHbitmap(const Bitmap& bitmap) { return ToHbitmap(bitmap.Handle()); }

}  // namespace platform::win32
