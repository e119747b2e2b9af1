#pragma once
// System: the one seam between the portable code and the operating system. Every OS service
// the portable folders need is a virtual here, with the meaning of the Win32 call named beside
// it. platform/win32 implements it with those calls; platform/sim with a simulated desktop.
//
// The portable code reaches the installed system through platform::Os(); a program (or a test
// fixture) installs its backend with ScopedSystem for as long as it runs.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/types.h"

namespace platform {

// What GetObjectA tells about a bitmap.
struct BitmapInfo {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bitsPerPixel = 0;
};

class System {
public:
    virtual ~System() = default;

    // ---- windows ----
    // EnumWindows: every top-level window, topmost first.
    virtual std::vector<WindowHandle> TopLevelWindows() = 0;
    // EnumChildWindows: every descendant (children, their children, ...), depth first.
    virtual std::vector<WindowHandle> Descendants(WindowHandle parent) = 0;
    virtual bool IsWindow(WindowHandle window) = 0;
    virtual bool IsWindowVisible(WindowHandle window) = 0;
    // GetWindowLongA(GWL_STYLE) & WS_MINIMIZE.
    virtual bool IsMinimized(WindowHandle window) = 0;
    // DwmGetWindowAttribute(DWMWA_CLOAKED): a window the compositor keeps off the screen though
    // it is "visible" (a suspended store app, a window on another virtual desktop). Backends
    // without a compositor have none.
    virtual bool IsCloaked(WindowHandle /*window*/) { return false; }
    // GetWindowTextA / GetClassNameA with a buffer of `bufferSize` bytes: at most
    // bufferSize - 1 characters; empty for a window that is gone.
    virtual std::string WindowTitle(WindowHandle window, std::size_t bufferSize) = 0;
    virtual std::string ClassName(WindowHandle window, std::size_t bufferSize) = 0;
    // GetWindowRect: outer rectangle in screen coordinates; nullopt for a window that is gone.
    virtual std::optional<WindowRect> WindowRectOf(WindowHandle window) = 0;
    // GetClientRect: (0, 0, width, height) of the client area.
    virtual std::optional<WindowRect> ClientRectOf(WindowHandle window) = 0;
    // GetParent: the parent of a child window, the owner of an owned pop-up, else 0.
    virtual WindowHandle Parent(WindowHandle window) = 0;
    virtual WindowHandle DesktopWindow() = 0;
    virtual WindowHandle ForegroundWindow() = 0;
    virtual bool SetForegroundWindow(WindowHandle window) = 0;
    // Whether the desktop that receives input is the user's own (OpenInputDesktop named
    // "Default"): false while the workstation is locked or a secure desktop (a UAC prompt) shows,
    // when no window can come to the front and no input reaches the user's programs.
    virtual bool InputDesktopIsTheUsers() = 0;
    virtual WindowHandle WindowFromPoint(Point screen) = 0;
    // FindWindowA: an empty string matches any class or title.
    virtual WindowHandle FindNamedWindow(const std::string& className,
                                         const std::string& title) = 0;
    // MoveWindow / SetWindowPos without z-order change: new outer rectangle, screen coordinates.
    virtual bool MoveWindow(WindowHandle window, const WindowRect& outer) = 0;
    // SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER |
    // SWP_NOOWNERZORDER): a new outer size, the top-left corner and the z-order kept.
    virtual bool SetWindowSize(WindowHandle window, std::int32_t width, std::int32_t height) = 0;
    // GetWindowLongA(GWL_EXSTYLE) holds both WS_EX_LAYERED and WS_EX_TRANSPARENT: a see-through
    // overlay (a graphics driver's, a screen-sharing border) that the mouse passes through to
    // the windows beneath, and that a screen copy without CAPTUREBLT leaves out.
    virtual bool IsClickThrough(WindowHandle window) = 0;

    // ---- screen and bitmaps ----
    // GetWindowDC(desktop) + CreateCompatibleBitmap + BitBlt: a width x height bitmap in the
    // screen's format holding the screen area at (left, top). The bitmap is handed out even when
    // the copy failed; `copied` tells.
    virtual Bitmap CaptureScreen(std::int32_t left, std::int32_t top, std::int32_t width,
                                 std::int32_t height, bool& copied) = 0;
    // CreateCompatibleBitmap + BitBlt between memory contexts: a width x height bitmap in the
    // source's format holding the source area at (left, top); parts outside the source are
    // left undefined.
    virtual Bitmap CopyBitmapArea(const Bitmap& source, std::int32_t left, std::int32_t top,
                                  std::int32_t width, std::int32_t height) = 0;
    // GetObjectA on a bitmap.
    virtual std::optional<BitmapInfo> DescribeBitmap(const Bitmap& bitmap) = 0;
    // GetDIBits(screen DC, bitmap, 0, height, bits, info, DIB_RGB_COLORS): converts the pixels to
    // the format in `header` (bottom-up rows, 4-byte aligned), writing the palette of a palette
    // format into `palette` (biClrUsed entries). False when the platform cannot transfer.
    virtual bool ReadBitmapBits(const Bitmap& bitmap, const DibHeader& header, RgbQuad* palette,
                                std::uint8_t* bits) = 0;
    // CreateDIBSection from a header and palette, with biSizeImage bytes of rows copied in.
    virtual Bitmap CreateDibBitmap(const DibHeader& header, const RgbQuad* palette,
                                   const std::uint8_t* bits) = 0;
    // LoadBitmapA(GetModuleHandleA(nullptr), id): a bitmap resource of the program, or null.
    virtual Bitmap LoadBitmapResource(int id) = 0;
    // DeleteObject; called by Bitmap's destructor.
    virtual void DeleteBitmap(std::uintptr_t handle) = 0;

