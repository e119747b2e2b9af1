#pragma once
// Win32System: the real Windows backend of the platform seam. Every operation is the Win32 call
// named beside it in platform/system.h, nothing more. The program owns one instance for its
// whole life and installs it with platform::ScopedSystem. Its one piece of state is the table
// of window-timer callbacks, which the timer procedure looks up by (window, id); the instance
// must outlive its timers (its destructor kills those still running) and serve one UI thread.
//
// This header does not include <windows.h>: handles cross the seam as integers (an HWND or an
// HBITMAP cast to std::uintptr_t), so callers need not see the Windows headers.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/system.h"

namespace platform::win32 {

class Win32System final : public System {
public:
    Win32System() = default;
    Win32System(const Win32System&) = delete;
    Win32System& operator=(const Win32System&) = delete;
    ~Win32System() override;

    // ---- windows ----
    std::vector<WindowHandle> TopLevelWindows() override;
    std::vector<WindowHandle> Descendants(WindowHandle parent) override;
    bool IsWindow(WindowHandle window) override;
    bool IsWindowVisible(WindowHandle window) override;
    bool IsMinimized(WindowHandle window) override;
    bool IsCloaked(WindowHandle window) override;
    std::string WindowTitle(WindowHandle window, std::size_t bufferSize) override;
    std::string ClassName(WindowHandle window, std::size_t bufferSize) override;
    std::optional<WindowRect> WindowRectOf(WindowHandle window) override;
    std::optional<WindowRect> ClientRectOf(WindowHandle window) override;
    WindowHandle Parent(WindowHandle window) override;
    WindowHandle DesktopWindow() override;
    WindowHandle ForegroundWindow() override;
    bool SetForegroundWindow(WindowHandle window) override;
    bool InputDesktopIsTheUsers() override;
    WindowHandle WindowFromPoint(Point screen) override;
    WindowHandle FindNamedWindow(const std::string& className, const std::string& title) override;
    bool MoveWindow(WindowHandle window, const WindowRect& outer) override;
    bool SetWindowSize(WindowHandle window, std::int32_t width, std::int32_t height) override;
    bool IsClickThrough(WindowHandle window) override;

    // ---- screen and bitmaps ----
    Bitmap CaptureScreen(std::int32_t left, std::int32_t top, std::int32_t width,
                         std::int32_t height, bool& copied) override;
    Bitmap CopyBitmapArea(const Bitmap& source, std::int32_t left, std::int32_t top,
                          std::int32_t width, std::int32_t height) override;
    std::optional<BitmapInfo> DescribeBitmap(const Bitmap& bitmap) override;
    bool ReadBitmapBits(const Bitmap& bitmap, const DibHeader& header, RgbQuad* palette,
                        std::uint8_t* bits) override;
    Bitmap CreateDibBitmap(const DibHeader& header, const RgbQuad* palette,
                           const std::uint8_t* bits) override;
    Bitmap LoadBitmapResource(int id) override;
    void DeleteBitmap(std::uintptr_t handle) override;

    // ---- input ----
    unsigned SendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) override;
    unsigned SendKeyInputs(std::span<const KeyStroke> keys) override;
    Point CursorPos() override;
    bool SetCursorPos(Point screen) override;
    bool IsKeyDownAsync(int virtualKey) override;
    bool MouseButtonsSwapped() override;
    std::int32_t ScreenWidth() override;
    std::int32_t ScreenHeight() override;
    WindowRect VirtualScreen() override;

    // ---- time and messages ----
    std::uint32_t TickCount() override;
    void Sleep(std::uint32_t milliseconds) override;
    void PumpMessages() override;

    // ---- window timers ----
    // ::SetTimer with the owner's HWND and one TIMERPROC for all timers, which runs inside
    // DispatchMessage of WM_TIMER on the owner's thread and calls the callback kept here.
    bool SetTimer(WindowHandle owner, std::uint32_t id, std::uint32_t milliseconds,
                  std::function<void()> tick) override;
    bool KillTimer(WindowHandle owner, std::uint32_t id) override;
    // Called by the TIMERPROC; not for other callers.
    void DeliverTimerTick(WindowHandle owner, std::uint32_t id);

    // ---- process ----
    std::string ModuleFileName() override;

    // ---- sound ----
    bool PlayWaveFile(const std::string& path) override;

private:
    using TimerKey = std::pair<WindowHandle, std::uint32_t>;  // owner, id
    struct Timer {
        std::shared_ptr<std::function<void()>> tick;  // shared: a handler may replace it
        bool missed = false;  // a WM_TIMER came while it ran: one more tick after it returns
    };
    void ForgetDeadOwners();

    std::map<TimerKey, Timer> timers_;
    // Timers whose handler is on the stack; kept apart from timers_ so that killing and arming
    // the id again inside its handler does not open it to a nested tick.
    std::set<TimerKey> tickingTimers_;
};

}  // namespace platform::win32
