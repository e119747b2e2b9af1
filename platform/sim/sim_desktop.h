#pragma once
// SimDesktop: a whole desktop in memory that implements platform::System. It holds a screen
// of a chosen size, top-level windows in z-order with titles, classes, rectangles, owned
// pop-ups and child windows, whose pixels their painters draw and the desktop composes into
// the screen; bitmaps as DIB blocks; a pointer with three physical buttons and a keyboard whose
// events reach the window under the pointer or with the focus and are logged; and a clock that
// is virtual by default, with posted tasks and scheduled calls for message pumping and timers.
//
// The test, host or runner that creates it owns it; it must outlive every Bitmap it handed out.
// Everything runs on one thread (the UI thread of the code under test); nothing is locked.
// Window callbacks (painters, input handlers, tasks) may call back into the desktop.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/rgb_image.h"
#include "platform/sim/canvas.h"
#include "platform/sim/dib_block.h"
#include "platform/sim/input_event.h"
#include "platform/sim/pixel_plane.h"
#include "platform/sim/virtual_clock.h"
#include "platform/system.h"
#include "platform/types.h"

namespace platform::sim {

// Draws a window's pixels; the canvas covers the outer rectangle and starts out filled with
// the window's background colour.
using Painter = std::function<void(Canvas&)>;

// Distances from the outer rectangle to the client area (a frame, a caption).
struct FrameInset {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

struct WindowSpec {
    std::string title;
    std::string className;
    // Top-level windows: screen coordinates. Child windows: relative to the parent's outer
    // top-left corner. Right and bottom lie just outside the window.
    WindowRect rect;
    bool visible = true;
    bool minimized = false;
    // Top-level windows: stays above every window without the flag (WS_EX_TOPMOST).
    bool alwaysOnTop = false;
    // Top-level windows: runs at a higher integrity level than the program (a browser run as
    // administrator). The program's button and key input to it is accepted and then dropped,
    // as Windows' privilege isolation does; its pointer moves still happen.
    bool elevated = false;
    // Top-level windows: the owner of an owned pop-up (Parent() answers it); destroying the
    // owner destroys the pop-up.
    WindowHandle owner = kNoWindow;
    FrameInset frame;
    Colour background = Rgb(255, 255, 255);
    Painter painter;
    InputHandler onInput;
    // Top-level windows: a see-through overlay (WS_EX_LAYERED | WS_EX_TRANSPARENT). The user
    // sees it (the simulation draws its pixels opaque), but the mouse passes through it to the
    // windows beneath and a screen capture leaves it out, as BitBlt without CAPTUREBLT does.
    bool clickThrough = false;
};

// One monitor: its rectangle in screen coordinates (the primary monitor's top-left corner is
// (0, 0), so a monitor left of or above it has negative coordinates) and the display scale the
// user chose for it, in percent.
struct Monitor {
    WindowRect rect;
    int scalePercent = 100;
};

struct SimDesktopOptions {
    // The primary monitor.
    std::int32_t screenWidth = 1280;
    std::int32_t screenHeight = 1024;
    Colour background = Rgb(0, 0x80, 0x80);
    bool virtualClock = true;
    std::uint32_t startTick = 0;
    int primaryScalePercent = 100;
    // Monitors beside the primary one; they must not overlap it or each other. Empty ones are
    // left out.
    std::vector<Monitor> otherMonitors{};
};

class SimDesktop final : public System {
public:
    SimDesktop() : SimDesktop(SimDesktopOptions{}) {}
    explicit SimDesktop(const SimDesktopOptions& options);
    SimDesktop(const SimDesktop&) = delete;
    SimDesktop& operator=(const SimDesktop&) = delete;
    ~SimDesktop() override;

