#include "screen/capture.h"

#include <limits>
#include <optional>

#include "platform/system.h"
#include "screen/screen_state.h"

namespace screen {

bool SnapshotWindow(platform::WindowHandle window) {
    platform::System& os = platform::Os();
    const std::optional<platform::WindowRect> outer = os.WindowRectOf(window);
    WindowSnapshot.Reset();
    if (!outer) return false;
    // The platform's right and bottom lie just outside the window; taken as inclusive edges
    // they add the column and row beyond it.
    return CaptureRect(os.DesktopWindow(), outer->left, outer->top, outer->right, outer->bottom,
                       WindowSnapshot);
}

bool CaptureRect(platform::WindowHandle window, std::int32_t left, std::int32_t top,
                 std::int32_t right, std::int32_t bottom, platform::Bitmap& out) {
    const Rect rect{left, top, right, bottom};
    constexpr std::int64_t kMaxSide = std::numeric_limits<std::int32_t>::max();
    if (rect.Width() <= 0 || rect.Height() <= 0 || rect.Width() > kMaxSide ||
        rect.Height() > kMaxSide) {
        out.Reset();
        return false;
    }
    const auto width = static_cast<std::int32_t>(rect.Width());
    const auto height = static_cast<std::int32_t>(rect.Height());
    platform::System& os = platform::Os();
    if (window == os.DesktopWindow()) {
        bool copied = false;
        out = os.CaptureScreen(left, top, width, height, copied);
        return copied;
    }
    // Every other window is cut from the frozen snapshot; the handle plays no further part.
    if (!WindowSnapshot) {
        out.Reset();
        return false;
    }
    out = os.CopyBitmapArea(WindowSnapshot, left, top, width, height);
    return static_cast<bool>(out);
}

bool CaptureRect(platform::WindowHandle window, const Rect& rect, platform::Bitmap& out) {
    return CaptureRect(window, rect.left, rect.top, rect.right, rect.bottom, out);
}

BitmapSize GetBitmapSize(const platform::Bitmap& bitmap) {
    if (!bitmap) return {};
    const std::optional<platform::BitmapInfo> info = platform::Os().DescribeBitmap(bitmap);
    if (!info) return {};
    return {info->width, info->height};
}

}  // namespace screen
