// End-to-end checks of the Windows backend on a real desktop (Wine on Xvfb in CI): the program
// puts up windows of known titles, classes, rectangles and pixels, and checks the backend and
// the portable screen access built on it (window discovery, capture, colour counting, template
// search, clicks) against them. Prints each failure and "N passed, N failed"; exits non-zero
// on any failure.

#include <windows.h>
// windows.h maps FindWindow to FindWindowA; the seam's member has the plain name.
#undef FindWindow

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/bmp_file.h"
#include "platform/rgb_image.h"
#include "platform/system.h"
#include "platform/win32/handles.h"
#include "platform/win32/win32_system.h"
#include "screen/candidate_windows.h"
#include "screen/capture.h"
#include "screen/colour.h"
#include "screen/geometry.h"
#include "screen/input.h"
#include "screen/message_wait.h"
#include "screen/picture_folder.h"
#include "screen/random.h"
#include "screen/screen_state.h"
#include "screen/template_search.h"
#include "screen/window_finder.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"

// Readable values in failure messages.
namespace platform {
std::ostream& operator<<(std::ostream& out, const RgbQuad& c) {
    return out << "rgb(" << +c.rgbRed << "," << +c.rgbGreen << "," << +c.rgbBlue << ")";
}
std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}
}  // namespace platform

namespace {

using platform::WindowHandle;
using probe::Options;
using probe::ProbeWindow;

constexpr int kTemplateResource = 100;
constexpr int kTemplateWidth = 6;
constexpr int kTemplateHeight = 4;

// The colour of pixel (x, y) of resource 100, y from the top (see test_bitmaps.rc).
platform::RgbQuad TemplatePixel(int x, int y) {
    return platform::RgbQuad{static_cast<std::uint8_t>((17 * x * y + 90) % 256),
                             static_cast<std::uint8_t>(60 * y + 10),
                             static_cast<std::uint8_t>(40 * x + 20), 0};
}

platform::RgbQuad Quad(COLORREF colour) {
    return platform::RgbQuad{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
}

RECT Rect(LONG left, LONG top, LONG width, LONG height) {
    return RECT{left, top, left + width, top + height};
}

// A bitmap's pixels as top-down 24-bit rows, read through the backend.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
    bool ok = false;

    platform::RgbQuad At(int x, int y) const {
        const std::size_t stride = static_cast<std::size_t>((width * 3 + 3) / 4 * 4);
        const std::size_t at =
            static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x) * 3;
        return platform::RgbQuad{bytes[at], bytes[at + 1], bytes[at + 2], 0};
    }
};

Pixels Read24(platform::System& os, const platform::Bitmap& bitmap) {
    Pixels pixels;
    const auto info = os.DescribeBitmap(bitmap);
    if (!info) return pixels;
    pixels.width = info->width;
    pixels.height = info->height;
    platform::DibHeader header;
    header.biWidth = info->width;
    header.biHeight = info->height;
    header.biBitCount = 24;
    header.biSizeImage = static_cast<std::uint32_t>((info->width * 3 + 3) / 4 * 4 * info->height);
    pixels.bytes.assign(header.biSizeImage, 0);
    pixels.ok = os.ReadBitmapBits(bitmap, header, nullptr, pixels.bytes.data());
    return pixels;
}

std::ptrdiff_t IndexOf(const std::vector<WindowHandle>& list, WindowHandle window) {
    const auto it = std::find(list.begin(), list.end(), window);
    return it == list.end() ? -1 : it - list.begin();
}