    // ---- screen ----
    void SetBackground(Colour colour) { background_ = colour; }
    Colour Background() const { return background_; }
    // The primary monitor first, then the others in the order given.
    const std::vector<Monitor>& Monitors() const { return monitors_; }
    // The screen as the user sees it now (every window repainted that needs it): the whole
    // virtual screen, its top-left pixel at VirtualScreen()'s top-left corner.
    RgbImage ComposeScreen();
    // The screen area at (left, top) as the user sees it; parts off every monitor are black.
    // Empty for a non-positive size or one beyond kMaxDibPixels.
    RgbImage ComposeArea(std::int32_t left, std::int32_t top, std::int32_t width,
                         std::int32_t height);
    // ComposeScreen written as a 24-bit BMP file.
    bool SaveScreenshot(const std::string& path);

    // ---- windows (simulation side) ----
    // New windows go on top of their band (top-level) or after their siblings (children: the
    // first child created is the topmost of its siblings, as with dialog controls). Handles
    // are never reused. kNoWindow for a parent that does not exist.
    WindowHandle CreateTopLevelWindow(const WindowSpec& windowSpec);
    WindowHandle CreateChildWindow(WindowHandle parent, const WindowSpec& windowSpec);
    // Destroys the window, its descendants and its owned pop-ups.
    bool DestroyWindow(WindowHandle window);
    bool SetWindowTitle(WindowHandle window, const std::string& title);
    // See WindowSpec::elevated: the program's clicks and keys stop reaching the window.
    bool SetElevated(WindowHandle window, bool elevated);
    // Rectangle as WindowSpec gives it (screen for top-level, parent-relative for children).
    bool SetWindowRect(WindowHandle window, const WindowRect& rect);
    bool ShowWindow(WindowHandle window, bool visible);
    bool MinimizeWindow(WindowHandle window);
    bool RestoreWindow(WindowHandle window);
    // Z-order of top-level windows, within their band (always-on-top or not).
    bool BringToTop(WindowHandle window);
    bool SendToBottom(WindowHandle window);
    bool SetAlwaysOnTop(WindowHandle window, bool onTop);
    bool SetFrameInset(WindowHandle window, const FrameInset& frame);
    bool SetPainter(WindowHandle window, Painter painter);
    bool SetInputHandler(WindowHandle window, InputHandler handler);
    // The painter runs again before the window is next composed.
    bool Invalidate(WindowHandle window);
    // Key events go to the focus window: this one while its top-level window is the
    // foreground window, else the foreground window itself.
    bool SetFocus(WindowHandle window);
    WindowHandle FocusWindow();
    // The window's own pixels as last painted (repainting first if needed); window coordinates.
    RgbImage WindowPixels(WindowHandle window);
    std::size_t WindowCount() const { return windows_.size(); }

    // ---- bitmaps (simulation side) ----
    std::size_t LiveBitmapCount() const { return bitmaps_.size(); }
    // DeleteBitmap calls with a handle that is not live (a double delete, a foreign handle).
    std::size_t BadBitmapDeletes() const { return badDeletes_; }
    using ResourceLoader = std::function<std::vector<std::uint8_t>(int id)>;
    // The loader returns a BMP file's bytes for a resource number, empty when there is none.
    // Both calls tell the platform that resources changed (NoteResourcesChanged), so that
    // pictures kept from the old ones are not served again.
    void SetResourceLoader(ResourceLoader loader);
    // A resource given as pixels; it takes precedence over the loader.
    void RegisterBitmapResource(int id, const RgbImage& image);
    // A bitmap of the picture in 24 or 32 bits (null for another depth or an empty picture).
    Bitmap MakeBitmap(const RgbImage& image, std::uint16_t bitsPerPixel = 24);
    // The pixels of a live bitmap of this desktop.
    std::optional<RgbImage> BitmapPixels(const Bitmap& bitmap) const;
    const DibBlock* FindBitmapBlock(const Bitmap& bitmap) const;
    // The workstation locked (or a secure desktop shown): no foreground window, the program's
    // SendInput and SetForegroundWindow refused (each refused request of the latter counted),
    // screen captures failing; all as before once unlocked.
    void SetLocked(bool locked) { locked_ = locked; }
    std::size_t ForegroundRequestsRefused() const { return foregroundRefused_; }
    // Makes every following CaptureScreen report failure (the bitmap is still handed out).
    void SetCaptureFails(bool fails) { captureFails_ = fails; }

