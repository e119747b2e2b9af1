// What the board display paints, read back from the screen and compared pixel by pixel with the
// skin bitmap, the pictures and the marker image: WM_ERASEBKGND left alone, the background
// alone, a button picture, the grid picture scaled into its place, and the arrow marker.

#include <windows.h>

#include <string>

#include "controller/board_display.h"
#include "engine/action.h"
#include "engine/state_positions.h"
#include "engine/state_string.h"
#include "shell/win32/gdi_objects.h"
#include "shell/win32/trans_bmp.h"
#include "tests/shell/win32/display_checks.h"
#include "tests/shell/win32/display_pictures.h"
#include "tests/win32/check.h"

namespace display_check {

using shell::win32::CTransBmp;
using shell::win32::MemoryDc;
using shell::win32::OwnedBitmap;
using shell::win32::Selection;
using shell::win32::WindowDc;

void CheckEraseBackground(const shell::win32::ZentrelDisplay& display) {
    check::Section section("WM_ERASEBKGND");
    const WindowDc screen(nullptr, WindowDc::Area::kClient);
    const MemoryDc target(screen.Get());
    const OwnedBitmap canvas(::CreateCompatibleBitmap(screen.Get(), 4, 4));
    const Selection canvasIn(target.Get(), canvas.Get());
    ::SetPixel(target.Get(), 1, 1, RGB(1, 2, 3));
    CHECK_EQ(
        ::SendMessageW(display.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(target.Get()), 0),
        0);
    CHECK_EQ(::GetPixel(target.Get(), 1, 1), RGB(1, 2, 3));
}

namespace {

// Compares the screen with the skin over the whole control, except where `skip` says. The
// control's last column lies beyond the 227-pixel skin (8 + 220 > 227): the skin does not say
// what shows there, so it is not compared.
template <typename Skip>
std::string CompareWithSkin(const Pixels& shown, const Pixels& skin, Skip skip) {
    Comparison comparison;
    for (int y = 0; y < kControlHeight; ++y) {
        for (int x = 0; x < kControlWidth; ++x) {
            const int skinX = x + controller::kControlPlace.x;
            const int skinY = y + controller::kControlPlace.y;
            if (skip(x, y) || !skin.Contains(skinX, skinY)) continue;
            comparison.Expect(x, y, shown.At(x, y), skin.At(skinX, skinY));
        }
    }
    return comparison.Result();
}

}  // namespace

void CheckBackground(const Host& host, const Pixels& skin) {
    check::Section section("background only");
    const Pixels shown = host.CaptureControl();
    if (!CHECK_EQ(shown.width, kControlWidth)) return;
    CHECK_EQ(CompareWithSkin(shown, skin, [](int, int) { return false; }), std::string());
}

void CheckElementPicture(shell::win32::ZentrelDisplay& display, const Host& host,
                         const Pixels& skin) {
    check::Section section("element picture");
    StateString state;
    state.Set(state::kPlayAgainPopup, true);
    display.Logic().SetState(state);
    Repaint(display);

    const Pixels shown = host.CaptureControl();
    if (!CHECK_EQ(shown.width, kControlWidth)) return;
    // Button pictures land at (60, 80) of the display.
    constexpr int kLeft = 60;
    constexpr int kTop = 80;
    Comparison comparison;
    for (int y = 0; y < kElementHeight; ++y) {
        for (int x = 0; x < kElementWidth; ++x) {
            const COLORREF picture = ElementColour(x, y);
            const COLORREF expected = picture == kWhite
                                          ? skin.At(kLeft + x + controller::kControlPlace.x,
                                                    kTop + y + controller::kControlPlace.y)
                                          : picture;
            comparison.Expect(kLeft + x, kTop + y, shown.At(kLeft + x, kTop + y), expected);
        }
    }
    CHECK_EQ(comparison.Result(), std::string());
    // Everything around the picture is the skin.
    const auto inPicture = [](int x, int y) {
        return x >= kLeft && x < kLeft + kElementWidth && y >= kTop && y < kTop + kElementHeight;
    };
    CHECK_EQ(CompareWithSkin(shown, skin, inPicture), std::string());
}

void CheckBoardPicture(shell::win32::ZentrelDisplay& display, const Host& host,
                       const Pixels& skin) {
    check::Section section("grid picture");
    StateString state;
    state.Set(state::kGridReady, true);
    state.Set(state::kTurnFirst, true);
    state.Set(state::kTurnSecond, true);
    display.Logic().SetState(state);
    Repaint(display);

    const Pixels shown = host.CaptureControl();
    if (!CHECK_EQ(shown.width, kControlWidth)) return;
    const LONG left = kBoardShownAt.x;
    const LONG top = kBoardShownAt.y;
    const LONG right = left + kBoardShownSize.cx - 1;  // last column of the grid
    const LONG bottom = top + kBoardShownSize.cy - 1;
    const auto skinAt = [&](int x, int y) {
        return skin.At(x + controller::kControlPlace.x, y + controller::kControlPlace.y);
    };
    const auto blockColour = [&](int column, int row, int x, int y) {
        const COLORREF c = kBlockColours[row][column];
        return c == kWhite ? skinAt(x, y) : c;
    };

    {
        // The middle of each block, 5 x 5 pixels, where halftone averaging sees one colour.
        check::Section inner("block middles");
        Comparison comparison;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const int cx = left + (2 * column + 1) * kBoardShownSize.cx / 6;
                const int cy = top + (2 * row + 1) * kBoardShownSize.cy / 6;
                for (int y = cy - 2; y <= cy + 2; ++y) {
                    for (int x = cx - 2; x <= cx + 2; ++x) {
                        comparison.Expect(x, y, shown.At(x, y), blockColour(column, row, x, y));
                    }
                }
            }
        }
        CHECK_EQ(comparison.Result(), std::string());
    }
    {
        // The four corner pixels are the picture's corners: the grid fills exactly 210 x 160.
        check::Section inner("corners");
        Comparison comparison;
        comparison.Expect(left, top, shown.At(left, top), blockColour(0, 0, left, top));
        comparison.Expect(right, top, shown.At(right, top), blockColour(2, 0, right, top));
        comparison.Expect(left, bottom, shown.At(left, bottom), blockColour(0, 2, left, bottom));
        comparison.Expect(right, bottom, shown.At(right, bottom), blockColour(2, 2, right, bottom));
        CHECK_EQ(comparison.Result(), std::string());
    }
    {
        check::Section inner("outside the grid");
        const auto inGrid = [&](int x, int y) {
            return x >= left && x <= right && y >= top && y <= bottom;
        };
        CHECK_EQ(CompareWithSkin(shown, skin, inGrid), std::string());
    }
}