void RaiseToTop(HWND window) {
    ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---- window queries ----

void CheckWindowQueries(platform::System& os) {
    check::Section section("window queries");
    Options top;
    top.title = "Zentrel Query Window";
    top.className = "ZentrelQueryClass";
    top.outer = Rect(40, 60, 300, 200);
    ProbeWindow window(top);

    Options childOptions;
    childOptions.className = "ZentrelPaneProbe";
    childOptions.title = "Pane";
    childOptions.style = WS_CHILD | WS_VISIBLE;
    childOptions.parent = window.Hwnd();
    childOptions.outer = Rect(10, 20, 50, 40);
    ProbeWindow child(childOptions);

    Options ownedOptions;
    ownedOptions.title = "Zentrel Owned Popup";
    ownedOptions.parent = window.Hwnd();
    ownedOptions.outer = Rect(400, 60, 60, 60);
    ProbeWindow owned(ownedOptions);

    Options hiddenOptions;
    hiddenOptions.title = "Zentrel Hidden Query";
    hiddenOptions.style = WS_POPUP;
    hiddenOptions.outer = Rect(40, 300, 50, 50);
    ProbeWindow hidden(hiddenOptions);
    probe::Settle();

    const WindowHandle h = window.Handle();
    CHECK(os.IsWindow(h));
    CHECK(os.IsWindowVisible(h));
    CHECK(!os.IsWindowVisible(hidden.Handle()));
    CHECK(!os.IsMinimized(h));
    CHECK_EQ(os.WindowTitle(h, 256), std::string("Zentrel Query Window"));
    // A buffer of n bytes holds n - 1 characters.
    CHECK_EQ(os.WindowTitle(h, 8), std::string("Zentrel"));
    CHECK_EQ(os.WindowTitle(h, 1), std::string());
    CHECK_EQ(os.ClassName(h, 100), std::string("ZentrelQueryClass"));
    CHECK_EQ(os.ClassName(h, 6), std::string("Zentr"));

    const auto outer = os.WindowRectOf(h);
    CHECK(outer && *outer == (platform::WindowRect{40, 60, 340, 260}));
    const auto client = os.ClientRectOf(h);
    CHECK(client && *client == (platform::WindowRect{0, 0, 300, 200}));
    // A child's outer rectangle is in screen coordinates too.
    const auto childOuter = os.WindowRectOf(child.Handle());
    CHECK(childOuter && *childOuter == (platform::WindowRect{50, 80, 100, 120}));

    CHECK_EQ(os.Parent(child.Handle()), h);
    CHECK_EQ(os.Parent(owned.Handle()), h);  // an owned pop-up answers its owner
    CHECK_EQ(os.Parent(h), platform::kNoWindow);
    CHECK_EQ(os.DesktopWindow(), reinterpret_cast<WindowHandle>(::GetDesktopWindow()));
    CHECK_EQ(screen::TopLevelWindowOf(child.Handle()), h);

    // The deepest window under a point, the child over its parent.
    CHECK_EQ(os.WindowFromPoint(platform::Point{60, 90}), child.Handle());
    CHECK_EQ(os.WindowFromPoint(platform::Point{200, 200}), h);

    CHECK_EQ(os.FindNamedWindow("ZentrelQueryClass", "Zentrel Query Window"), h);
    CHECK_EQ(os.FindNamedWindow("", "Zentrel Query Window"), h);
    CHECK_EQ(os.FindNamedWindow("ZentrelQueryClass", ""), h);
    CHECK_EQ(os.FindNamedWindow("ZentrelQueryClass", "Another Title"), platform::kNoWindow);
    CHECK_EQ(os.FindNamedWindow("NoSuchZentrelClass", ""), platform::kNoWindow);

    CHECK(os.MoveWindow(h, platform::WindowRect{70, 90, 470, 390}));
    const auto moved = os.WindowRectOf(h);
    CHECK(moved && *moved == (platform::WindowRect{70, 90, 470, 390}));

    // A new size keeps the corner and the place in the z-order (the owned pop-up above it).
    const std::vector<WindowHandle> before = os.TopLevelWindows();
    CHECK(os.SetWindowSize(h, 250, 180));
    const auto resized = os.WindowRectOf(h);
    CHECK(resized && *resized == (platform::WindowRect{70, 90, 320, 270}));
    const std::vector<WindowHandle> after = os.TopLevelWindows();
    CHECK(IndexOf(before, owned.Handle()) < IndexOf(before, h));
    CHECK(IndexOf(after, owned.Handle()) < IndexOf(after, h));
    CHECK_EQ(IndexOf(after, h) - IndexOf(after, owned.Handle()),
             IndexOf(before, h) - IndexOf(before, owned.Handle()));
    probe::Settle(50);
    const auto resizedClient = os.ClientRectOf(h);
    CHECK(resizedClient && *resizedClient == (platform::WindowRect{0, 0, 250, 180}));

    ::ShowWindow(window.Hwnd(), SW_MINIMIZE);
    probe::Settle(50);
    CHECK(os.IsMinimized(h));
    ::ShowWindow(window.Hwnd(), SW_RESTORE);
    probe::Settle(50);
    CHECK(!os.IsMinimized(h));

    const WindowHandle gone = hidden.Handle();
    hidden.Destroy();
    CHECK(!os.IsWindow(gone));
    CHECK_EQ(os.WindowTitle(gone, 256), std::string());
    CHECK_EQ(os.ClassName(gone, 100), std::string());
    CHECK(!os.WindowRectOf(gone));
}

// ---- enumeration order and the finders ----

void CheckTopLevelOrderAndFinders(platform::System& os) {
    check::Section section("top-level order and finders");
    Options one;
    one.title = "Zentrel Finder One";
    one.outer = Rect(700, 100, 200, 150);
    ProbeWindow first(one);
    Options two = one;
    two.title = "Zentrel Finder Two";
    two.outer = Rect(750, 130, 200, 150);
    ProbeWindow second(two);
    probe::Settle();

    {
        check::Section s("a new window is above the older one");
        const auto order = os.TopLevelWindows();
        CHECK(IndexOf(order, second.Handle()) >= 0);
        CHECK(IndexOf(order, second.Handle()) < IndexOf(order, first.Handle()));
        CHECK_EQ(screen::FindTopWindowByTitle("Zentrel Finder", false, true, false),
                 second.Handle());
    }
    {
        check::Section s("raising the older window puts it first");
        RaiseToTop(first.Hwnd());
        probe::Settle(50);
        const auto order = os.TopLevelWindows();
        CHECK(IndexOf(order, first.Handle()) < IndexOf(order, second.Handle()));
        CHECK_EQ(screen::FindTopWindowByTitle("Zentrel Finder", false, true, false),
                 first.Handle());
        CHECK_EQ(screen::FindTopWindow({"Zentrel Finder"}, {"One"}, false, true, false),
                 second.Handle());
    }
    {
        check::Section s("a topmost window comes before every normal one");
        ::SetWindowPos(second.Hwnd(), HWND_TOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        RaiseToTop(first.Hwnd());
        probe::Settle(50);
        const auto order = os.TopLevelWindows();
        CHECK(IndexOf(order, second.Handle()) < IndexOf(order, first.Handle()));
        CHECK_EQ(screen::FindTopWindowByTitle("Zentrel Finder", false, true, false),
                 second.Handle());
        ::SetWindowPos(second.Hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    {
        check::Section s("letter case");
        Options again = one;
        again.title = "Play Again?";
        again.outer = Rect(720, 400, 120, 60);
        ProbeWindow popup(again);
        probe::Settle(50);
        CHECK_EQ(screen::FindTopWindowByTitle("play again?", false, true, false), popup.Handle());
        CHECK_EQ(screen::FindTopWindowByTitle("play again?", false, true, true),
                 platform::kNoWindow);
        CHECK_EQ(screen::FindTopWindowByTitle("Play Again?", false, true, true), popup.Handle());
    }
    {
        check::Section s("hidden, minimised and thumbnail windows");
        Options hiddenOptions = one;
        hiddenOptions.title = "Zentrel Shy Finder";
        hiddenOptions.style = WS_POPUP;
        ProbeWindow hidden(hiddenOptions);

        Options restoredOptions = one;
        restoredOptions.title = "Zentrel Iconic Finder (restored)";
        restoredOptions.outer = Rect(700, 500, 150, 100);
        ProbeWindow restored(restoredOptions);
        Options minimisedOptions = restoredOptions;
        minimisedOptions.title = "Zentrel Iconic Finder (minimised)";
        ProbeWindow minimised(minimisedOptions);
        ::ShowWindow(minimised.Hwnd(), SW_SHOWMINNOACTIVE);

        Options thumbOptions = one;
        thumbOptions.className = "ZentrelThumbnailClassProbe";
        thumbOptions.title = "Zentrel Thumb Finder";
        ProbeWindow thumb(thumbOptions);
        probe::Settle();

        CHECK_EQ(os.FindNamedWindow("", "Zentrel Shy Finder"), hidden.Handle());
        CHECK_EQ(screen::FindTopWindowByTitle("Zentrel Shy Finder", false, true, false),
                 platform::kNoWindow);

        CHECK(os.IsMinimized(minimised.Handle()));
        CHECK_EQ(screen::FindTopWindowByTitle("Zentrel Iconic Finder", false, true, false),
                 restored.Handle());
        CHECK_EQ(
            screen::FindTopWindowByTitle("Zentrel Iconic Finder (minimised)", false, false, false),
            minimised.Handle());

        CHECK(os.IsWindowVisible(thumb.Handle()));
        CHECK_EQ(screen::FindTopWindowByTitle("Zentrel Thumb Finder", false, true, false),
                 platform::kNoWindow);
    }
}

void CheckForeground(platform::System& os) {
    check::Section section("foreground");
    Options one;
    one.title = "Zentrel Front One";
    one.outer = Rect(700, 100, 200, 150);
    ProbeWindow first(one);
    Options two = one;
    two.title = "Zentrel Front Two";
    two.outer = Rect(750, 130, 200, 150);
    ProbeWindow second(two);
    probe::Settle();

    for (ProbeWindow* target : {&first, &second, &first}) {
        CHECK(os.SetForegroundWindow(target->Handle()));
        probe::Settle(50);
        CHECK_EQ(os.ForegroundWindow(), target->Handle());
        CHECK_EQ(screen::FindTopWindowByTitle("Zentrel Front", true, true, false),
                 target->Handle());
    }
}

void CheckDescendants(platform::System& os) {
    check::Section section("descendants and child finders");
    Options parentOptions;
    parentOptions.title = "Zentrel Browser Probe";
    parentOptions.className = "Chrome_WidgetWin_Probe";
    parentOptions.outer = Rect(700, 100, 300, 200);
    ProbeWindow parent(parentOptions);

    Options paneOptions;
    paneOptions.className = "ZentrelPaneProbe";
    paneOptions.style = WS_CHILD | WS_VISIBLE;
    paneOptions.parent = parent.Hwnd();
    paneOptions.title = "Pane One";
    paneOptions.outer = Rect(0, 0, 100, 100);
    ProbeWindow paneOne(paneOptions);
    paneOptions.title = "Pane Two";
    paneOptions.outer = Rect(100, 0, 100, 100);
    ProbeWindow paneTwo(paneOptions);

    Options contentOptions;
    contentOptions.className = "Chrome_RenderWidgetHostHWND";
    contentOptions.style = WS_CHILD;  // hidden: descendants are found whatever their visibility
    contentOptions.parent = paneOne.Hwnd();
    contentOptions.outer = Rect(5, 5, 50, 50);
    ProbeWindow content(contentOptions);
    probe::Settle(50);

    const auto all = os.Descendants(parent.Handle());
    CHECK_EQ(all.size(), std::size_t{3});
    const auto one = IndexOf(all, paneOne.Handle());
    CHECK(one >= 0 && IndexOf(all, paneTwo.Handle()) >= 0);
    // Depth first: a window's children follow it directly.
    CHECK_EQ(IndexOf(all, content.Handle()), one + 1);
    CHECK_EQ(os.Descendants(paneOne.Handle()), std::vector<WindowHandle>{content.Handle()});

    CHECK_EQ(screen::FindChildWindowByClass(parent.Handle(), "renderwidgethost", false),
             content.Handle());
    CHECK_EQ(screen::FindChildWindowByClass(parent.Handle(), "renderwidgethost", true),
             platform::kNoWindow);
    CHECK_EQ(screen::FindChildWindowByTitle(parent.Handle(), "pane two", false), paneTwo.Handle());
    CHECK_EQ(screen::FindChildByTitle(parent.Handle(), {"Pane"}, {"One"}, true), paneTwo.Handle());

    // The first pane in z-order is the one found.
    for (ProbeWindow* front : {&paneTwo, &paneOne, &paneTwo}) {
        RaiseToTop(front->Hwnd());
        CHECK_EQ(screen::FindChildWindowByClass(parent.Handle(), "ZentrelPane", false),
                 front->Handle());
        CHECK_EQ(screen::FindChildWindowByTitle(parent.Handle(), "Pane", true), front->Handle());
    }
}

void CheckCandidateList() {
    check::Section section("candidate list");
    Options base;
    base.outer = Rect(650, 50, 451, 401);
    base.title = "Zentrel Candidate";
    ProbeWindow candidate(base);

    Options o = base;
    o.title = "Zentrel Narrow";
    o.outer = Rect(660, 60, 450, 600);
    ProbeWindow narrow(o);
    o.title = "Zentrel Flat";
    o.outer = Rect(660, 60, 600, 400);
    ProbeWindow flat(o);
    o.title = "Zentrel Button Probe";
    o.className = "ZentrelButtonProbe";
    o.outer = Rect(670, 70, 500, 500);
    ProbeWindow buttonish(o);
    o.className = "ZentrelProbe";
    o.title = "Microsoft Store - Zentrel";
    ProbeWindow store(o);
    o.title = "";
    ProbeWindow untitled(o);
    o.title = "Zentrel Hidden Candidate";
    o.style = WS_POPUP;
    ProbeWindow hidden(o);
    o.title = "Zentrel Minimised Candidate";
    o.style = WS_POPUP | WS_VISIBLE;
    ProbeWindow minimised(o);
    ::ShowWindow(minimised.Hwnd(), SW_SHOWMINNOACTIVE);
    o.title = "Zentrel Candidate Two";
    o.outer = Rect(680, 80, 600, 500);
    ProbeWindow newer(o);
    probe::Settle();

    std::vector<WindowHandle> list{12345};  // what the list held stays
    const std::size_t count = screen::ListCandidateWindows(list);
    CHECK_EQ(count, list.size());
    CHECK_EQ(list.front(), WindowHandle{12345});
    const auto at = IndexOf(list, candidate.Handle());
    CHECK(at > 0);
    CHECK(IndexOf(list, newer.Handle()) > 0);
    CHECK(IndexOf(list, newer.Handle()) < at);  // topmost first
    for (const ProbeWindow* rejected :
         {&narrow, &flat, &buttonish, &store, &untitled, &hidden, &minimised}) {
        CHECK_EQ(IndexOf(list, rejected->Handle()), -1);
    }
    const std::size_t again = screen::ListCandidateWindows(list);
    CHECK_EQ(again, 2 * count - 1);
    CHECK_EQ(std::count(list.begin(), list.end(), candidate.Handle()), 2);
}

// ---- bitmaps ----

void CheckBitmaps(platform::System& os) {
    check::Section section("bitmaps");
    {
        check::Section s("24-bit DIB round trip");
        constexpr int kW = 5;
        constexpr int kH = 3;
        constexpr std::uint32_t kStride = 16;
        platform::DibHeader header;
        header.biWidth = kW;
        header.biHeight = kH;
        header.biBitCount = 24;
        header.biSizeImage = kStride * kH;
        std::vector<std::uint8_t> rows(header.biSizeImage, 0);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                for (int c = 0; c < 3; ++c) {
                    rows[static_cast<std::size_t>(y) * kStride +
                         static_cast<std::size_t>(x * 3 + c)] =
                        static_cast<std::uint8_t>(31 * x + 67 * y + 101 * c);
                }
            }
        }
        platform::Bitmap dib = os.CreateDibBitmap(header, nullptr, rows.data());
        CHECK(dib);
        const auto info = os.DescribeBitmap(dib);
        CHECK(info && info->width == kW && info->height == kH && info->bitsPerPixel == 24);
        std::vector<std::uint8_t> back(header.biSizeImage, 0xEE);
        CHECK(os.ReadBitmapBits(dib, header, nullptr, back.data()));
        for (int y = 0; y < kH; ++y) {
            CHECK(std::memcmp(&back[static_cast<std::size_t>(y) * kStride],
                              &rows[static_cast<std::size_t>(y) * kStride], kW * 3) == 0);
        }

        // A part of it, copied between memory contexts.
        platform::Bitmap part = os.CopyBitmapArea(dib, 1, 1, 3, 2);
        const auto partInfo = os.DescribeBitmap(part);
        CHECK(partInfo && partInfo->width == 3 && partInfo->height == 2);
        const Pixels whole = Read24(os, dib);
        const Pixels cut = Read24(os, part);
        CHECK(whole.ok && cut.ok);
        if (whole.ok && cut.ok) {
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < 3; ++x) CHECK(cut.At(x, y) == whole.At(x + 1, y + 1));
            }
        }

        // The Bitmap value frees what it owns.
        const HBITMAP handle = platform::win32::ToHbitmap(dib);
        BITMAP probeInfo{};
        CHECK(::GetObjectA(handle, sizeof probeInfo, &probeInfo) != 0);
        dib.Reset();
        CHECK(::GetObjectA(handle, sizeof probeInfo, &probeInfo) == 0);
    }
    {
        check::Section s("1-bit DIB with its palette");
        platform::DibHeader header;
        header.biWidth = 8;
        header.biHeight = 2;
        header.biBitCount = 1;
        header.biClrUsed = 2;
        header.biSizeImage = 8;
        const platform::RgbQuad palette[2] = {{0, 0, 255, 0}, {255, 0, 0, 0}};  // red, blue
        // Bottom row 10101010, top row 00001111.
        const std::uint8_t rows[8] = {0xAA, 0, 0, 0, 0x0F, 0, 0, 0};
        platform::Bitmap dib = os.CreateDibBitmap(header, palette, rows);
        CHECK(dib);
        const auto info = os.DescribeBitmap(dib);
        CHECK(info && info->bitsPerPixel == 1);
        const Pixels pixels = Read24(os, dib);
        CHECK(pixels.ok);
        if (pixels.ok) {
            for (int x = 0; x < 8; ++x) {
                CHECK(pixels.At(x, 0) == palette[x >= 4 ? 1 : 0]);
                CHECK(pixels.At(x, 1) == palette[x % 2 == 0 ? 1 : 0]);
            }
        }
        // Read back at its own depth: the palette comes out with the rows.
        platform::RgbQuad readPalette[2] = {};
        std::uint8_t readRows[8] = {};
        CHECK(os.ReadBitmapBits(dib, header, readPalette, readRows));
        CHECK(readPalette[0] == palette[0] && readPalette[1] == palette[1]);
        CHECK(readRows[0] == 0xAA && readRows[4] == 0x0F);
    }
    {
        check::Section s("bitmap resource");
        for (const int id : {kTemplateResource, kTemplateResource + 0x10000}) {
            platform::Bitmap resource = os.LoadBitmapResource(id);
            CHECK(resource);
            const Pixels pixels = Read24(os, resource);
            CHECK(pixels.ok && pixels.width == kTemplateWidth && pixels.height == kTemplateHeight);
            if (!pixels.ok || pixels.width != kTemplateWidth || pixels.height != kTemplateHeight)
                continue;
            for (int y = 0; y < kTemplateHeight; ++y) {
                for (int x = 0; x < kTemplateWidth; ++x)
                    CHECK_EQ(pixels.At(x, y), TemplatePixel(x, y));
            }
        }
        CHECK(!os.LoadBitmapResource(kTemplateResource + 1));
    }
}

