#include "game/click_gate.h"

#include <cstdint>
#include <optional>

#include "platform/system.h"
#include "screen/geometry.h"
#include "screen/input.h"

namespace game {

ClickRefusal CheckClick(platform::WindowHandle gameWindow, platform::Point screenPoint) {
    if (screen::IsMouseButtonDown(false)) return ClickRefusal::kButtonHeld;
    platform::System& os = platform::Os();
    if (gameWindow == platform::kNoWindow || os.ForegroundWindow() != gameWindow) {
        return ClickRefusal::kNotInFront;
    }
    const platform::WindowHandle under = os.WindowFromPoint(screenPoint);
    if (under != gameWindow && screen::TopLevelWindowOf(under) != gameWindow) {
        return ClickRefusal::kCovered;
    }
    return ClickRefusal::kNone;
}

bool IsAreaCovered(platform::WindowHandle gameWindow, const screen::Rect& area) {
    platform::System& os = platform::Os();
    const std::optional<platform::WindowRect> outer = os.WindowRectOf(gameWindow);
    if (!outer) return true;
    // Half-open on screen, in 64 bits: the area's edges may be any 32-bit values.
    const std::int64_t left = std::int64_t{outer->left} + area.left;
    const std::int64_t top = std::int64_t{outer->top} + area.top;
    const std::int64_t right = std::int64_t{outer->left} + area.right + 1;
    const std::int64_t bottom = std::int64_t{outer->top} + area.bottom + 1;
    const platform::WindowHandle game = screen::TopLevelWindowOf(gameWindow);
    for (const platform::WindowHandle window : os.TopLevelWindows()) {
        if (window == game) return false;  // topmost first: the rest lie below the game
        // A click-through overlay shows over the game, but a capture does not copy it and the
        // mouse passes through it: neither the reading nor a click meets it.
        if (!os.IsWindowVisible(window) || os.IsMinimized(window) || os.IsCloaked(window) ||
            os.IsClickThrough(window)) {
            continue;
        }
        const std::optional<platform::WindowRect> r = os.WindowRectOf(window);
        if (r && r->left < right && left < r->right && r->top < bottom && top < r->bottom) {
            return true;
        }
    }
    return false;
}

}  // namespace game
