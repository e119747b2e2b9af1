#include "tests/support/win32/message_box_closer.h"

#include "tests/win32/window_lookup.h"

namespace support_check {

using window_lookup::ThreadWindows;
using window_lookup::WindowText;

void CALLBACK MessageBoxCloser::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (active_ == nullptr) return;
    for (HWND box : ThreadWindows("#32770")) {
        const std::string title = WindowText(box);
        if (title == "About Zentrel" || !::IsWindowVisible(box)) continue;
        if (active_->closed_.insert(box).second) {
            // A message box's text is the static with id 0xFFFF.
            char text[4096] = {};
            ::GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
            active_->seen_.push_back(Seen{title, text});
        }
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
}

}  // namespace support_check