// ---- screen capture through the backend ----

// The paint window and its neighbours: the pixels just right of and below it are known.
struct PaintScene {
    static constexpr COLORREF kBackground = RGB(10, 120, 200);
    static constexpr COLORREF kPatch = RGB(250, 20, 20);
    static constexpr COLORREF kRight = RGB(30, 200, 40);
    static constexpr COLORREF kBelow = RGB(240, 230, 20);
    static constexpr RECT kOuter{200, 150, 520, 390};  // 320 x 240
    static constexpr RECT kPatchArea{30, 40, 80, 70};  // 50 x 30, client coordinates
    static constexpr POINT kTemplateAt{150, 100};

    ProbeWindow window;
    ProbeWindow right;
    ProbeWindow below;

    static Options WindowOptions() {
        Options o;
        o.title = "Zentrel Paint Probe";
        o.outer = kOuter;
        o.exStyle = WS_EX_TOPMOST;
        o.look.background = kBackground;
        o.look.hasPatch = true;
        o.look.patch = kPatchArea;
        o.look.patchColour = kPatch;
        o.look.hasTemplate = true;
        o.look.templateAt = kTemplateAt;
        return o;
    }
    static Options Neighbour(const char* title, RECT outer, COLORREF colour) {
        Options o;
        o.title = title;
        o.outer = outer;
        o.exStyle = WS_EX_TOPMOST;
        o.look.background = colour;
        return o;
    }
    PaintScene()
        : window(WindowOptions()),
          right(Neighbour("Zentrel Paint Right", RECT{520, 150, 620, 390}, kRight)),
          below(Neighbour("Zentrel Paint Below", RECT{200, 390, 600, 440}, kBelow)) {
        probe::Settle(300);
    }
};

