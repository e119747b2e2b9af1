#pragma once
// ProbeWindow: a real window that a Windows check puts on the desktop, with a title, class,
// rectangle and pixels it chooses, and a log of the mouse, key and application messages it
// receives. The check owns each probe; the destructor destroys the window.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/win32/handles.h"

namespace probe {

// What the window paints: a background, optionally a solid patch and the 6 x 4 test bitmap
// (resource 100, which the backend check carries in tests/platform/win32/test_bitmaps.rc), both
// in client coordinates.
struct Look {
    COLORREF background = RGB(10, 120, 200);
    bool hasPatch = false;
    RECT patch{};  // right and bottom exclusive
    COLORREF patchColour = RGB(250, 20, 20);
    bool hasTemplate = false;
    POINT templateAt{};
};

struct MouseMessage {
    UINT message = 0;
    POINT client{};
};

// Messages received, in order.
struct Log {
    std::vector<MouseMessage> mouse;
    std::vector<UINT> keyMessages;
    std::vector<WPARAM> keys;
    int appMessages = 0;
};

struct Options {
    std::string className = "ZentrelProbe";
    std::string title;
    RECT outer{};  // screen coordinates (client coordinates of the parent for a child)
    DWORD style = WS_POPUP | WS_VISIBLE;
    DWORD exStyle = 0;
    HWND parent = nullptr;  // parent of a child, owner of a pop-up
    Look look;
};

class ProbeWindow {
public:
    explicit ProbeWindow(const Options& options);
    ProbeWindow(const ProbeWindow&) = delete;
    ProbeWindow& operator=(const ProbeWindow&) = delete;
    ~ProbeWindow();

    HWND Hwnd() const { return window_; }
    platform::WindowHandle Handle() const { return platform::win32::FromHwnd(window_); }
    Log& Received() { return state_->log; }
    // Changes what the window paints and repaints it at once.
    void Repaint(const Look& look);
    // Destroys the window now (the probe then holds no window).
    void Destroy();

    struct State {
        Look look;
        Log log;
    };

private:
    std::unique_ptr<State> state_;
    HWND window_ = nullptr;
};

// Dispatches what is waiting and gives the X server and Wine time to map and paint windows.
void Settle(DWORD milliseconds = 150);

// Origin of the client area relative to the outer top-left corner (the frame's size).
POINT ClientOffset(HWND window);

}  // namespace probe
