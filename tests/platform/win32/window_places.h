#pragma once
// Where the backend checks put their probe windows, and where a window comes in a list of
// windows in z-order.

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/system.h"

namespace backend_check {

inline RECT Rect(LONG left, LONG top, LONG width, LONG height) {
    return RECT{left, top, left + width, top + height};
}

// The place of `window` in `list`, -1 when it is not there.
inline std::ptrdiff_t IndexOf(const std::vector<platform::WindowHandle>& list,
                              platform::WindowHandle window) {
    const auto it = std::find(list.begin(), list.end(), window);
    return it == list.end() ? -1 : it - list.begin();
}

inline void RaiseToTop(HWND window) {
    ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace backend_check
