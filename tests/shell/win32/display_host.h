#pragma once
// The plain window that stands in for the main dialog in the display check: a static child in
// place of the dialog's control 1009, where the board display attaches itself.

#include <windows.h>

#include "shell/win32/zentrel_display.h"
#include "tests/shell/win32/display_pixels.h"

namespace display_check {

inline constexpr int kDisplayControl = 1009;
inline constexpr int kControlWidth = 220;
inline constexpr int kControlHeight = 180;

class Host {
public:
    Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();

    HWND Window() const { return window_; }
    HWND Control() const { return control_; }

    // What the control shows on the screen now.
    Pixels CaptureControl() const;

private:
    HWND window_ = nullptr;
    HWND control_ = nullptr;
};

// Lets the display repaint what the logic invalidated, and the screen catch up.
void Repaint(const shell::win32::ZentrelDisplay& display);

}  // namespace display_check
