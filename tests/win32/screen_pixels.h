#pragma once
// What the screen shows, for the Windows checks: an area of the screen or a window's client
// area copied in one BitBlt (a picture of one moment) into a top-down 32-bit DIB section and
// returned as pixels; and the pixels of a bitmap read with GetDIBits.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/rgb_image.h"
#include "platform/win32/dc_guards.h"

namespace screen_pixels {

inline BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

inline platform::RgbImage FromTopDown32(const void* bits, int width, int height) {
    platform::RgbImage picture(width, height);
    const auto* pixels = static_cast<const std::uint8_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
            picture.Set(x, y, platform::Rgb(p[2], p[1], p[0]));
        }
    }
    return picture;
}

// The screen's area of `width` x `height` pixels at (left, top), screen coordinates; parts off
// the screen are black (a copy that reaches past the screen's edge fails as a whole under
// Wine, so only the part on the screen is copied). Empty for an empty area.
inline platform::RgbImage CaptureScreenArea(int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    platform::RgbImage picture(width, height);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    const int x0 = left < 0 ? 0 : left;
    const int y0 = top < 0 ? 0 : top;
    const int x1 = left + width > screenWidth ? screenWidth : left + width;
    const int y1 = top + height > screenHeight ? screenHeight : top + height;
    if (x1 <= x0 || y1 <= y0) return picture;
    const int w = x1 - x0;
    const int h = y1 - y0;
    const platform::win32::WindowDc screen(nullptr, platform::win32::WindowDc::Area::kClient);
    const platform::win32::MemoryDc memory(screen.Get());
    BITMAPINFO info = TopDown32(w, h);
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib == nullptr || bits == nullptr) {
        if (dib != nullptr) ::DeleteObject(dib);
        return {};
    }
    {
        const platform::win32::Selection selected(memory.Get(), dib);
        ::BitBlt(memory.Get(), 0, 0, w, h, screen.Get(), x0, y0, SRCCOPY);
        // The DIB's memory is read directly: GDI must have finished writing it.
        ::GdiFlush();
    }
    const platform::RgbImage part = FromTopDown32(bits, w, h);
    ::DeleteObject(dib);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) picture.Set(x0 - left + x, y0 - top + y, part.At(x, y));
    }
    return picture;
}

inline platform::RgbImage CaptureWholeScreen() {
    return CaptureScreenArea(0, 0, ::GetSystemMetrics(SM_CXSCREEN),
                             ::GetSystemMetrics(SM_CYSCREEN));
}

// What the screen shows of `window`'s client area.
inline platform::RgbImage CaptureClient(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    return CaptureScreenArea(origin.x, origin.y, client.right, client.bottom);
}

}  // namespace screen_pixels
