#include "game/click_gate.h"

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

}  // namespace game
