// A copy of the screen through the backend: the paint window's pixels, the test bitmap on it,
// and one column and one row beyond it, its neighbours.

#include <windows.h>

#include "platform/rgb_image.h"
#include "platform/system.h"
#include "tests/platform/win32/backend_checks.h"
#include "tests/platform/win32/bitmap_pixels.h"
#include "tests/platform/win32/paint_scene.h"
#include "tests/platform/win32/test_bitmap.h"
#include "tests/win32/check.h"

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
}

}  // namespace backend_check
