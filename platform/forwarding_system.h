#pragma once
// ForwardingSystem: a platform::System that passes every call on to another one. Tests and
// benches that watch, time or change a few calls derive from it and override only those, so
// that a call added to the seam is forwarded everywhere at once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/system.h"

namespace platform {

class ForwardingSystem : public System {
public:
    explicit ForwardingSystem(System& inner) : inner_(inner) {}

    std::vector<WindowHandle> TopLevelWindows() override { return inner_.TopLevelWindows(); }
    std::vector<WindowHandle> Descendants(WindowHandle parent) override {
        return inner_.Descendants(parent);
    }
    bool IsWindow(WindowHandle window) override { return inner_.IsWindow(window); }
    bool IsWindowVisible(WindowHandle window) override { return inner_.IsWindowVisible(window); }
    bool IsMinimized(WindowHandle window) override { return inner_.IsMinimized(window); }
    bool IsCloaked(WindowHandle window) override { return inner_.IsCloaked(window); }
    std::string WindowTitle(WindowHandle window, std::size_t bufferSize) override {
        return inner_.WindowTitle(window, bufferSize);
    }
    std::string ClassName(WindowHandle window, std::size_t bufferSize) override {
        return inner_.ClassName(window, bufferSize);
    }
    std::optional<WindowRect> WindowRectOf(WindowHandle window) override {
        return inner_.WindowRectOf(window);
    }
    std::optional<WindowRect> ClientRectOf(WindowHandle window) override {
        return inner_.ClientRectOf(window);
    }
    WindowHandle Parent(WindowHandle window) override { return inner_.Parent(window); }
    WindowHandle DesktopWindow() override { return inner_.DesktopWindow(); }
    WindowHandle ForegroundWindow() override { return inner_.ForegroundWindow(); }
    bool InputDesktopIsTheUsers() override { return inner_.InputDesktopIsTheUsers(); }
    bool SetForegroundWindow(WindowHandle window) override {
        return inner_.SetForegroundWindow(window);
    }
    WindowHandle WindowFromPoint(Point screen) override { return inner_.WindowFromPoint(screen); }
    WindowHandle FindNamedWindow(const std::string& className, const std::string& title) override {
        return inner_.FindNamedWindow(className, title);
    }
    bool MoveWindow(WindowHandle window, const WindowRect& outer) override {
        return inner_.MoveWindow(window, outer);
    }
    bool SetWindowSize(WindowHandle window, std::int32_t width, std::int32_t height) override {
        return inner_.SetWindowSize(window, width, height);
    }
    bool IsClickThrough(WindowHandle window) override { return inner_.IsClickThrough(window); }
    Bitmap CaptureScreen(std::int32_t left, std::int32_t top, std::int32_t width,
                         std::int32_t height, bool& copied) override {
        return inner_.CaptureScreen(left, top, width, height, copied);
    }
    Bitmap CopyBitmapArea(const Bitmap& source, std::int32_t left, std::int32_t top,
                          std::int32_t width, std::int32_t height) override {
        return inner_.CopyBitmapArea(source, left, top, width, height);
    }
    std::optional<BitmapInfo> DescribeBitmap(const Bitmap& bitmap) override {
        return inner_.DescribeBitmap(bitmap);
    }
    bool ReadBitmapBits(const Bitmap& bitmap, const DibHeader& header, RgbQuad* palette,
                        std::uint8_t* bits) override {
        return inner_.ReadBitmapBits(bitmap, header, palette, bits);
    }
    Bitmap CreateDibBitmap(const DibHeader& header, const RgbQuad* palette,
                           const std::uint8_t* bits) override {
        return inner_.CreateDibBitmap(header, palette, bits);
    }
    Bitmap LoadBitmapResource(int id) override { return inner_.LoadBitmapResource(id); }
    void DeleteBitmap(std::uintptr_t handle) override { inner_.DeleteBitmap(handle); }
    unsigned SendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) override {
        return inner_.SendMouseInput(dx, dy, flags);
    }
    unsigned SendKeyInputs(std::span<const KeyStroke> keys) override {
        return inner_.SendKeyInputs(keys);
    }
    Point CursorPos() override { return inner_.CursorPos(); }
    bool SetCursorPos(Point screen) override { return inner_.SetCursorPos(screen); }
    bool IsKeyDownAsync(int virtualKey) override { return inner_.IsKeyDownAsync(virtualKey); }
    bool MouseButtonsSwapped() override { return inner_.MouseButtonsSwapped(); }
    std::int32_t ScreenWidth() override { return inner_.ScreenWidth(); }
    std::int32_t ScreenHeight() override { return inner_.ScreenHeight(); }
    WindowRect VirtualScreen() override { return inner_.VirtualScreen(); }
    std::uint32_t TickCount() override { return inner_.TickCount(); }
    void Sleep(std::uint32_t milliseconds) override { inner_.Sleep(milliseconds); }
    void PumpMessages() override { inner_.PumpMessages(); }
    bool SetTimer(WindowHandle owner, std::uint32_t id, std::uint32_t milliseconds,
                  std::function<void()> tick) override {
        return inner_.SetTimer(owner, id, milliseconds, std::move(tick));
    }
    bool KillTimer(WindowHandle owner, std::uint32_t id) override {
        return inner_.KillTimer(owner, id);
    }
    std::string ModuleFileName() override { return inner_.ModuleFileName(); }
    bool PlayWaveFile(const std::string& path) override { return inner_.PlayWaveFile(path); }

protected:
    System& Inner() { return inner_; }

private:
    System& inner_;
};

}  // namespace platform
