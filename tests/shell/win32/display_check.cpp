// Windows check of the board display's painting (run under Wine on Xvfb): a plain window with
// a static child in place of the main dialog's control 1009, a ZentrelDisplay over it, and
// pictures made here where the game reader would provide them. What the display paints is
// read back from the screen and compared pixel by pixel with the skin bitmap, the pictures and
// the marker image. Also checks the transparency mask and the drawing of null or unreadable
// bitmaps on memory DCs. Prints one line per failed check and "N passed, N failed"; exits
// non-zero on any failure.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "controller/board_display.h"
#include "engine/shot_point.h"
#include "engine/state_positions.h"
#include "engine/state_string.h"
#include "screen/rect.h"
#include "shell/win32/gdi_objects.h"
#include "shell/win32/trans_bmp.h"
#include "shell/win32/zentrel_display.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"
#include "tests/win32/screen_pixels.h"

namespace {

using shell::win32::CTransBmp;
using shell::win32::MemoryDc;
using shell::win32::OwnedBitmap;
using shell::win32::Selection;
using shell::win32::WindowDc;

constexpr int kDisplayControl = 1009;
constexpr int kControlWidth = 220;
constexpr int kControlHeight = 180;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// ---- pixels ----

// Top-down 0x00RRGGBB pixels of a bitmap or a piece of the screen.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> colours;  // as COLORREF (0x00BBGGRR), row by row from the top

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    COLORREF At(int x, int y) const {
        return colours[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)];
    }
};

using screen_pixels::TopDown32;

// GetDIBits as 32-bit rows; the bitmap must not be selected into a DC.
Pixels ReadPixels(HBITMAP bitmap) {
    Pixels pixels;
    const SIZE size = shell::win32::BitmapSize(bitmap);
    if (size.cx <= 0 || size.cy <= 0) return pixels;
    BITMAPINFO info = TopDown32(size.cx, size.cy);
    std::vector<std::uint32_t> bgrx(static_cast<std::size_t>(size.cx) *
                                    static_cast<std::size_t>(size.cy));
    const WindowDc screen(nullptr, WindowDc::Area::kClient);
    if (::GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(size.cy), bgrx.data(), &info,
                    DIB_RGB_COLORS) != size.cy) {
        return pixels;
    }
    pixels.width = size.cx;
    pixels.height = size.cy;
    for (const std::uint32_t v : bgrx) {
        pixels.colours.push_back(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
    }
    return pixels;
}

