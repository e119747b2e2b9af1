// The transparent pictures the display draws with, on memory DCs: the mask of white pixels of a
// screen-format bitmap and of a DIB section, the marker images loaded, and null or unreadable
// bitmaps that draw nothing.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controller/board_display.h"
#include "shell/win32/gdi_objects.h"
#include "shell/win32/trans_bmp.h"
#include "tests/shell/win32/display_checks.h"
#include "tests/shell/win32/display_pictures.h"
#include "tests/shell/win32/display_pixels.h"
#include "tests/win32/check.h"

namespace display_check {

using shell::win32::CTransBmp;
using shell::win32::MemoryDc;
using shell::win32::OwnedBitmap;
using shell::win32::Selection;
using shell::win32::WindowDc;

void CheckMask() {
    check::Section section("mask");
    // White, the three almost-whites, black and a colour, in a row, over three rows.
    const COLORREF row[] = {kWhite,
                            RGB(254, 255, 255),
                            RGB(255, 254, 255),
                            RGB(255, 255, 254),
                            RGB(0, 0, 0),
                            RGB(40, 90, 160),
                            kWhite};
    constexpr int kWidth = 7;
    constexpr int kHeight = 3;
    for (const bool dibSection : {false, true}) {
        check::Section kind(dibSection ? "DIB section" : "screen-format bitmap");
        // Row y shifts the pattern by y, so that every row differs.
        const auto colourAt = [&](int x, int y) { return row[(x + y) % kWidth]; };
        CTransBmp picture;
        picture.Attach(MakePicture(kWidth, kHeight, dibSection, colourAt));
        CHECK(static_cast<bool>(picture));
        const SIZE size = picture.GetSize();
        CHECK_EQ(size.cx, kWidth);
        CHECK_EQ(size.cy, kHeight);

        const OwnedBitmap mask = picture.CreateMask();
        BITMAP maskInfo{};
        CHECK(mask && ::GetObjectW(mask.Get(), sizeof maskInfo, &maskInfo) != 0);
        CHECK_EQ(maskInfo.bmWidth, kWidth);
        CHECK_EQ(maskInfo.bmHeight, kHeight);
        CHECK_EQ(maskInfo.bmBitsPixel, 1);

        // The mask's own bits, one bit a pixel, most significant first, rows top-down.
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD palette[2];
        } info{};
        info.header.biSize = sizeof info.header;
        info.header.biWidth = kWidth;
        info.header.biHeight = -kHeight;
        info.header.biPlanes = 1;
        info.header.biBitCount = 1;
        info.header.biCompression = BI_RGB;
        std::vector<std::uint8_t> bits(4 * kHeight);  // rows padded to 4 bytes
        const WindowDc screen(nullptr, WindowDc::Area::kClient);
        CHECK_EQ(::GetDIBits(screen.Get(), mask.Get(), 0, kHeight, bits.data(),
                             reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS),
                 kHeight);
        std::string wrong;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool one = (bits[static_cast<std::size_t>(4 * y + x / 8)] >> (7 - x % 8)) & 1;
                if (one != (colourAt(x, y) == kWhite)) {
                    wrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
        CHECK_EQ(wrong, std::string());
    }

    CTransBmp arrow;
    CHECK(arrow.LoadResource(controller::kMarkerImageArrow));
    CHECK_EQ(arrow.GetSize().cx, 23);
    CHECK_EQ(arrow.GetSize().cy, 23);
    CTransBmp frame;
    CHECK(frame.LoadResource(controller::kMarkerImageFrame));
    CHECK_EQ(frame.GetSize().cx, 20);
    CTransBmp missing;
    CHECK(!missing.LoadResource(9999));
    CHECK_EQ(missing.GetSize().cx, 0);
    CHECK(!missing.CreateMask());
}

// Drawing what is not a usable bitmap leaves the destination as it was.
void CheckUnusablePictures() {
    check::Section section("unusable pictures");
    const WindowDc screen(nullptr, WindowDc::Area::kClient);
    const MemoryDc target(screen.Get());
    const OwnedBitmap canvas(::CreateCompatibleBitmap(screen.Get(), 30, 30));
    const Selection canvasIn(target.Get(), canvas.Get());
    const COLORREF fill = RGB(12, 34, 56);
    const auto untouched = [&](const char* what) {
        check::Section inner(what);
        Comparison comparison;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                comparison.Expect(x, y, ::GetPixel(target.Get(), x, y), fill);
            }
        }
        CHECK_EQ(comparison.Result(), std::string());
    };
    const auto reset = [&] {
        const shell::win32::OwnedBrush brush(::CreateSolidBrush(fill));
        const RECT all{0, 0, 30, 30};
        ::FillRect(target.Get(), &all, brush.Get());
    };

    reset();
    shell::win32::DrawTransparent(target.Get(), nullptr, 2, 2);
    shell::win32::DrawTransparentStretched(target.Get(), nullptr, 2, 2, 20, 20);
    untouched("null bitmap");

    // A handle of another kind of object is no picture.
    const shell::win32::OwnedBrush brush(::CreateSolidBrush(RGB(255, 0, 0)));
    reset();
    shell::win32::DrawTransparent(target.Get(), reinterpret_cast<HBITMAP>(brush.Get()), 2, 2);
    shell::win32::DrawTransparentStretched(target.Get(), reinterpret_cast<HBITMAP>(brush.Get()), 2,
                                           2, 20, 20);
    untouched("brush handle");

    // A bitmap selected into another DC cannot be read.
    const OwnedBitmap busy = MakePicture(8, 8, false, [](int, int) { return RGB(0, 0, 0); });
    const MemoryDc elsewhere(screen.Get());
    {
        const Selection busyIn(elsewhere.Get(), busy.Get());
        reset();
        shell::win32::DrawTransparent(target.Get(), busy.Get(), 2, 2);
        shell::win32::DrawTransparentStretched(target.Get(), busy.Get(), 2, 2, 20, 20);
        untouched("bitmap selected elsewhere");
    }
    // The same bitmap once free does draw: the checks above can fail.
    shell::win32::DrawTransparent(target.Get(), busy.Get(), 2, 2);
    CHECK_EQ(::GetPixel(target.Get(), 3, 3), RGB(0, 0, 0));
}

}  // namespace display_check