void CheckScreenCapture(platform::System& os) {
    check::Section section("screen capture");
    PaintScene scene;
    const RECT& r = PaintScene::kOuter;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    bool copied = false;
    platform::Bitmap capture = os.CaptureScreen(r.left, r.top, w + 1, h + 1, copied);
    CHECK(copied);
    const auto info = os.DescribeBitmap(capture);
    CHECK(info && info->width == w + 1 && info->height == h + 1);
    const Pixels pixels = Read24(os, capture);
    CHECK(pixels.ok);
    if (!pixels.ok) return;
    const RECT& p = PaintScene::kPatchArea;
    int patch = 0;
    int background = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (pixels.At(x, y) == Quad(PaintScene::kPatch)) ++patch;
            if (pixels.At(x, y) == Quad(PaintScene::kBackground)) ++background;
        }
    }
    CHECK_EQ(patch, (p.right - p.left) * (p.bottom - p.top));
    CHECK_EQ(background, w * h - patch - kTemplateWidth * kTemplateHeight);
    CHECK_EQ(pixels.At(p.left, p.top), Quad(PaintScene::kPatch));
    CHECK_EQ(pixels.At(p.right - 1, p.bottom - 1), Quad(PaintScene::kPatch));
    CHECK_EQ(pixels.At(p.right, p.bottom - 1), Quad(PaintScene::kBackground));
    for (int y = 0; y < kTemplateHeight; ++y) {
        for (int x = 0; x < kTemplateWidth; ++x) {
            CHECK_EQ(pixels.At(PaintScene::kTemplateAt.x + x, PaintScene::kTemplateAt.y + y),
                     TemplatePixel(x, y));
        }
    }
    // One column and one row beyond the window: its neighbours.
    CHECK_EQ(pixels.At(w, 0), Quad(PaintScene::kRight));
    CHECK_EQ(pixels.At(w, h - 1), Quad(PaintScene::kRight));
    CHECK_EQ(pixels.At(0, h), Quad(PaintScene::kBelow));
    CHECK_EQ(pixels.At(w, h), Quad(PaintScene::kBelow));
}