    // ---- the user at the mouse and keyboard ----
    void SetMouseButtonsSwapped(bool swapped) { buttonsSwapped_ = swapped; }
    void UserMovePointer(Point screen);
    void UserPressButton(MouseButton physical);
    void UserReleaseButton(MouseButton physical);
    void UserKey(int virtualKey, bool down);
    // Every delivered input event, oldest first.
    const std::vector<InputEvent>& InputLog() const { return inputLog_; }
    void ClearInputLog() { inputLog_.clear(); }

    // ---- the program (simulation side) ----
    // What ModuleFileName answers; C:\Zentrel\Zentrel.exe at start.
    void SetModuleFileName(std::string path) { moduleFileName_ = std::move(path); }
    // Every path handed to PlayWaveFile, oldest first.
    const std::vector<std::string>& PlayedSounds() const { return playedSounds_; }

    // ---- time and messages (simulation side) ----
    VirtualClock& Clock() { return clock_; }
    // Moves virtual time forward, running scheduled calls as their time comes.
    void AdvanceClock(std::uint32_t milliseconds) { clock_.Advance(milliseconds); }
    // A message waiting for the UI thread: PumpMessages runs it.
    void PostTask(std::function<void()> task);
    std::size_t PendingTasks() const { return tasks_.size(); }
    // A call for when the tick reaches `tick`: run by AdvanceClock as time passes it, and by
    // PumpMessages once it is due (as WM_TIMER is dispatched). Sleep only moves time.
    VirtualClock::CallId CallAt(std::uint32_t tick, std::function<void()> call) {
        return clock_.CallAt(tick, std::move(call));
    }
    VirtualClock::CallId CallAfter(std::uint32_t milliseconds, std::function<void()> call) {
        return clock_.CallAfter(milliseconds, std::move(call));
    }
    bool CancelCall(VirtualClock::CallId id) { return clock_.Cancel(id); }
    // What a running window timer looks like from outside.
    struct TimerInfo {
        WindowHandle owner = kNoWindow;
        std::uint32_t id = 0;
        std::uint32_t period = 0;    // milliseconds, after the 10 ms floor
        std::uint32_t nextTick = 0;  // the tick of its next expiry
    };
    // Every running window timer, ordered by owner, then id.
    std::vector<TimerInfo> ActiveTimers() const;
    // PumpMessages runs every posted task in order (tasks posted meanwhile too, so a task that
    // always posts itself again never lets it return, as on Windows), then the scheduled calls
    // that are due. Times PumpMessages was called:
    std::uint64_t PumpCount() const { return pumpCount_; }

    // ---- System ----
    std::vector<WindowHandle> TopLevelWindows() override;
    std::vector<WindowHandle> Descendants(WindowHandle parent) override;
    bool IsWindow(WindowHandle window) override;
    bool IsWindowVisible(WindowHandle window) override;
    bool IsMinimized(WindowHandle window) override;
    std::string WindowTitle(WindowHandle window, std::size_t bufferSize) override;
    std::string ClassName(WindowHandle window, std::size_t bufferSize) override;
    std::optional<WindowRect> WindowRectOf(WindowHandle window) override;
    std::optional<WindowRect> ClientRectOf(WindowHandle window) override;
    WindowHandle Parent(WindowHandle window) override;
    WindowHandle DesktopWindow() override { return desktop_; }
    WindowHandle ForegroundWindow() override { return locked_ ? kNoWindow : foreground_; }
    bool SetForegroundWindow(WindowHandle window) override;
    bool InputDesktopIsTheUsers() override { return !locked_; }
    WindowHandle WindowFromPoint(Point screen) override;
    WindowHandle FindNamedWindow(const std::string& className, const std::string& title) override;
    bool MoveWindow(WindowHandle window, const WindowRect& outer) override;
    // Keeps the top-left corner (screen or parent coordinates, as for SetWindowRect) and
    // changes the outer size like SetWindowRect, so the window is repainted at its new size;
    // a negative size counts as 0.
    bool SetWindowSize(WindowHandle window, std::int32_t width, std::int32_t height) override;
    bool IsClickThrough(WindowHandle window) override;

