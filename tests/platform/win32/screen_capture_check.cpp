// A copy of the screen through the backend: the paint window's pixels, the test bitmap on it,
// and one column and one row beyond it, its neighbours; and what it holds under a see-through
// overlay.

#include <windows.h>

#include <cstdio>

#include "platform/rgb_image.h"
#include "platform/system.h"
#include "tests/platform/win32/backend_checks.h"
#include "tests/platform/win32/bitmap_pixels.h"
#include "tests/platform/win32/paint_scene.h"
#include "tests/platform/win32/test_bitmap.h"
#include "tests/win32/check.h"
#include "tests/win32/under_wine.h"

namespace backend_check {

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

    // A see-through overlay over the paint window, opaque to the eye. A copy of the screen
    // without CAPTUREBLT leaves layered windows out on Windows, so it holds the paint window's
    // pixels there; Wine copies the X screen, where the overlay is drawn like any window.
    probe::Options overlayOptions;
    overlayOptions.title = "Zentrel Overlay Probe";
    overlayOptions.outer = r;
    overlayOptions.exStyle = WS_EX_TOPMOST | WS_EX_LAYERED | WS_EX_TRANSPARENT;
    overlayOptions.look.background = RGB(255, 0, 255);
    probe::ProbeWindow overlay(overlayOptions);
    ::SetLayeredWindowAttributes(overlay.Hwnd(), 0, 255, LWA_ALPHA);
    ::RedrawWindow(overlay.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    probe::Settle(300);
    CHECK(os.IsClickThrough(overlay.Handle()));
    const platform::Bitmap under = os.CaptureScreen(r.left, r.top, w, h, copied);
    CHECK(copied);
    const Pixels beneath = Read24(os, under);
    CHECK(beneath.ok);
    if (!beneath.ok) return;
    const platform::RgbQuad overlayPixel = Quad(overlayOptions.look.background);
    int overlaid = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) overlaid += beneath.At(x, y) == overlayPixel;
    }
    std::printf(
        "  a click-through overlay over the paint window: %d of %d pixels copied are the "
        "overlay's\n",
        overlaid, w * h);
    const bool copiesLayeredWindows = check::UnderWine();
    CHECK_EQ(overlaid, copiesLayeredWindows ? w * h : 0);
    if (!copiesLayeredWindows) {
        CHECK_EQ(beneath.At(p.left, p.top), Quad(PaintScene::kPatch));
        CHECK_EQ(beneath.At(0, 0), Quad(PaintScene::kBackground));
    }
}

}  // namespace backend_check
