// The zoom reset (Ctrl+0) and the zoom steps (Ctrl+minus, Ctrl+plus) that bring the game's page
// back to one page pixel per screen pixel: when each is due, and when its keys may go.

#include <cstdint>

#include "game/browser_window.h"
#include "game/game_locator.h"
#include "game/game_page.h"
#include "page/browser_zoom.h"
#include "platform/system.h"

namespace game {

// Whether the user holds a key that would turn the reset's Ctrl+0 into another command.
bool GameLocator::KeyHeld() {
    platform::System& os = platform::Os();
    for (const int key : {platform::vk::kShift, platform::vk::kControl, platform::vk::kMenu,
                          platform::vk::kLeftWindows, platform::vk::kRightWindows}) {
        if (os.IsKeyDownAsync(key)) return true;
    }
    return false;
}

bool GameLocator::ZoomKeysMayGo(platform::WindowHandle window) {
    platform::System& os = platform::Os();
    return os.ForegroundWindow() == window && !KeyHeld() &&
           os.WindowTitle(window, kWindowTitleBuffer) == location_.GameWindowTitle;
}

// The pending reset goes once its window has been in front for the delay, still shows the tab
// that held the game, and no key of the user's would turn Ctrl+0 into another command.
bool GameLocator::ZoomResetMayGo(platform::WindowHandle window) {
    const GameLocationState& location = location_;
    return location.ZoomResetPending &&
           platform::Os().TickCount() - location.ZoomTimerStart >= kZoomResetDelayMs &&
           ZoomKeysMayGo(window);
}

// A page seen at another scale is neither lost (no reset is due while it is seen) nor read. A
// step toward one to one is decided when the last one has been answered by a new scale (or
// none was sent), unless the steps have gone past one to one already: then no zoom level shows
// the page one to one, and one reset takes it back to the browser's default zoom.
void GameLocator::NoteScaledPage(platform::WindowHandle window, int scale) {
    GameLocationState& location = location_;
    platform::System& os = platform::Os();
    location.SeenScale = scale;
    location.PassesWithoutAnchor = 0;
    if (!location.ScaleOutOfReach) location.ZoomResetPending = false;
    if (!location.ScaledPageSeenInWindow && !location.AreaSeenInWindow &&
        !location.HomeIconSeenInWindow) {
        NoteGameWindowTitle(window);
    }
    location.ScaledPageSeenInWindow = true;
    // A step decided for another scale than the page shows now is decided anew.
    if (location.ZoomStepPending != 0 && scale != location.ZoomStepScale) {
        location.ZoomStepPending = 0;
    }
    if (location.ScaleOutOfReach || location.ZoomStepPending != 0) return;
    const bool above = scale > page::kScaleOne;
    // A step that went past one to one may have met another change of the page's scale (the
    // user's zoom, a monitor of another scale): the steps turn back once. Past it again, no zoom
    // level shows the page one to one: it goes back to the browser's default zoom, where the user
    // had it, once.
    const bool crossed =
        location.ScaleAtLastStep != 0 && (location.ScaleAtLastStep > page::kScaleOne) != above;
    if (location.ScaleAtLastStep != 0) {
        if (crossed && location.ZoomStepCrossings + 1 >= kZoomStepCrossings) {
            location.ScaleOutOfReach = true;
            location.ZoomResetPending = true;
            location.ZoomTimerStart = os.TickCount() - kZoomResetDelayMs;
            return;
        }
        if (os.TickCount() - location.LastZoomStepTick < kZoomStepDelayMs) return;
        if (location.ScaleAtLastStep == scale) {
            if (++location.ZoomStepsUnanswered >= kZoomStepsUnanswered &&
                os.TickCount() - location.LastZoomStepTick < kZoomKeysBackoffMs) {
                return;
            }
        } else {
            location.ZoomStepsUnanswered = 0;
        }
    }
    if (crossed) ++location.ZoomStepCrossings;
    location.ZoomStepPending = above ? -1 : 1;
    location.ZoomStepScale = scale;
    location.ZoomStepTimerStart = os.TickCount();
}

// Whether a page seen at `scale` while out of reach has been zoomed since the reset took it to
// the default zoom; if so, the steps start over. The scale it shows there is taken once the
// reset has had time to arrive.
bool GameLocator::ZoomedSinceOutOfReach(int scale) {
    GameLocationState& location = location_;
    if (location.OutOfReachScale == 0) {
        if (location.ZoomResetPending || !location.LastZoomResetTick ||
            platform::Os().TickCount() - *location.LastZoomResetTick < kZoomStepDelayMs) {
            return false;
        }
        location.OutOfReachScale = scale;
    }
    if (scale == location.OutOfReachScale) return false;
    location.ForgetZoomSteps();
    return true;
}

// The first step of a window waits as the reset does; the next ones go at once. The keys go
// only to the game window in front: while auto-play is on, the window is brought there (as
// auto-play keeps it there to play), else the step waits for the user to bring it.
bool GameLocator::ZoomStepMayGo(platform::WindowHandle window, bool autoPlay) {
    const GameLocationState& location = location_;
    if (location.ZoomStepPending == 0) return false;
    const std::uint32_t delay = location.ScaleAtLastStep == 0 ? kZoomResetDelayMs : 0;
    if (platform::Os().TickCount() - location.ZoomStepTimerStart < delay) return false;
    if (platform::Os().ForegroundWindow() != window && autoPlay) {
        BringGameToFront(window);
        return false;
    }
    return ZoomKeysMayGo(window);
}

// Ctrl+minus or Ctrl+plus in one key input, to a browser window only.
void GameLocator::ZoomStep(platform::WindowHandle window) {
    platform::System& os = platform::Os();
    GameLocationState& location = location_;
    const int direction = location.ZoomStepPending;
    location.ZoomStepPending = 0;
    location.ScaleAtLastStep = location.ZoomStepScale;
    location.LastZoomStepTick = os.TickCount();
    if (!IsBrowserWindow(window, windowClasses_.Of(window))) return;
    const int key = direction < 0 ? platform::vk::kOemMinus : platform::vk::kOemPlus;
    const platform::KeyStroke keys[] = {
        {platform::vk::kControl, true}, {key, true}, {key, false}, {platform::vk::kControl, false}};
    os.SendKeyInputs(keys);
}

// Ctrl+0 in one key input, to a browser window only; never combined with a size correction in
// the same pass.
void GameLocator::ZoomReset(platform::WindowHandle window) {
    platform::System& os = platform::Os();
    location_.ZoomResetPending = false;
    // A reset after zoom steps (the page lost on the way, or past one to one) ends them: the
    // page goes back to the default zoom, where the steps would start over.
    if (location_.ScaleAtLastStep != 0) location_.ScaleOutOfReach = true;
    location_.LastZoomResetTick = os.TickCount();
    ++location_.ZoomResetsUnanswered;
    if (!IsBrowserWindow(window, windowClasses_.Of(window))) return;
    static constexpr platform::KeyStroke kControlZero[] = {{platform::vk::kControl, true},
                                                           {platform::vk::kZero, true},
                                                           {platform::vk::kZero, false},
                                                           {platform::vk::kControl, false}};
    os.SendKeyInputs(kControlZero);
}

}  // namespace game
