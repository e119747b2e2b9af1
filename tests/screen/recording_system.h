#pragma once
// RecordingSystem: a platform::System for tests that passes every call on to a simulated
// desktop and keeps a record of the raw mouse events and sleeps the code under test asked
// for, which the desktop itself only shows after mapping them, and counts the bitmap calls
// (what a reading pass costs on a real backend) and the windows whose title and class were
// asked for. The test owns both.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/forwarding_system.h"
#include "platform/sim/sim_desktop.h"

struct SentMouseEvent {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::uint32_t flags = 0;
    friend bool operator==(const SentMouseEvent&, const SentMouseEvent&) = default;
};

class RecordingSystem final : public platform::ForwardingSystem {
public:
    explicit RecordingSystem(platform::sim::SimDesktop& desktop) : ForwardingSystem(desktop) {}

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
    // How often each window's title (GetWindowTextA) and class (GetClassNameA) was asked for.
    std::map<platform::WindowHandle, int> titlesAsked;
    std::map<platform::WindowHandle, int> classesAsked;
    // The next this many pixel transfers (ReadBitmapBits) fail, as GetDIBits can.
    int failingTransfers = 0;

    platform::Bitmap CaptureScreen(std::int32_t left, std::int32_t top, std::int32_t width,
                                   std::int32_t height, bool& copied) override {
        ++calls.screenCopies;
        return Inner().CaptureScreen(left, top, width, height, copied);
    }
    platform::Bitmap CopyBitmapArea(const platform::Bitmap& source, std::int32_t left,
                                    std::int32_t top, std::int32_t width,
                                    std::int32_t height) override {
        ++calls.bitmapCopies;
        return Inner().CopyBitmapArea(source, left, top, width, height);
    }
    bool ReadBitmapBits(const platform::Bitmap& bitmap, const platform::DibHeader& header,
                        platform::RgbQuad* palette, std::uint8_t* bits) override {
        ++calls.transfers;
        if (failingTransfers > 0) {
            --failingTransfers;
            return false;
        }
        return Inner().ReadBitmapBits(bitmap, header, palette, bits);
    }
    platform::Bitmap CreateDibBitmap(const platform::DibHeader& header,
                                     const platform::RgbQuad* palette,
                                     const std::uint8_t* bits) override {
        ++calls.dibSections;
        return Inner().CreateDibBitmap(header, palette, bits);
    }
    platform::Bitmap LoadBitmapResource(int id) override {
        ++calls.resourceLoads;
        return Inner().LoadBitmapResource(id);
    }
    unsigned SendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) override {
        sent.push_back({dx, dy, flags});
        return Inner().SendMouseInput(dx, dy, flags);
    }
    std::string WindowTitle(platform::WindowHandle window, std::size_t buffer) override {
        ++titlesAsked[window];
        return Inner().WindowTitle(window, buffer);
    }
    std::string ClassName(platform::WindowHandle window, std::size_t buffer) override {
        ++classesAsked[window];
        return Inner().ClassName(window, buffer);
    }
    void Sleep(std::uint32_t milliseconds) override {
        sleeps.push_back(milliseconds);
        Inner().Sleep(milliseconds);
    }
};
