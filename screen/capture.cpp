#include "screen/capture.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/system.h"
#include "screen/cx_image.h"
#include "screen/screen_state.h"
#include "screen/snapshot_area.h"

namespace screen {

bool IsDesktopWindow(platform::WindowHandle window) {
    // The desktop window of a system never changes; a new system brings a new generation.
    static std::uint64_t generation = 0;
    static platform::WindowHandle desktop = platform::kNoWindow;
    static bool known = false;
    const std::uint64_t now = platform::SystemGeneration();
    if (!known || generation != now) {
        desktop = platform::Os().DesktopWindow();
        generation = now;
        known = true;
    }
    return window == desktop;
}

bool SnapshotWindow(platform::WindowHandle window) {
    platform::System& os = platform::Os();
    const std::optional<platform::WindowRect> outer = os.WindowRectOf(window);
    if (!outer) {
        WindowSnapshot.Reset();
        return false;
    }
    // The last picture goes before the new one is taken; its pixel memory stays for the new
    // pixels when the window kept its size.
    WindowSnapshot.Replace(platform::Bitmap());
    // The platform's right and bottom lie just outside the window; taken as inclusive edges
    // they add the column and row beyond it.
    platform::Bitmap picture;
    const bool copied = CaptureRect(os.DesktopWindow(), outer->left, outer->top, outer->right,
                                    outer->bottom, picture);
    WindowSnapshot.Replace(std::move(picture));
    if (copied) WindowSnapshot.NoteSource(*outer);
    return copied;
}

bool SnapshotWindowAreas(platform::WindowHandle window, std::span<const Rect> plan) {
    const std::optional<platform::WindowRect> outer = platform::Os().WindowRectOf(window);
    if (!outer) {
        WindowSnapshot.Reset();
        return false;
    }
    if (!SnapshotWindowAreas(*outer, plan)) return false;
    WindowSnapshot.NoteSource(*outer);
    return true;
}

bool SnapshotWindowAreas(const platform::WindowRect& outer, std::span<const Rect> plan) {
    // The same picture as SnapshotWindow's: the far edges included.
    const std::optional<CaptureSize> size =
        CaptureSizeOf(Rect{outer.left, outer.top, outer.right, outer.bottom});
    if (!size || !WindowSnapshot.StartAreas({outer.left, outer.top}, size->width, size->height)) {
        WindowSnapshot.Reset();
        return false;
    }
    WindowSnapshot.PlanAreas(plan);
    return true;
}

void PlanSnapshotAreas(std::span<const Rect> plan) { WindowSnapshot.PlanAreas(plan); }

bool CaptureRect(platform::WindowHandle window, std::int32_t left, std::int32_t top,
                 std::int32_t right, std::int32_t bottom, platform::Bitmap& out) {
    const std::optional<CaptureSize> size = CaptureSizeOf(Rect{left, top, right, bottom});
    if (!size) {
        out.Reset();
        return false;
    }
    platform::System& os = platform::Os();
    if (IsDesktopWindow(window)) {
        bool copied = false;
        out = os.CaptureScreen(left, top, size->width, size->height, copied);
        return copied;
    }
    // Every other window is cut from the frozen snapshot; the handle plays no further part.
    if (!WindowSnapshot) {
        out.Reset();
        return false;
    }
    if (const CxImage* pixels = WindowSnapshot.PixelsFor(Rect{left, top, right, bottom})) {
        // From memory: one bitmap made from the rows, no copy between bitmaps.
        CxImage area;
        out = CutFromPicture(*pixels, left, top, size->width, size->height, area)
                  ? area.ToBitmap()
                  : platform::Bitmap();
        return static_cast<bool>(out);
    }
    out = os.CopyBitmapArea(WindowSnapshot.GetBitmap(), left, top, size->width, size->height);
    return static_cast<bool>(out);
}

bool CaptureRect(platform::WindowHandle window, const Rect& rect, platform::Bitmap& out) {
    return CaptureRect(window, rect.left, rect.top, rect.right, rect.bottom, out);
}

bool CanCaptureRect(platform::WindowHandle window, const Rect& rect) {
    if (!CaptureSizeOf(rect)) return false;
    return IsDesktopWindow(window) || static_cast<bool>(WindowSnapshot);
}

BitmapSize GetBitmapSize(const platform::Bitmap& bitmap) {
    if (!bitmap) return {};
    const std::optional<platform::BitmapInfo> info = platform::Os().DescribeBitmap(bitmap);
    if (!info) return {};
    return {info->width, info->height};
}

}  // namespace screen
