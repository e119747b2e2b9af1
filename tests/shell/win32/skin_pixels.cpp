/*
 * Turns bitmap resources and window shots into RGB images and compares them pixel by pixel for the
 * skin checks. ResourcePixels loads a resource bitmap and copies it through GetDIBits as top-down
 * 32-bit rows into an RgbImage. Mismatches compares a rectangle of a shot with a reference read
 * from another origin and names the first difference. Compare sums up how two same-window shots
 * differ. Show and ShowColour format rectangles and colours for failure messages.
 */
#include "tests/shell/win32/skin_pixels.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "shell/win32/gdi_objects.h"
#include "tests/win32/screen_pixels.h"

namespace skin_check {

using platform::RgbImage;

RgbImage ResourcePixels(int id) {
    const shell::win32::OwnedBitmap bitmap = shell::win32::LoadResourceBitmap(id);
    const SIZE size = shell::win32::BitmapSize(bitmap.Get());
    // A zero or negative size from a failed load yields an empty image, not a zero-byte GetDIBits
    // call.
    if (size.cx <= 0 || size.cy <= 0) return {};
    // GetDIBits needs a device context for the conversion even though the bitmap is not selected
    // into it.
    const shell::win32::WindowDc screen(nullptr, shell::win32::WindowDc::Area::kClient);
    BITMAPINFO info = screen_pixels::TopDown32(size.cx, size.cy);
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(size.cx) * size.cy * 4);
    // Fewer copied rows than the height means a partial read, so nothing is returned rather than
    // half an image.
    if (::GetDIBits(screen.Get(), bitmap.Get(), 0, static_cast<UINT>(size.cy), bits.data(), &info,
                    DIB_RGB_COLORS) != size.cy) {
        return {};
    }
    return screen_pixels::FromTopDown32(bits.data(), size.cx, size.cy);
}

bool Inside(const RECT& r, int x, int y) {
    // Half-open like GDI rectangles: right and bottom are outside, so (0,0,10,10) holds x 0 to 9.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

std::string Show(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

std::string ShowColour(platform::Colour c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", platform::RedOf(c), platform::GreenOf(c),
                  platform::BlueOf(c));
    return text;
}

int Mismatches(const RgbImage& shot, const RECT& area, const RgbImage& reference, POINT from,
               std::string* first) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const platform::Colour seen = shot.At(x, y);
            const platform::Colour expected =
                reference.At(x - area.left + from.x, y - area.top + from.y);
            if (seen == expected) continue;
            // The post-increment makes only the first mismatch fill `first`, while every mismatch
            // is still counted.
            if (count++ == 0 && first != nullptr) {
                *first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                         ShowColour(seen) + " instead of " + ShowColour(expected);
            }
        }
    }
    return count;
}

Change Compare(const RgbImage& before, const RgbImage& after, const RECT& area) {
    Change change;
    // Bounds start inverted so the first changed pixel sets all four sides; with no change, right
    // stays below left.
    change.bounds = RECT{after.Width(), after.Height(), 0, 0};
    // Loops over `after`'s size and reads `before` at the same points, so `before` must be at
    // least as large.
    for (int y = 0; y < after.Height(); ++y) {
        for (int x = 0; x < after.Width(); ++x) {
            const platform::Colour a = before.At(x, y);
            const platform::Colour b = after.At(x, y);
            if (a == b) continue;
            ++change.count;
            if (!Inside(area, x, y)) ++change.outside;
            if (b == platform::Rgb(255, 255, 255)) ++change.white;
            // Darker if any single channel dropped, even when another rose.
            if (platform::RedOf(b) < platform::RedOf(a) ||
                platform::GreenOf(b) < platform::GreenOf(a) ||
                platform::BlueOf(b) < platform::BlueOf(a)) {
                ++change.darker;
            }
            change.bounds.left = std::min<LONG>(change.bounds.left, x);
            change.bounds.top = std::min<LONG>(change.bounds.top, y);
            // Right and bottom are exclusive: a single change at (5, 7) gives bounds (5, 7, 6, 8).
            change.bounds.right = std::max<LONG>(change.bounds.right, x + 1);
            change.bounds.bottom = std::max<LONG>(change.bounds.bottom, y + 1);
        }
    }
    return change;
}

}  // namespace skin_check
