#include "screen/capture.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/system.h"
#include "screen/cx_image.h"
#include "screen/snapshot_area.h"

namespace screen {

bool SnapshotWindow(CaptureSource& source, platform::WindowHandle window) {
    Snapshot& snapshot = source.WindowSnapshot();
    platform::System& os = platform::Os();
    const std::optional<platform::WindowRect> outer = os.WindowRectOf(window);
    if (!outer) {
        snapshot.Reset();
        return false;
    }
    // The last picture goes before the new one is taken; its pixel memory stays for the new
    // pixels when the window kept its size.
    snapshot.Replace(platform::Bitmap());
    // The platform's right and bottom lie just outside the window; taken as inclusive edges
    // they add the column and row beyond it.
    platform::Bitmap picture;
    const bool copied = CaptureRect(source, os.DesktopWindow(), outer->left, outer->top,
                                    outer->right, outer->bottom, picture);
    snapshot.Replace(std::move(picture));
    if (copied) snapshot.NoteSource(*outer);
    return copied;
}

bool SnapshotWindowAreas(CaptureSource& source, platform::WindowHandle window,
                         std::span<const Rect> plan) {
    const std::optional<platform::WindowRect> outer = platform::Os().WindowRectOf(window);
    if (!outer) {
        source.WindowSnapshot().Reset();
        return false;
    }
    if (!SnapshotWindowAreas(source, *outer, plan)) return false;
    source.WindowSnapshot().NoteSource(*outer);
    return true;
}

bool SnapshotWindowAreas(CaptureSource& source, const platform::WindowRect& outer,
                         std::span<const Rect> plan) {
    Snapshot& snapshot = source.WindowSnapshot();
    // The same picture as SnapshotWindow's: the far edges included.
    const std::optional<CaptureSize> size =
        CaptureSizeOf(Rect{outer.left, outer.top, outer.right, outer.bottom});
    if (!size || !snapshot.StartAreas({outer.left, outer.top}, size->width, size->height)) {
        snapshot.Reset();
        return false;
    }
    snapshot.PlanAreas(plan);
    return true;
}

bool CaptureRect(CaptureSource& source, platform::WindowHandle window, std::int32_t left,
                 std::int32_t top, std::int32_t right, std::int32_t bottom, platform::Bitmap& out) {
    const std::optional<CaptureSize> size = CaptureSizeOf(Rect{left, top, right, bottom});
    if (!size) {
        out.Reset();
        return false;
    }
    platform::System& os = platform::Os();
    if (source.IsDesktopWindow(window)) {
        bool copied = false;
        out = os.CaptureScreen(left, top, size->width, size->height, copied);
        return copied;
    }
    // Every other window is cut from the frozen snapshot; the handle plays no further part.
    Snapshot& snapshot = source.WindowSnapshot();
    if (!snapshot) {
        out.Reset();
        return false;
    }
    if (const CxImage* pixels = snapshot.PixelsFor(Rect{left, top, right, bottom})) {
        // From memory: one bitmap made from the rows, no copy between bitmaps.
        CxImage area;
        out = CutFromPicture(*pixels, left, top, size->width, size->height, area)
                  ? area.ToBitmap()
                  : platform::Bitmap();
        return static_cast<bool>(out);
    }
    out = os.CopyBitmapArea(snapshot.GetBitmap(), left, top, size->width, size->height);
    return static_cast<bool>(out);
}

bool CaptureRect(CaptureSource& source, platform::WindowHandle window, const Rect& rect,
                 platform::Bitmap& out) {
    return CaptureRect(source, window, rect.left, rect.top, rect.right, rect.bottom, out);
}

bool CanCaptureRect(CaptureSource& source, platform::WindowHandle window, const Rect& rect) {
    if (!CaptureSizeOf(rect)) return false;
    return source.IsDesktopWindow(window) || static_cast<bool>(source.WindowSnapshot());
}

BitmapSize GetBitmapSize(const platform::Bitmap& bitmap) {
    if (!bitmap) return {};
    const std::optional<platform::BitmapInfo> info = platform::Os().DescribeBitmap(bitmap);
    if (!info) return {};
    return {info->width, info->height};
}

}  // namespace screen
