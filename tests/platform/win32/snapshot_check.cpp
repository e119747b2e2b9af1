// The portable screen access over the backend: the window snapshot and captures from it,
// colour counts, the outermost pixels of a colour, template search on a real capture and with
// a picture folder, captures across the snapshot's edge, and window-relative coordinates that
// start at the outer corner of a framed window.

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/bmp_file.h"
#include "platform/rgb_image.h"
#include "platform/system.h"
#include "screen/capture.h"
#include "screen/colour.h"
#include "screen/picture_folder.h"
#include "screen/rect.h"
#include "screen/template_search.h"
#include "tests/platform/win32/backend_checks.h"
#include "tests/platform/win32/bitmap_pixels.h"
#include "tests/platform/win32/paint_scene.h"
#include "tests/platform/win32/test_bitmap.h"
#include "tests/platform/win32/window_places.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"

namespace backend_check {

using platform::WindowHandle;
using probe::Options;
using probe::ProbeWindow;

namespace {

platform::Colour ColourOf(COLORREF colour) {
    return platform::Rgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

}  // namespace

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
    screen::CaptureSource captures;

    CHECK(screen::SnapshotWindow(captures, window));
    {
        check::Section s("the snapshot is one column and one row larger than the window");
        platform::Bitmap whole;
        CHECK(screen::CaptureRect(captures, window, 0, 0, w, h, whole));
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
        CHECK(screen::CaptureRect(captures, window, p.left, p.top, p.left, p.top, corner));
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
            CHECK_EQ(screen::CountColour(captures, window, c.colour, c.area.left, c.area.top,
                                         c.area.right, c.area.bottom, c.tolerance),
                     c.expected);
        }
    }
    {
        check::Section s("outermost pixels of a colour");
        platform::Bitmap whole;
        screen::CaptureRect(captures, window, 0, 0, w, h, whole);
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
                                          false, screen::kExactColour));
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
        CHECK(screen::FindBitmap(captures, window, kTemplateResource, found, 0, 0, w, h,
                                 screen::kExactColour));
        const platform::Point centre{PaintScene::kTemplateAt.x + kTemplateWidth / 2,
                                     PaintScene::kTemplateAt.y + kTemplateHeight / 2};
        CHECK_EQ(found, centre);
        // In a rectangle of its own the centre is reported in the same coordinates.
        found = {-7, -7};
        CHECK(screen::FindBitmap(captures, window, kTemplateResource, found, centre.x - 10,
                                 centre.y - 10, centre.x + 10, centre.y + 10,
                                 screen::kExactColour));
        CHECK_EQ(found, centre);
        // The desktop window searches the live screen in screen coordinates.
        found = {-7, -7};
        CHECK(screen::FindBitmap(captures, os.DesktopWindow(), kTemplateResource, found, r.left,
                                 r.top, r.right, r.bottom, screen::kExactColour));
        CHECK_EQ(found, (platform::Point{r.left + centre.x, r.top + centre.y}));
        // Cut one column short of the template: not found, the point untouched.
        found = {-7, -7};
        CHECK(!screen::FindBitmap(captures, window, kTemplateResource, found, 0, 0,
                                  PaintScene::kTemplateAt.x + kTemplateWidth - 2, h,
                                  screen::kExactColour));
        CHECK_EQ(found, (platform::Point{-7, -7}));
    }
    {
        check::Section s("captures across the snapshot's edge are black beyond it");
        platform::Bitmap corner;
        CHECK(screen::CaptureRect(captures, window, w - 2, h - 2, w + 5, h + 5, corner));
        CHECK(screen::GetBitmapSize(corner) == (screen::BitmapSize{8, 8}));
        const Pixels pixels = Read24(os, corner);
        CHECK(pixels.ok);
        if (pixels.ok && pixels.width == 8 && pixels.height == 8) {
            CHECK_EQ(pixels.At(0, 0), Quad(PaintScene::kBackground));
            CHECK_EQ(pixels.At(2, 0), Quad(PaintScene::kRight));  // the snapshot's last column
            CHECK_EQ(pixels.At(3, 0), (platform::RgbQuad{0, 0, 0, 0}));
            CHECK_EQ(pixels.At(0, 3), (platform::RgbQuad{0, 0, 0, 0}));
        }
        CHECK_EQ(screen::CountColour(captures, window, platform::Rgb(0, 0, 0), -10, -10, -1, -1, 0),
                 100);
        CHECK(screen::CanCaptureRect(captures, window, screen::Rect{-10, -10, -1, -1}));
        CHECK(!screen::CanCaptureRect(captures, window, screen::Rect{5, 5, 4, 5}));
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
        CHECK(screen::FindBitmap(captures, window, kTemplateResource, found, 0, 0, w, h,
                                 screen::kExactColour));
        CHECK_EQ(found, (platform::Point{p.left + 2, p.top + 1}));
        const Pixels loaded = Read24(os, screen::LoadBitmapResource(kTemplateResource));
        CHECK(loaded.ok && loaded.width == 4 && loaded.height == 3 &&
              loaded.At(3, 2) == Quad(PaintScene::kPatch));
        screen::SetPictureFolder("");
        std::filesystem::remove_all(folder);
        CHECK(screen::FindBitmap(captures, window, kTemplateResource, found, 0, 0, w, h,
                                 screen::kExactColour));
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
        CHECK_EQ(screen::CountColour(captures, window, background, 0, 0, w - 1, h - 1, 0),
                 backgroundPixels);
        CHECK_EQ(screen::CountColour(captures, os.DesktopWindow(), platform::Rgb(90, 90, 90),
                                     r.left, r.top, r.right - 1, r.bottom - 1, 0),
                 backgroundPixels);
        CHECK(screen::SnapshotWindow(captures, window));
        CHECK_EQ(
            screen::CountColour(captures, window, platform::Rgb(90, 90, 90), 0, 0, w - 1, h - 1, 0),
            backgroundPixels);
    }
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
    screen::CaptureSource captures;
    CHECK(screen::SnapshotWindow(captures, framed.Handle()));
    CHECK_EQ(screen::CountColour(captures, framed.Handle(), platform::Rgb(5, 6, 7), offset.x,
                                 offset.y, offset.x + 9, offset.y + 9, 0),
             100);
    // The frame covers the outer corner: only what of the patch lies within 10 x 10 of it.
    CHECK_EQ(screen::CountColour(captures, framed.Handle(), platform::Rgb(5, 6, 7), 0, 0, 9, 9, 0),
             std::max(0L, 10 - offset.x) * std::max(0L, 10 - offset.y));
}

}  // namespace backend_check