// The screen's pixels of width x height at (left, top), screen coordinates.
Pixels CaptureScreen(int left, int top, int width, int height) {
    const WindowDc screen(nullptr, WindowDc::Area::kClient);
    BITMAPINFO info = TopDown32(width, height);
    void* bits = nullptr;
    const OwnedBitmap capture(
        ::CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!capture) return {};
    {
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

// Collects pixel comparisons of one check; Result() is empty when every pixel matched, else
// how many differed and the first of them.
class Comparison {
public:
    void Expect(int x, int y, COLORREF actual, COLORREF expected) {
        ++compared_;
        if (actual == expected) return;
        if (++differing_ == 1) {
            first_ = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                     Describe(actual) + " instead of " + Describe(expected);
        }
    }
    std::string Result() const {
        if (compared_ == 0) return "nothing compared";
        if (differing_ == 0) return {};
        return std::to_string(differing_) + " of " + std::to_string(compared_) +
               " pixels differ, first " + first_;
    }

private:
    int compared_ = 0;
    int differing_ = 0;
    std::string first_;
};

// ---- pictures made here ----

// A bitmap of the given kind filled from colourAt(x, y), y from the top.
template <typename ColourAt>
OwnedBitmap MakePicture(int width, int height, bool dibSection, ColourAt colourAt) {
    std::vector<std::uint32_t> bgrx;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colourAt(x, y);
            bgrx.push_back((std::uint32_t{GetRValue(c)} << 16) |
                           (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c));
        }
    }
    BITMAPINFO info = TopDown32(width, height);
    const WindowDc screen(nullptr, WindowDc::Area::kClient);
    if (dibSection) {
        // The reader's grid picture is a 24-bit section made from captured pixels.
        BITMAPINFO info24 = info;
        info24.bmiHeader.biBitCount = 24;
        void* bits = nullptr;
        OwnedBitmap picture(
            ::CreateDIBSection(screen.Get(), &info24, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (picture) {
            ::SetDIBits(screen.Get(), picture.Get(), 0, static_cast<UINT>(height), bgrx.data(),
                        &info, DIB_RGB_COLORS);
        }
        return picture;
    }
    // Element pictures are copies of the screen: bitmaps in the screen's format.
    OwnedBitmap picture(::CreateCompatibleBitmap(screen.Get(), width, height));
    if (picture) {
        ::SetDIBits(screen.Get(), picture.Get(), 0, static_cast<UINT>(height), bgrx.data(), &info,
                    DIB_RGB_COLORS);
    }
    return picture;
}

// 40 x 24: a colour ramp crossed by white lines, with one almost-white pixel that must not be
// taken for white.
constexpr int kElementWidth = 40;
constexpr int kElementHeight = 24;
constexpr POINT kAlmostWhitePixel{1, 1};

COLORREF ElementColour(int x, int y) {
    if (x == kAlmostWhitePixel.x && y == kAlmostWhitePixel.y) return RGB(254, 255, 255);
    if (x % 7 == 3 || y == 12 || (x + y) % 11 == 0) return kWhite;
    return RGB(30 + 5 * x, 240 - 8 * y, 60 + (x * y) % 100);
}

// The grid picture: 261 x 261 in 3 x 3 blocks of 87 pixels, the middle one white.
constexpr int kBoardSize = 261;
constexpr int kBlock = 87;
constexpr COLORREF kBlockColours[3][3] = {
    // [row][column]
    {RGB(200, 30, 30), RGB(30, 200, 30), RGB(30, 30, 200)},
    {RGB(200, 200, 30), kWhite, RGB(30, 200, 200)},
    {RGB(200, 30, 200), RGB(90, 90, 90), RGB(150, 100, 50)},
};

COLORREF BoardColour(int x, int y) { return kBlockColours[y / kBlock][x / kBlock]; }

// The game window rectangle the grid picture stands for (261 x 261, edges included).
constexpr screen::Rect kBoardRect{300, 200, 300 + kBoardSize - 1, 200 + kBoardSize - 1};
// Where the grid shows in the display, and how large, with kBoardRect.
constexpr POINT kBoardShownAt{1, 6};
constexpr SIZE kBoardShownSize{210, 160};

// The pictures the game reader would hand the display.
class HandMadePictures final : public shell::win32::DisplayPictures {
public:
    HBITMAP ElementPicture(std::size_t index) const override {
        const auto it = elements.find(index);
        return it == elements.end() ? nullptr : it->second.Get();
    }
    HBITMAP BoardPicture() const override { return board.Get(); }
    screen::Rect BoardRect() const override { return kBoardRect; }

    std::map<std::size_t, OwnedBitmap> elements;
    OwnedBitmap board;
};

// ---- the window standing in for the main dialog ----

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(window, message, wParam, lParam);
}

class Host {
public:
    Host() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = HostProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
        windowClass.lpszClassName = L"ZentrelDisplayCheck";
        ::RegisterClassW(&windowClass);
        window_ = ::CreateWindowExW(WS_EX_TOPMOST, L"ZentrelDisplayCheck", L"Display check",
                                    WS_POPUP | WS_VISIBLE, 60, 60, 240, 210, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
        // The main dialog places control 1009 at (8, 11).
        control_ = ::CreateWindowExW(
            0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, controller::kControlPlace.x,
            controller::kControlPlace.y, kControlWidth, kControlHeight, window_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDisplayControl)), nullptr, nullptr);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host() {
        if (window_ != nullptr) ::DestroyWindow(window_);
    }

    HWND Window() const { return window_; }
    HWND Control() const { return control_; }

    // What the control shows on the screen now.
    Pixels CaptureControl() const {
        POINT origin{0, 0};
        ::ClientToScreen(control_, &origin);
        return CaptureScreen(origin.x, origin.y, kControlWidth, kControlHeight);
    }

private:
    HWND window_ = nullptr;
    HWND control_ = nullptr;
};

// Lets the display repaint what the logic invalidated, and the screen catch up.
void Repaint(const shell::win32::ZentrelDisplay& display) {
    ::UpdateWindow(display.Handle());
    probe::Settle(250);
}

// ---- checks ----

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
        ShotPoint shot;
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
        display.Logic().ShowActions({action::kFireAtResult}, c.shot, kBoardRect);
        const platform::Point point = display.Logic().Markers()[0];
        if (!CHECK_EQ(point.x, c.marker.x) || !CHECK_EQ(point.y, c.marker.y)) continue;
        Repaint(display);
        // The screen must show the first paint since ShowActions: the one that draws the arrow.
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

}  // namespace

int main() {
    CheckMask();
    CheckUnusablePictures();

    OwnedBitmap skinBitmap = shell::win32::LoadResourceBitmap(controller::kBackgroundImage);
    const Pixels skin = ReadPixels(skinBitmap.Get());
    if (!CHECK_EQ(skin.width, 227) || !CHECK_EQ(skin.height, 328)) return check::Summary();

    HandMadePictures pictures;
    pictures.elements[state::kPlayAgainPopup] =
        MakePicture(kElementWidth, kElementHeight, false, ElementColour);
    pictures.board = MakePicture(kBoardSize, kBoardSize, true, BoardColour);
    CHECK(pictures.elements[state::kPlayAgainPopup] && pictures.board);

    const Host host;
    if (!CHECK(host.Window() != nullptr && host.Control() != nullptr)) return check::Summary();
    shell::win32::ZentrelDisplay display;
    CHECK(display.Attach(kDisplayControl, host.Window(), pictures));
    CHECK(!display.Attach(kDisplayControl, host.Window(), pictures));  // taken already
    Repaint(display);

    CheckEraseBackground(display);
    CheckBackground(host, skin);
    CheckElementPicture(display, host, skin);
    CheckBoardPicture(display, host, skin);
    CheckMarker(display, host, skin);
    return check::Summary();
}