    // A 32-bit bitmap of the area as ComposeArea shows it, but without click-through windows;
    // parts off every monitor are black. `copied` is false when the area lies wholly outside
    // the virtual screen or SetCaptureFails is on; a non-positive size gives a null bitmap.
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

    // An absolute move maps 0..65535 (values beyond count as the range's ends) onto the primary
    // monitor as pixel = dx * width / 65536 (rounded down), or with kVirtualDesk onto the
    // virtual screen as pixel = left + dx * width / 65536; a relative move adds dx, dy without
    // acceleration. Either way the pointer is then kept on the monitors (the nearest point of
    // the nearest one). The left/right flags move the physical left/right button; with swapped
    // buttons the window sees the other one. Always accepts the one event.
    unsigned SendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) override;
    unsigned SendKeyInputs(std::span<const KeyStroke> keys) override;
    Point CursorPos() override { return cursor_; }
    // Kept on the monitors; delivers a move event like a real pointer move.
    bool SetCursorPos(Point screen) override;
    // The mouse button codes report the physical buttons, as GetAsyncKeyState does.
    bool IsKeyDownAsync(int virtualKey) override;
    bool MouseButtonsSwapped() override { return buttonsSwapped_; }
    std::int32_t ScreenWidth() override { return screenWidth_; }
    std::int32_t ScreenHeight() override { return screenHeight_; }
    WindowRect VirtualScreen() override { return virtualScreen_; }

    std::uint32_t TickCount() override { return clock_.Tick(); }
    void Sleep(std::uint32_t milliseconds) override { clock_.Sleep(milliseconds); }
    void PumpMessages() override;

    // Timers run over the clock's scheduled calls: an expiry at each multiple of the period
    // after arming marks the timer ready and delivers its tick unless the handler is running;
    // expiries missed while a handler held the thread fold into one tick.
    bool SetTimer(WindowHandle owner, std::uint32_t id, std::uint32_t milliseconds,
                  std::function<void()> tick) override;
    bool KillTimer(WindowHandle owner, std::uint32_t id) override;

    std::string ModuleFileName() override { return moduleFileName_; }

    bool PlayWaveFile(const std::string& path) override {
        playedSounds_.push_back(path);
        return true;
    }

private:
    struct Window {
        WindowSpec windowSpec;
        WindowHandle parent = kNoWindow;     // child windows only
        std::vector<WindowHandle> children;  // creation order = z-order, topmost first
        PixelPlane pixels;
        // The paint before the last one: the next paint is drawn on it while `pixels` stays
        // in place for whatever the painter asks of the desktop.
        PixelPlane previousPaint;
        bool dirty = true;
    };

