#pragma once
// The pictures the display check makes where the game reader would provide them: a button
// picture and the grid picture, each with colours that follow from their place, and the
// DisplayPictures that hands them to the display.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "screen/rect.h"
#include "shell/win32/gdi_objects.h"
#include "shell/win32/zentrel_display.h"
#include "tests/win32/screen_pixels.h"

namespace display_check {

inline constexpr COLORREF kWhite = RGB(255, 255, 255);

// A bitmap of the given kind filled from colourAt(x, y), y from the top.
template <typename ColourAt>
shell::win32::OwnedBitmap MakePicture(int width, int height, bool dibSection, ColourAt colourAt) {
    std::vector<std::uint32_t> bgrx;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colourAt(x, y);
            bgrx.push_back((std::uint32_t{GetRValue(c)} << 16) |
                           (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c));
        }
    }
    BITMAPINFO info = screen_pixels::TopDown32(width, height);
    const shell::win32::WindowDc screen(nullptr, shell::win32::WindowDc::Area::kClient);
    if (dibSection) {
        // The reader's grid picture is a 24-bit section made from captured pixels.
        BITMAPINFO info24 = info;
        info24.bmiHeader.biBitCount = 24;
        void* bits = nullptr;
        shell::win32::OwnedBitmap picture(
            ::CreateDIBSection(screen.Get(), &info24, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (picture) {
            ::SetDIBits(screen.Get(), picture.Get(), 0, static_cast<UINT>(height), bgrx.data(),
                        &info, DIB_RGB_COLORS);
        }
        return picture;
    }
    // Element pictures are copies of the screen: bitmaps in the screen's format.
    shell::win32::OwnedBitmap picture(::CreateCompatibleBitmap(screen.Get(), width, height));
    if (picture) {
        ::SetDIBits(screen.Get(), picture.Get(), 0, static_cast<UINT>(height), bgrx.data(), &info,
                    DIB_RGB_COLORS);
    }
    return picture;
}

// 40 x 24: a colour ramp crossed by white lines, with one almost-white pixel that must not be
// taken for white.
inline constexpr int kElementWidth = 40;
inline constexpr int kElementHeight = 24;
inline constexpr POINT kAlmostWhitePixel{1, 1};

COLORREF ElementColour(int x, int y);

// The grid picture: 261 x 261 in 3 x 3 blocks of 87 pixels, the middle one white.
inline constexpr int kBoardSize = 261;
inline constexpr int kBlock = 87;
inline constexpr COLORREF kBlockColours[3][3] = {
    // [row][column]
    {RGB(200, 30, 30), RGB(30, 200, 30), RGB(30, 30, 200)},
    {RGB(200, 200, 30), kWhite, RGB(30, 200, 200)},
    {RGB(200, 30, 200), RGB(90, 90, 90), RGB(150, 100, 50)},
};

COLORREF BoardColour(int x, int y);

// The game window rectangle the grid picture stands for (261 x 261, edges included).
inline constexpr screen::Rect kBoardRect{300, 200, 300 + kBoardSize - 1, 200 + kBoardSize - 1};
// Where the grid shows in the display, and how large, with kBoardRect.
inline constexpr POINT kBoardShownAt{1, 6};
inline constexpr SIZE kBoardShownSize{210, 160};

// The pictures the game reader would hand the display.
class HandMadePictures final : public shell::win32::DisplayPictures {
public:
    HBITMAP ElementPicture(std::size_t index) const override {
        const auto it = elements.find(index);
        return it == elements.end() ? nullptr : it->second.Get();
    }
    HBITMAP BoardPicture() const override { return board.Get(); }
    screen::Rect BoardRect() const override { return kBoardRect; }

    std::map<std::size_t, shell::win32::OwnedBitmap> elements;
    shell::win32::OwnedBitmap board;
};

}  // namespace display_check