// ---- screen access over the backend: snapshot, captures, colours, templates ----

platform::Colour ColourOf(COLORREF colour) {
    return platform::Rgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

void CheckSnapshotAndCounting(platform::System& os) {
    check::Section section("snapshot, capture and colour counting");
    PaintScene scene;
    const WindowHandle window = scene.window.Handle();
    const RECT& r = PaintScene::kOuter;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const RECT& p = PaintScene::kPatchArea;  // a pop-up: window-relative = client coordinates
    const int patchPixels = (p.right - p.left) * (p.bottom - p.top);
    const platform::Colour patch = ColourOf(PaintScene::kPatch);
    const platform::Colour background = ColourOf(PaintScene::kBackground);
    screen::MatchTolerance = 0;

    CHECK(screen::SnapshotWindow(window));
    {
        check::Section s("the snapshot is one column and one row larger than the window");
        platform::Bitmap whole;
        CHECK(screen::CaptureRect(window, 0, 0, w, h, whole));
        CHECK(screen::GetBitmapSize(whole) == (screen::BitmapSize{w + 1, h + 1}));
        const Pixels pixels = Read24(os, whole);
        CHECK(pixels.ok);
        if (pixels.ok && pixels.width == w + 1 && pixels.height == h + 1) {
            CHECK_EQ(pixels.At(0, 0), Quad(PaintScene::kBackground));
            CHECK_EQ(pixels.At(p.left, p.top), Quad(PaintScene::kPatch));
            CHECK_EQ(pixels.At(w, h / 2), Quad(PaintScene::kRight));
            CHECK_EQ(pixels.At(w / 2, h), Quad(PaintScene::kBelow));
        }
        platform::Bitmap corner;
        CHECK(screen::CaptureRect(window, p.left, p.top, p.left, p.top, corner));
        CHECK(screen::GetBitmapSize(corner) == (screen::BitmapSize{1, 1}));
        const Pixels one = Read24(os, corner);
        CHECK(one.ok && one.At(0, 0) == Quad(PaintScene::kPatch));
    }
    {
        check::Section s("counting a painted rectangle");
        struct Case {
            const char* name;
            RECT area;  // inclusive, window-relative
            platform::Colour colour;
            int tolerance;
            int expected;
        };
        const Case cases[] = {
            {"exact rectangle", {p.left, p.top, p.right - 1, p.bottom - 1}, patch, 0, patchPixels},
            {"with a margin",
             {p.left - 5, p.top - 5, p.right + 4, p.bottom + 4},
             patch,
             0,
             patchPixels},
            {"one row short",
             {p.left, p.top, p.right - 1, p.bottom - 2},
             patch,
             0,
             patchPixels - (p.right - p.left)},
            {"red 255 within 5 of 250",
             {0, 0, w - 1, h - 1},
             platform::Rgb(255, 20, 20),
             5,
             patchPixels},
            {"red 255 not within 4 of 250", {0, 0, w - 1, h - 1}, platform::Rgb(255, 20, 20), 4, 0},
            {"negative tolerance", {0, 0, w - 1, h - 1}, patch, -1, 0},
            {"background of the whole window",
             {0, 0, w - 1, h - 1},
             background,
             0,
             w * h - patchPixels - kTemplateWidth * kTemplateHeight},
        };
        for (const Case& c : cases) {
            check::Section s2(c.name);
            CHECK_EQ(screen::CountColour(window, c.colour, c.area.left, c.area.top, c.area.right,
                                         c.area.bottom, c.tolerance),
                     c.expected);
        }
    }
    {
        check::Section s("outermost pixels of a colour");
        platform::Bitmap whole;
        screen::CaptureRect(window, 0, 0, w, h, whole);
        struct Case {
            int mode;
            int direction;
            platform::Point expected;
        };
        const Case cases[] = {
            {screen::kOutermostColumn, screen::kTowardsStart, {p.left, p.top}},
            {screen::kOutermostColumn, screen::kTowardsEnd, {p.right - 1, p.top}},
            {screen::kOutermostRow, screen::kTowardsStart, {p.left, p.top}},
            {screen::kOutermostRow, screen::kTowardsEnd, {p.left, p.bottom - 1}},
        };
        for (const Case& c : cases) {
            platform::Point found{};
            check::Section s2("mode " + std::to_string(c.mode) + ", direction " +
                              std::to_string(c.direction));
            CHECK(screen::FindColourPixel(whole, patch, found, 0, 0, w, h, c.mode, c.direction,
                                          false));
            CHECK_EQ(found, c.expected);
        }
        platform::Bitmap inked;
        CHECK(screen::ThresholdBitmap(whole, patch, platform::Rgb(0, 0, 0), inked, 0));
        const Pixels two = Read24(os, inked);
        CHECK(two.ok && two.At(p.left, p.top) == Quad(PaintScene::kPatch) &&
              two.At(0, 0) == (platform::RgbQuad{0, 0, 0, 0}));
    }
    {
        check::Section s("the template on a real capture");
        platform::Point found{-7, -7};
        CHECK(screen::FindBitmap(window, kTemplateResource, found, 0, 0, w, h));
        const platform::Point centre{PaintScene::kTemplateAt.x + kTemplateWidth / 2,
                                     PaintScene::kTemplateAt.y + kTemplateHeight / 2};
        CHECK_EQ(found, centre);
        // In a rectangle of its own the centre is reported in the same coordinates.
        found = {-7, -7};
        CHECK(screen::FindBitmap(window, kTemplateResource, found, centre.x - 10, centre.y - 10,
                                 centre.x + 10, centre.y + 10));
        CHECK_EQ(found, centre);
        // The desktop window searches the live screen in screen coordinates.
        found = {-7, -7};
        CHECK(screen::FindBitmap(os.DesktopWindow(), kTemplateResource, found, r.left, r.top,
                                 r.right, r.bottom));
        CHECK_EQ(found, (platform::Point{r.left + centre.x, r.top + centre.y}));
        // Cut one column short of the template: not found, the point untouched.
        found = {-7, -7};
        CHECK(!screen::FindBitmap(window, kTemplateResource, found, 0, 0,
                                  PaintScene::kTemplateAt.x + kTemplateWidth - 2, h));
        CHECK_EQ(found, (platform::Point{-7, -7}));
    }
    {
        check::Section s("captures across the snapshot's edge are black beyond it");
        platform::Bitmap corner;
        CHECK(screen::CaptureRect(window, w - 2, h - 2, w + 5, h + 5, corner));
        CHECK(screen::GetBitmapSize(corner) == (screen::BitmapSize{8, 8}));
        const Pixels pixels = Read24(os, corner);
        CHECK(pixels.ok);
        if (pixels.ok && pixels.width == 8 && pixels.height == 8) {
            CHECK_EQ(pixels.At(0, 0), Quad(PaintScene::kBackground));
            CHECK_EQ(pixels.At(2, 0), Quad(PaintScene::kRight));  // the snapshot's last column
            CHECK_EQ(pixels.At(3, 0), (platform::RgbQuad{0, 0, 0, 0}));
            CHECK_EQ(pixels.At(0, 3), (platform::RgbQuad{0, 0, 0, 0}));
        }
        CHECK_EQ(screen::CountColour(window, platform::Rgb(0, 0, 0), -10, -10, -1, -1, 0), 100);
        CHECK(screen::CanCaptureRect(window, screen::Rect{-10, -10, -1, -1}));
        CHECK(!screen::CanCaptureRect(window, screen::Rect{5, 5, 4, 5}));
    }
    {
        check::Section s("a picture in the picture folder replaces the template");
        // The override of resource 100: 4 x 3 pixels of the patch's colour.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "zentrel_win32_pictures";
        std::filesystem::create_directories(folder);
        CHECK(platform::WriteBmpFile((folder / screen::PictureFileName(kTemplateResource)).string(),
                                     platform::RgbImage(4, 3, patch)));
        screen::SetPictureFolder(folder.string());
        platform::Point found{-7, -7};
        CHECK(screen::FindBitmap(window, kTemplateResource, found, 0, 0, w, h));
        CHECK_EQ(found, (platform::Point{p.left + 2, p.top + 1}));
        const Pixels loaded = Read24(os, screen::LoadBitmapResource(kTemplateResource));
        CHECK(loaded.ok && loaded.width == 4 && loaded.height == 3 &&
              loaded.At(3, 2) == Quad(PaintScene::kPatch));
        screen::SetPictureFolder("");
        std::filesystem::remove_all(folder);
        CHECK(screen::FindBitmap(window, kTemplateResource, found, 0, 0, w, h));
        CHECK_EQ(found, (platform::Point{PaintScene::kTemplateAt.x + kTemplateWidth / 2,
                                         PaintScene::kTemplateAt.y + kTemplateHeight / 2}));
        CHECK(screen::PictureProblems().empty());
    }
    {
        check::Section s("window captures repeat the snapshot until the next one");
        probe::Look changed = PaintScene::WindowOptions().look;
        changed.background = RGB(90, 90, 90);
        scene.window.Repaint(changed);
        probe::Settle(100);
        const int backgroundPixels = w * h - patchPixels - kTemplateWidth * kTemplateHeight;
        CHECK_EQ(screen::CountColour(window, background, 0, 0, w - 1, h - 1, 0), backgroundPixels);
        CHECK_EQ(screen::CountColour(os.DesktopWindow(), platform::Rgb(90, 90, 90), r.left, r.top,
                                     r.right - 1, r.bottom - 1, 0),
                 backgroundPixels);
        CHECK(screen::SnapshotWindow(window));
        CHECK_EQ(screen::CountColour(window, platform::Rgb(90, 90, 90), 0, 0, w - 1, h - 1, 0),
                 backgroundPixels);
    }
    screen::WindowSnapshot.Reset();
}

// Window-relative coordinates start at the outer corner, frame included.
void CheckFramedWindowCoordinates() {
    check::Section section("framed window coordinates");
    Options o;
    o.title = "Zentrel Framed Probe";
    o.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    o.exStyle = WS_EX_TOPMOST;
    o.outer = Rect(600, 500, 300, 200);
    o.look.background = RGB(200, 200, 30);
    o.look.hasPatch = true;
    o.look.patch = RECT{0, 0, 10, 10};
    o.look.patchColour = RGB(5, 6, 7);
    ProbeWindow framed(o);
    probe::Settle(200);
    const POINT offset = probe::ClientOffset(framed.Hwnd());
    CHECK(offset.y > 0);  // a caption above the client area
    CHECK(screen::SnapshotWindow(framed.Handle()));
    CHECK_EQ(screen::CountColour(framed.Handle(), platform::Rgb(5, 6, 7), offset.x, offset.y,
                                 offset.x + 9, offset.y + 9, 0),
             100);
    // The frame covers the outer corner: only what of the patch lies within 10 x 10 of it.
    CHECK_EQ(screen::CountColour(framed.Handle(), platform::Rgb(5, 6, 7), 0, 0, 9, 9, 0),
             std::max(0L, 10 - offset.x) * std::max(0L, 10 - offset.y));
    screen::WindowSnapshot.Reset();
}

// ---- the program ----

void CheckProgramFile(platform::System& os) {
    check::Section section("program file");
    const std::string path = os.ModuleFileName();
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string name = "zentrel_win32_test.exe";
    CHECK(lower.size() > name.size() &&
          lower.compare(lower.size() - name.size(), name.size(), name) == 0);
    CHECK(path.find('\\') != std::string::npos);  // a full path
    CHECK(std::filesystem::exists(path));
    const std::string folder = screen::PictureFolderBeside(path);
    CHECK_EQ(folder, path.substr(0, path.size() - name.size()) + "pictures");
}

// ---- input ----

void CheckPointerAndButtons(platform::System& os) {
    check::Section section("pointer and buttons");
    const auto desktop = os.WindowRectOf(os.DesktopWindow());
    CHECK(desktop && desktop->left == 0 && desktop->top == 0 &&
          desktop->right == os.ScreenWidth() && desktop->bottom == os.ScreenHeight());
    CHECK(!os.MouseButtonsSwapped());

    for (const platform::Point p : {platform::Point{10, 20}, platform::Point{640, 512}}) {
        CHECK(os.SetCursorPos(p));
        CHECK_EQ(os.CursorPos(), p);
    }
    // Absolute moves land on the pixel asked for, corners included.
    const std::int32_t right = os.ScreenWidth() - 1;
    const std::int32_t bottom = os.ScreenHeight() - 1;
    for (const platform::Point p :
         {platform::Point{0, 0}, platform::Point{640, 512}, platform::Point{101, 203},
          platform::Point{right, bottom}, platform::Point{333, 777}}) {
        CHECK_EQ(screen::MoveMouseTo(p.x, p.y), 1u);
        const platform::Point at = os.CursorPos();
        if (!CHECK(at == p)) {
            std::printf("  moved to (%d, %d), asked for (%d, %d)\n", at.x, at.y, p.x, p.y);
        }
    }

    // Button state follows the synthetic events.
    Options o;
    o.title = "Zentrel Button Pad";
    o.outer = Rect(900, 600, 100, 100);
    o.exStyle = WS_EX_TOPMOST;
    ProbeWindow pad(o);
    probe::Settle();
    os.SetCursorPos(platform::Point{950, 650});
    CHECK(!os.IsKeyDownAsync(VK_LBUTTON));
    os.SendMouseInput(0, 0, platform::mouse::kLeftDown);
    CHECK(os.IsKeyDownAsync(VK_LBUTTON));
    CHECK(screen::IsMouseButtonDown(false));
    CHECK(!screen::IsMouseButtonDown(true));
    os.SendMouseInput(0, 0, platform::mouse::kLeftUp);
    CHECK(!os.IsKeyDownAsync(VK_LBUTTON));
    os.SendMouseInput(0, 0, platform::mouse::kRightDown);
    CHECK(screen::IsMouseButtonDown(true));
    os.SendMouseInput(0, 0, platform::mouse::kRightUp);
    CHECK(!screen::IsMouseButtonDown(true));
    probe::Settle(50);
    const auto& mouse = pad.Received().mouse;
    CHECK_EQ(mouse.size(), std::size_t{4});
    if (mouse.size() == 4) {
        CHECK_EQ(mouse[0].message, UINT{WM_LBUTTONDOWN});
        CHECK_EQ(mouse[1].message, UINT{WM_LBUTTONUP});
        CHECK_EQ(mouse[2].message, UINT{WM_RBUTTONDOWN});
        CHECK_EQ(mouse[3].message, UINT{WM_RBUTTONUP});
        CHECK(mouse[0].client.x == 50 && mouse[0].client.y == 50);
    }

    // A key chord reaches the focused window.
    CHECK(os.SetForegroundWindow(pad.Handle()));
    probe::Settle(50);
    pad.Received().keys.clear();
    pad.Received().keyMessages.clear();
    CHECK_EQ(os.SendKeyInput(platform::vk::kControl, true), 1u);
    CHECK(os.IsKeyDownAsync(platform::vk::kControl));
    CHECK_EQ(os.SendKeyInput(platform::vk::kZero, true), 1u);
    CHECK_EQ(os.SendKeyInput(platform::vk::kZero, false), 1u);
    CHECK_EQ(os.SendKeyInput(platform::vk::kControl, false), 1u);
    CHECK(!os.IsKeyDownAsync(platform::vk::kControl));
    probe::Settle(50);
    const auto& keys = pad.Received().keys;
    const std::vector<WPARAM> expectedKeys{VK_CONTROL, '0', '0', VK_CONTROL};
    const std::vector<UINT> expectedMessages{WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP, WM_KEYUP};
    CHECK(keys == expectedKeys);
    CHECK(pad.Received().keyMessages == expectedMessages);
}

void CheckClickAt(platform::System& os) {
    check::Section section("screen::ClickAt");
    Options o;
    o.title = "Zentrel Click Target";
    o.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    o.exStyle = WS_EX_TOPMOST;
    o.outer = Rect(100, 480, 300, 220);
    ProbeWindow target(o);
    probe::Settle(200);
    const POINT offset = probe::ClientOffset(target.Hwnd());
    const platform::Point home{1100, 950};
    screen::SeedRandom(7);

    // The 6 x 6 square around (100, 100), window-relative (frame included).
    constexpr int kX1 = 97, kY1 = 97, kX2 = 103, kY2 = 103;
    for (int i = 0; i < 12; ++i) {
        os.SetCursorPos(home);
        target.Received().mouse.clear();
        CHECK(screen::ClickAt(target.Handle(), kX1, kY1, kX2, kY2, screen::kPrimaryButton, true, 20,
                              0));
        CHECK_EQ(os.CursorPos(), home);
        probe::Settle(30);
        const auto& mouse = target.Received().mouse;
        CHECK_EQ(mouse.size(), std::size_t{2});
        if (mouse.size() != 2) continue;
        CHECK_EQ(mouse[0].message, UINT{WM_LBUTTONDOWN});
        CHECK_EQ(mouse[1].message, UINT{WM_LBUTTONUP});
        const LONG x = mouse[0].client.x + offset.x;
        const LONG y = mouse[0].client.y + offset.y;
        CHECK(x >= kX1 && x < kX2 && y >= kY1 && y < kY2);
        CHECK(mouse[1].client.x == mouse[0].client.x && mouse[1].client.y == mouse[0].client.y);
    }

    // Without the restore flag the pointer stays on the click point.
    os.SetCursorPos(home);
    CHECK(screen::ClickAt(target.Handle(), 150, 60, 151, 61, screen::kPrimaryButton, false, 20, 0));
    const auto outer = os.WindowRectOf(target.Handle());
    CHECK(outer && os.CursorPos() == (platform::Point{outer->left + 150, outer->top + 60}));
    probe::Settle(30);

    // A window that has gone gets nothing, and the pointer stays where it is.
    const WindowHandle gone = target.Handle();
    target.Destroy();
    os.SetCursorPos(home);
    CHECK(!screen::ClickAt(gone, kX1, kY1, kX2, kY2, screen::kPrimaryButton, true, 20, 0));
    CHECK_EQ(os.CursorPos(), home);
}

// ---- time and messages ----

void CheckTimeAndMessages(platform::System& os) {
    check::Section section("time and messages");
    Options o;
    o.title = "Zentrel Message Probe";
    o.outer = Rect(1000, 50, 50, 50);
    ProbeWindow window(o);
    probe::Settle(50);

    ::PostMessageA(window.Hwnd(), WM_APP, 0, 0);
    ::PostMessageA(window.Hwnd(), WM_APP, 0, 0);
    os.PumpMessages();
    CHECK_EQ(window.Received().appMessages, 2);
    ::PostMessageA(window.Hwnd(), WM_APP, 0, 0);
    screen::WaitPumpingMessages(20);
    CHECK_EQ(window.Received().appMessages, 3);

    // The tick counter moves in steps of the system timer (about 16 ms on Windows and Wine),
    // so a 60 ms sleep shows as at least 60 ms less one step.
    constexpr std::uint32_t kTickStep = 16;
    const std::uint32_t start = os.TickCount();
    os.Sleep(60);
    CHECK(os.TickCount() - start >= 60 - kTickStep);
}

// ---- window timers ----

// Pumps the thread's messages with the backend for about `milliseconds`.
void PumpFor(platform::System& os, std::uint32_t milliseconds) {
    const std::uint32_t start = ::GetTickCount();
    while (::GetTickCount() - start < milliseconds) {
        os.PumpMessages();
        ::Sleep(5);
    }
    os.PumpMessages();
}

void CheckWindowTimers(platform::System& os) {
    check::Section section("window timers");
    Options o;
    o.title = "Zentrel Timer Probe";
    o.outer = Rect(1000, 120, 50, 50);
    ProbeWindow window(o);
    probe::Settle(50);
    const WindowHandle owner = window.Handle();

    // A 50 ms timer pumped for 300 ms: 6 periods, give or take the system timer's step and a
    // late first expiry.
    int ticks = 0;
    bool inside = false;
    bool reentered = false;
    CHECK(os.SetTimer(owner, 7, 50, [&] {
        reentered = reentered || inside;
        inside = true;
        ++ticks;
        inside = false;
    }));
    PumpFor(os, 300);
    CHECK(ticks >= 4 && ticks <= 7);
    CHECK(!reentered);

    // Killed, it ticks no more; a second kill finds nothing.
    CHECK(os.KillTimer(owner, 7));
    const int afterKill = ticks;
    PumpFor(os, 150);
    CHECK_EQ(ticks, afterKill);
    CHECK(!os.KillTimer(owner, 7));

    // Arming a running id replaces its callback.
    int first = 0;
    int second = 0;
    CHECK(os.SetTimer(owner, 8, 50, [&] { ++first; }));
    CHECK(os.SetTimer(owner, 8, 50, [&] { ++second; }));
    PumpFor(os, 200);
    CHECK_EQ(first, 0);
    CHECK(second >= 2);

    // A handler that kills its own timer ticks once (a one-shot).
    int oneShot = 0;
    CHECK(os.SetTimer(owner, 9, 30, [&] {
        ++oneShot;
        os.KillTimer(owner, 9);
    }));
    PumpFor(os, 200);
    CHECK_EQ(oneShot, 1);

    // A handler that pumps messages itself is not entered again by its own timer; the tick it
    // held back comes once it returns.
    int nested = 0;
    bool nestedInside = false;
    bool nestedReentered = false;
    CHECK(os.SetTimer(owner, 10, 20, [&] {
        nestedReentered = nestedReentered || nestedInside;
        nestedInside = true;
        if (++nested == 1) PumpFor(os, 100);
        nestedInside = false;
    }));
    PumpFor(os, 200);
    CHECK(!nestedReentered);
    CHECK(nested >= 2);

    // No owner window: refused. Destroyed owner: its timers are gone.
    CHECK(!os.SetTimer(platform::kNoWindow, 11, 50, [] {}));
    window.Destroy();
    const int beforeDestroy = second;
    PumpFor(os, 120);
    CHECK_EQ(second, beforeDestroy);
    CHECK(!os.KillTimer(owner, 8));
}

}  // namespace

int main() {
    platform::win32::Win32System os;
    platform::ScopedSystem installed(os);

    CheckWindowQueries(os);
    CheckTopLevelOrderAndFinders(os);
    CheckForeground(os);
    CheckDescendants(os);
    CheckCandidateList();
    CheckBitmaps(os);
    CheckScreenCapture(os);
    CheckSnapshotAndCounting(os);
    CheckFramedWindowCoordinates();
    CheckProgramFile(os);
    CheckPointerAndButtons(os);
    CheckClickAt(os);
    CheckTimeAndMessages(os);
    CheckWindowTimers(os);
    return check::Summary();
}