    Window* Find(WindowHandle window);
    const Window* Find(WindowHandle window) const;
    WindowHandle TopLevelOf(WindowHandle window) const;
    Point ScreenOrigin(WindowHandle window) const;
    void PlaceOnTop(WindowHandle window);
    void PickNewForeground();
    void Repaint(WindowHandle window, Window& state);
    void ComposeWindow(WindowHandle window, Point origin, const WindowRect& clip, PixelPlane& area,
                       Point areaOrigin);
    // Composes the area into `area` (empty for a size ComposeArea refuses).
    void Compose(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                 bool withClickThrough, PixelPlane& area);
    void BlackenOffMonitors(PixelPlane& area, Point areaOrigin, const WindowRect& clip) const;
    // A zero-filled block like MakeDibBlock's, in the storage of a deleted bitmap when one is
    // big enough.
    std::optional<DibBlock> MakeBlock(std::int32_t width, std::int32_t height,
                                      std::uint16_t bitsPerPixel, std::uint32_t paletteSize);
    Point OnMonitors(std::int64_t x, std::int64_t y) const;
    WindowHandle DeepestVisibleChildAt(WindowHandle window, Point screen) const;
    void AppendDescendants(WindowHandle window, std::vector<WindowHandle>& out) const;
    Bitmap Adopt(DibBlock block);
    void MovePointer(Point screen, InputSource source);
    void PressButton(MouseButton physical, bool down, InputSource source);
    void Key(int virtualKey, bool down, InputSource source);
    void Deliver(InputEvent event, WindowHandle target);
    // Whether the program's button or key input for `target` is dropped on the way.
    bool DropsProgramInput(InputSource source, WindowHandle target) const;
    // Numbers the events of one SendInput call while it lives.
    class InputCallScope {
    public:
        explicit InputCallScope(SimDesktop& desktop) : desktop_(desktop) {
            desktop_.inputCall_ = ++desktop_.inputCalls_;
        }
        InputCallScope(const InputCallScope&) = delete;
        InputCallScope& operator=(const InputCallScope&) = delete;
        ~InputCallScope() { desktop_.inputCall_ = 0; }

    private:
        SimDesktop& desktop_;
    };

    using TimerKey = std::pair<WindowHandle, std::uint32_t>;  // owner, id
    struct Timer {
        std::uint32_t period = 0;
        std::shared_ptr<std::function<void()>> tick;  // shared: a handler may replace it
        std::uint64_t due = 0;                        // the clock's elapsed ms of the next expiry
        VirtualClock::CallId expiry = 0;
        bool ready = false;  // expired, tick not yet delivered (WM_TIMER waiting)
        bool redeliveryScheduled = false;
    };
    void ExpireTimer(const TimerKey& key);
    void DeliverTimerTick(const TimerKey& key);
    void KillTimersOf(WindowHandle window);

    std::int32_t screenWidth_;
    std::int32_t screenHeight_;
    Colour background_;
    std::vector<Monitor> monitors_;  // the primary first
    WindowRect virtualScreen_;       // around every monitor

    WindowHandle nextHandle_ = 0x10010;
    WindowHandle desktop_ = kNoWindow;
    std::map<WindowHandle, Window> windows_;
    std::vector<WindowHandle> zOrder_;  // top-level windows, topmost first
    WindowHandle foreground_ = kNoWindow;
    WindowHandle focus_ = kNoWindow;

    std::uintptr_t nextBitmap_ = 0x0B000010;
    std::map<std::uintptr_t, DibBlock> bitmaps_;
    std::size_t badDeletes_ = 0;
    // The area the last capture composed, kept for the next: captures come many times a second,
    // and a fresh large allocation each time costs more than composing the area.
    PixelPlane captureArea_;
    // The storage of recently deleted bitmaps, for the next blocks, for the same reason.
    std::vector<std::vector<std::uint8_t>> freedBits_;
    ResourceLoader resourceLoader_;
    std::map<int, RgbImage> registeredResources_;
    bool captureFails_ = false;
    bool locked_ = false;
    std::size_t foregroundRefused_ = 0;

    Point cursor_;
    bool buttonsSwapped_ = false;
    bool physicalDown_[3] = {false, false, false};
    std::map<int, bool> keysDown_;
    std::vector<InputEvent> inputLog_;
    std::uint32_t inputCalls_ = 0;  // SendInput calls so far
    std::uint32_t inputCall_ = 0;   // the one running, 0 when none

    std::string moduleFileName_ = "C:\\Zentrel\\Zentrel.exe";
    std::vector<std::string> playedSounds_;

    VirtualClock clock_;
    std::deque<std::function<void()>> tasks_;
    std::uint64_t pumpCount_ = 0;
    std::map<TimerKey, Timer> timers_;
    // Timers whose handler is on the stack; kept apart from timers_ so that killing and arming
    // the id again inside its handler does not open it to a nested tick.
    std::set<TimerKey> tickingTimers_;
};

}  // namespace platform::sim
