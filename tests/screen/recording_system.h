#pragma once
// RecordingSystem: a platform::System for tests that passes every call on to a simulated
// desktop and keeps a record of the raw mouse events and sleeps the code under test asked
// for, which the desktop itself only shows after mapping them, and counts the bitmap calls
// (what a reading pass costs on a real backend). The test owns both.

#include <cstdint>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "platform/system.h"

struct SentMouseEvent {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::uint32_t flags = 0;
    friend bool operator==(const SentMouseEvent&, const SentMouseEvent&) = default;
};

class RecordingSystem final : public platform::System {
public:
    explicit RecordingSystem(platform::sim::SimDesktop& desktop) : desktop_(desktop) {}

    std::vector<SentMouseEvent> sent;
    std::vector<std::uint32_t> sleeps;

    // Calls of the bitmap operations, by Win32 call.
    struct BitmapCalls {
        int screenCopies = 0;   // CaptureScreen: GetWindowDC + CreateCompatibleBitmap + BitBlt
        int bitmapCopies = 0;   // CopyBitmapArea: CreateCompatibleBitmap + BitBlt
        int transfers = 0;      // ReadBitmapBits: GetDIBits
        int dibSections = 0;    // CreateDibBitmap: CreateDIBSection
        int resourceLoads = 0;  // LoadBitmapResource: LoadBitmapA
        int Total() const {
            return screenCopies + bitmapCopies + transfers + dibSections + resourceLoads;
        }
    };
    BitmapCalls calls;
    // The next this many pixel transfers (ReadBitmapBits) fail, as GetDIBits can.
    int failingTransfers = 0;

    std::vector<platform::WindowHandle> TopLevelWindows() override {
        return desktop_.TopLevelWindows();
    }
    std::vector<platform::WindowHandle> Descendants(platform::WindowHandle parent) override {
        return desktop_.Descendants(parent);
    }
    bool IsWindow(platform::WindowHandle window) override { return desktop_.IsWindow(window); }
    bool IsWindowVisible(platform::WindowHandle window) override {
        return desktop_.IsWindowVisible(window);
    }
    bool IsMinimized(platform::WindowHandle window) override {
        return desktop_.IsMinimized(window);
    }
    std::string WindowTitle(platform::WindowHandle window, std::size_t bufferSize) override {
        return desktop_.WindowTitle(window, bufferSize);
    }
    std::string ClassName(platform::WindowHandle window, std::size_t bufferSize) override {
        return desktop_.ClassName(window, bufferSize);
    }
    std::optional<platform::WindowRect> WindowRectOf(platform::WindowHandle window) override {
        return desktop_.WindowRectOf(window);
    }
    std::optional<platform::WindowRect> ClientRectOf(platform::WindowHandle window) override {
        return desktop_.ClientRectOf(window);
    }
    platform::WindowHandle Parent(platform::WindowHandle window) override {
        return desktop_.Parent(window);
    }
    platform::WindowHandle DesktopWindow() override { return desktop_.DesktopWindow(); }
    platform::WindowHandle ForegroundWindow() override { return desktop_.ForegroundWindow(); }
    bool SetForegroundWindow(platform::WindowHandle window) override {
        return desktop_.SetForegroundWindow(window);
    }
    platform::WindowHandle WindowFromPoint(platform::Point screen) override {
        return desktop_.WindowFromPoint(screen);
    }
    platform::WindowHandle FindNamedWindow(const std::string& className,
                                           const std::string& title) override {
        return desktop_.FindNamedWindow(className, title);
    }
    bool MoveWindow(platform::WindowHandle window, const platform::WindowRect& outer) override {
        return desktop_.MoveWindow(window, outer);
    }
    bool SetWindowSize(platform::WindowHandle window, std::int32_t width,
                       std::int32_t height) override {
        return desktop_.SetWindowSize(window, width, height);
    }
    platform::Bitmap CaptureScreen(std::int32_t left, std::int32_t top, std::int32_t width,
                                   std::int32_t height, bool& copied) override {
        ++calls.screenCopies;
        return desktop_.CaptureScreen(left, top, width, height, copied);
    }
    platform::Bitmap CopyBitmapArea(const platform::Bitmap& source, std::int32_t left,
                                    std::int32_t top, std::int32_t width,
                                    std::int32_t height) override {
        ++calls.bitmapCopies;
        return desktop_.CopyBitmapArea(source, left, top, width, height);
    }
    std::optional<platform::BitmapInfo> DescribeBitmap(const platform::Bitmap& bitmap) override {
        return desktop_.DescribeBitmap(bitmap);
    }
    bool ReadBitmapBits(const platform::Bitmap& bitmap, const platform::DibHeader& header,
                        platform::RgbQuad* palette, std::uint8_t* bits) override {
        ++calls.transfers;
        if (failingTransfers > 0) {
            --failingTransfers;
            return false;
        }
        return desktop_.ReadBitmapBits(bitmap, header, palette, bits);
    }
    platform::Bitmap CreateDibBitmap(const platform::DibHeader& header,
                                     const platform::RgbQuad* palette,
                                     const std::uint8_t* bits) override {
        ++calls.dibSections;
        return desktop_.CreateDibBitmap(header, palette, bits);
    }
    platform::Bitmap LoadBitmapResource(int id) override {
        ++calls.resourceLoads;
        return desktop_.LoadBitmapResource(id);
    }
    void DeleteBitmap(std::uintptr_t handle) override { desktop_.DeleteBitmap(handle); }

    unsigned SendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) override {
        sent.push_back({dx, dy, flags});
        return desktop_.SendMouseInput(dx, dy, flags);
    }
    unsigned SendKeyInput(int virtualKey, bool down) override {
        return desktop_.SendKeyInput(virtualKey, down);
    }
    platform::Point CursorPos() override { return desktop_.CursorPos(); }
    bool SetCursorPos(platform::Point screen) override { return desktop_.SetCursorPos(screen); }
    bool IsKeyDownAsync(int virtualKey) override { return desktop_.IsKeyDownAsync(virtualKey); }
    bool MouseButtonsSwapped() override { return desktop_.MouseButtonsSwapped(); }
    std::int32_t ScreenWidth() override { return desktop_.ScreenWidth(); }
    std::int32_t ScreenHeight() override { return desktop_.ScreenHeight(); }

    std::uint32_t TickCount() override { return desktop_.TickCount(); }
    void Sleep(std::uint32_t milliseconds) override {
        sleeps.push_back(milliseconds);
        desktop_.Sleep(milliseconds);
    }
    void PumpMessages() override { desktop_.PumpMessages(); }
    bool SetTimer(platform::WindowHandle owner, std::uint32_t id, std::uint32_t milliseconds,
                  std::function<void()> tick) override {
        return desktop_.SetTimer(owner, id, milliseconds, std::move(tick));
    }
    bool KillTimer(platform::WindowHandle owner, std::uint32_t id) override {
        return desktop_.KillTimer(owner, id);
    }
    std::string ModuleFileName() override { return desktop_.ModuleFileName(); }
    bool PlayWaveFile(const std::string& path) override { return desktop_.PlayWaveFile(path); }

private:
    platform::sim::SimDesktop& desktop_;
};