void CheckMarker(shell::win32::ZentrelDisplay& display, const Host& host, const Pixels& skin) {
    check::Section section("arrow marker");
    CTransBmp arrowImage;
    arrowImage.LoadResource(controller::kMarkerImageArrow);
    const Pixels arrow = ReadPixels(arrowImage.Get());
    if (!CHECK_EQ(arrow.width, 23)) return;

    // Shots inside the 261 x 261 grid at (300, 200) map to w'/w (x - 300) + 1, h'/h (y - 200) + 6
    // with w' = 210, h' = 160, truncated.
    struct Case {
        const char* name;
        platform::Point shot;
        platform::Point marker;
    };
    // clang-format off
    const Case cases[] = {
        // 210 * 130 / 261 = 104.6, 160 * 130 / 261 = 79.7
        {"middle of the grid", {430, 330}, {105, 85}},
        // the arrow reaches past the control's top-left corner
        {"grid's top-left corner", {300, 200}, {1, 6}},
    };
    // clang-format on
    for (const Case& c : cases) {
        check::Section inner(c.name);
        // Nothing but the marker: a state with no element seen.
        display.Logic().SetState(StateString());
        display.Logic().ShowAction(Action::Fire(0), c.shot, kBoardRect);
        const platform::Point point = display.Logic().Markers()[0];
        if (!CHECK_EQ(point.x, c.marker.x) || !CHECK_EQ(point.y, c.marker.y)) continue;
        Repaint(display);
        // The screen must show the first paint since ShowAction: the one that draws the arrow.
        CHECK_EQ(display.Logic().BlinkCount(), 1);
        const Pixels shown = host.CaptureControl();
        if (!CHECK_EQ(shown.width, kControlWidth)) continue;

        // The 23 x 23 arrow is drawn with its pixel (12, 12) on the marker point; what falls
        // outside the control is cut off.
        const int left = point.x - controller::kMarkerHalfSize;
        const int top = point.y - controller::kMarkerHalfSize;
        Comparison comparison;
        int opaque = 0;
        for (int y = 0; y < arrow.height; ++y) {
            for (int x = 0; x < arrow.width; ++x) {
                if (!shown.Contains(left + x, top + y)) continue;
                const COLORREF picture = arrow.At(x, y);
                if (picture != kWhite) ++opaque;
                const COLORREF expected = picture == kWhite
                                              ? skin.At(left + x + controller::kControlPlace.x,
                                                        top + y + controller::kControlPlace.y)
                                              : picture;
                comparison.Expect(left + x, top + y, shown.At(left + x, top + y), expected);
            }
        }
        CHECK(opaque > 0);
        CHECK_EQ(comparison.Result(), std::string());
        const auto inArrow = [&](int x, int y) {
            return x >= left && x < left + arrow.width && y >= top && y < top + arrow.height;
        };
        CHECK_EQ(CompareWithSkin(shown, skin, inArrow), std::string());
    }
}

}  // namespace display_check