    // ---- input ----
    // SendInput of one mouse INPUT record; returns the number of events accepted.
    virtual unsigned SendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) = 0;
    // SendInput of keyboard INPUT records in one call, so that nothing the user types comes
    // between them; returns the number of events accepted.
    virtual unsigned SendKeyInputs(std::span<const KeyStroke> keys) = 0;
    virtual Point CursorPos() = 0;
    virtual bool SetCursorPos(Point screen) = 0;
    // GetAsyncKeyState(virtualKey) & 0x8000.
    virtual bool IsKeyDownAsync(int virtualKey) = 0;
    // GetSystemMetrics(SM_SWAPBUTTON).
    virtual bool MouseButtonsSwapped() = 0;
    // GetSystemMetrics(SM_CXSCREEN / SM_CYSCREEN).
    virtual std::int32_t ScreenWidth() = 0;
    virtual std::int32_t ScreenHeight() = 0;
    // GetSystemMetrics(SM_XVIRTUALSCREEN, SM_YVIRTUALSCREEN, SM_CXVIRTUALSCREEN,
    // SM_CYVIRTUALSCREEN): the rectangle around every monitor, in screen coordinates (negative
    // left of and above the primary monitor).
    virtual WindowRect VirtualScreen() = 0;

    // ---- time and messages ----
    // GetTickCount: milliseconds, wrapping at 2^32.
    virtual std::uint32_t TickCount() = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    // PeekMessageA(PM_REMOVE) + TranslateMessage + DispatchMessageA while messages wait.
    virtual void PumpMessages() = 0;

    // ---- window timers ----
    // SetTimer(owner, id, milliseconds, TIMERPROC): one timer per (owner, id); arming an id
    // that runs replaces its period and callback and starts its count again. Periods below
    // 10 ms count as 10 (USER_TIMER_MINIMUM). `tick` runs on the owner's thread from the message
    // loop (PumpMessages, or the program's own loop), as WM_TIMER is dispatched: one tick at a
    // time and never inside its own handler (a tick that comes due while the handler runs is
    // delivered once after it returns), and a timer that fell behind by several periods ticks
    // once, not once per period. The handler may kill or re-arm this or any other timer. A
    // timer dies with its owner window. The owner must be a live window: the thread timers of
    // SetTimer(nullptr, ...) are not offered, and owner 0 gives false.
    virtual bool SetTimer(WindowHandle owner, std::uint32_t id, std::uint32_t milliseconds,
                          std::function<void()> tick) = 0;
    // KillTimer(owner, id): false for a timer that is not running (never armed, killed, or its
    // window destroyed). A tick already due is not delivered after this.
    virtual bool KillTimer(WindowHandle owner, std::uint32_t id) = 0;

    // ---- process ----
    // GetModuleFileNameA(nullptr, ...): the full path of the running program's file.
    virtual std::string ModuleFileName() = 0;

    // ---- sound ----
    // sndPlaySoundA(path, SND_ASYNC): starts playing a wave file and returns at once; with the
    // file missing the platform plays its default sound. False when nothing could be started.
    virtual bool PlayWaveFile(const std::string& path) = 0;
};

// The installed system. Installing none and calling Os() is a programming error (it aborts).
System& Os();
bool HasOs();

// A number that changes whenever what the installed system answers for a resource may have
// changed: every install and every removal of a system (a new one may sit at the same address
// as the last), and every NoteResourcesChanged. Whoever keeps pictures made from resources
// compares it to the number they were made under. Starts at 0; UI thread only.
std::uint64_t SystemGeneration();
// Called by a system whose resources change while it may be installed (the simulated desktop).
void NoteResourcesChanged();

// Installs a system for its lifetime and restores the previous one after.
class ScopedSystem {
public:
    explicit ScopedSystem(System& system);
    ScopedSystem(const ScopedSystem&) = delete;
    ScopedSystem& operator=(const ScopedSystem&) = delete;
    ~ScopedSystem();

private:
    System* previous_;
};

}  // namespace platform
