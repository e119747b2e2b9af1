#include "screen/geometry.h"

#include <cmath>
#include <optional>

#include "platform/system.h"

namespace screen {

platform::Point WindowToScreen(platform::WindowHandle window, std::int32_t x, std::int32_t y) {
    const std::optional<platform::WindowRect> outer = platform::Os().WindowRectOf(window);
    if (!outer) return {x, y};
    // Summed in 64 bits so that no sum overflows; real screens are far inside 32 bits.
    return {static_cast<std::int32_t>(std::int64_t{x} + outer->left),
            static_cast<std::int32_t>(std::int64_t{y} + outer->top)};
}

bool PointsEqual(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return x1 == x2 && y1 == y2;
}

float PointDistance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // Differences in 64 bits and squares in double: exact wherever 32-bit squares would be,
    // and no overflow for points far apart.
    const double dx = static_cast<double>(std::int64_t{x2} - x1);
    const double dy = static_cast<double>(std::int64_t{y2} - y1);
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

bool IsPointInWindow(platform::WindowHandle window, std::int32_t x, std::int32_t y) {
    const std::optional<platform::WindowRect> outer = platform::Os().WindowRectOf(window);
    if (!outer) return false;
    const std::int64_t width = std::int64_t{outer->right} - outer->left;
    const std::int64_t height = std::int64_t{outer->bottom} - outer->top;
    return x >= 0 && x < width + 1 && y >= 0 && y < height + 1;
}

platform::WindowHandle TopLevelWindowOf(platform::WindowHandle window) {
    if (window == platform::kNoWindow) return platform::kNoWindow;
    platform::System& os = platform::Os();
    const platform::WindowHandle desktop = os.DesktopWindow();
    platform::WindowHandle current = window;
    while (current != desktop) {
        const platform::WindowHandle parent = os.Parent(current);
        if (parent == platform::kNoWindow || parent == desktop) break;
        current = parent;
    }
    return current;
}

}  // namespace screen
