/*
 * Reads pixels out of a bitmap or a piece of the screen as COLORREF values. CaptureScreen copies
 * the screen area into a 32-bit DIB section and hands it to ReadPixels, which unpacks each
 * 0x00RRGGBB value. Describe formats one colour for failure messages.
 */
#include "tests/shell/win32/display_pixels.h"

#include <cstdint>
#include <cstdio>

#include "shell/win32/gdi_objects.h"
#include "tests/win32/screen_pixels.h"

namespace display_check {

using screen_pixels::TopDown32;
using shell::win32::MemoryDc;
using shell::win32::OwnedBitmap;
using shell::win32::Selection;
using shell::win32::WindowDc;

Pixels ReadPixels(HBITMAP bitmap) {
    Pixels pixels;
    const SIZE size = shell::win32::BitmapSize(bitmap);
    // A size of zero or less yields empty Pixels.
    if (size.cx <= 0 || size.cy <= 0) return pixels;
    BITMAPINFO info = TopDown32(size.cx, size.cy);
    std::vector<std::uint32_t> bgrx(static_cast<std::size_t>(size.cx) *
                                    static_cast<std::size_t>(size.cy));
    const WindowDc screen(nullptr, WindowDc::Area::kClient);
    // Getting fewer rows than the height counts as failure. Width and height then stay zero, so
    // Contains rejects every point.
    if (::GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(size.cy), bgrx.data(), &info,
                    DIB_RGB_COLORS) != size.cy) {
        return pixels;
    }
    pixels.width = size.cx;
    pixels.height = size.cy;
    for (const std::uint32_t v : bgrx) {
        // GetDIBits gives blue in the low byte, and RGB rebuilds the byte order COLORREF uses.
        pixels.colours.push_back(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
    }
    return pixels;
}

Pixels CaptureScreen(int left, int top, int width, int height) {
    const WindowDc screen(nullptr, WindowDc::Area::kClient);
    BITMAPINFO info = TopDown32(width, height);
    void* bits = nullptr;
    const OwnedBitmap capture(
        ::CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!capture) return {};
    {
        // The inner block ends the selection before ReadPixels runs, since GetDIBits needs the
        // bitmap out of any DC.
        const MemoryDc memory(screen.Get());
        const Selection selected(memory.Get(), capture.Get());
        ::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), left, top, SRCCOPY);
    }
    return ReadPixels(capture.Get());
}

std::string Describe(COLORREF c) {
    char text[32];
    std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

}  // namespace display_check
