#pragma once
// GameLocationState: what the location of the game area carries from one reading pass to the
// next (the window confirmed to show the game, the last window and its size, whether and where
// the anchor was found, the search cycle, the pending zoom reset, the home icon). A plain
// value held by its GameLocator, which starts with it afresh; only the locator's pass writes
// it, and others read it through GameLocator::State() (GameScreen::Location()).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/types.h"

namespace game {

struct GameLocationState {
    platform::WindowHandle KnownGameWindow = platform::kNoWindow;
    platform::WindowHandle LastGameWindow = platform::kNoWindow;
    platform::WindowRect LastWindowRect;
    bool AreaFound = false;
    int SearchStep = 0;  // 1..6 while searching, 7 while the anchor is found
    // Ctrl+0 goes only to a window that has shown the game page (its anchor or home icon) and
    // then lost the anchor for a whole search cycle (the user zoomed the page), at most one per
    // kZoomRetryMs, and after kZoomResetsUnanswered until the anchor is seen again only one per
    // kZoomKeysBackoffMs (the keys may be lost on the way, for a while); and only
    // while that window is in front with the title it had when it showed the game, since
    // another tab, or another program of the same window class, would take the keys.
    bool ZoomResetPending = false;
    std::uint32_t ZoomTimerStart = 0;  // tick at which the pending reset was decided
    bool AreaSeenInWindow = false;
    int PassesWithoutAnchor = 0;
    std::optional<std::uint32_t> LastZoomResetTick;
    int ZoomResetsUnanswered = 0;  // sent since the anchor was last found
    std::string GameWindowTitle;   // the window's title when it last came to show the game
    bool HomeIconFound = false;
    // The home icon was found in the current window at some pass: it shows the game, and its
    // size may be corrected even when a resize by the user has moved the icon out of its strip
    // (the browser lays its page out again only some time after the resize).
    bool HomeIconSeenInWindow = false;
    platform::Point HomeIconPoint;  // window coordinates
    platform::Point AnchorPoint;    // window coordinates
    // The colour allowance measured on the anchor when it was last found in this window (the
    // game's popups are read with it); unset until then.
    std::optional<int> ColourAllowance;
    // The last anchor was an orange edge mark in the left third of the window.
    bool AreaInLeftThird = false;

    // The page shown at another scale than one page pixel per screen pixel (a display scale, a
    // zoom): the scale (per 10000) at which the last pass saw the game's edge mark with its
    // surroundings, 0 when it did not, and whether any pass saw it so in this window.
    int SeenScale = 0;
    bool ScaledPageSeenInWindow = false;
    // Zoom steps (Ctrl+minus, Ctrl+plus) bring such a page to one to one, one step at a time,
    // each after the page was seen at the scale the last one left: the step pending (-1 out,
    // +1 in, 0 none) and the tick it was decided at; the scale the last step was sent at and
    // when; how many steps in a row left the scale as it was; and whether the steps went past
    // one to one without showing it (no zoom level shows the page one to one: it goes back to
    // the default zoom).
    int ZoomStepPending = 0;
    std::uint32_t ZoomStepTimerStart = 0;
    int ZoomStepScale = 0;  // the scale the pending step was decided at
    int ScaleAtLastStep = 0;
    std::uint32_t LastZoomStepTick = 0;
    int ZoomStepsUnanswered = 0;
    int ZoomStepCrossings = 0;  // steps that went past one to one
    bool ScaleOutOfReach = false;
    // The scale the page shows at once the reset has taken it back to the default zoom, while
    // ScaleOutOfReach (0 until seen): a page seen at another scale since has been zoomed again
    // (by the user, or a monitor of another scale), and the steps start over.
    int OutOfReachScale = 0;

    // The zoom steps start over: a new window, or the anchor found.
    void ForgetZoomSteps() {
        ZoomStepPending = 0;
        ScaleAtLastStep = 0;
        ZoomStepsUnanswered = 0;
        ZoomStepCrossings = 0;
        ScaleOutOfReach = false;
        OutOfReachScale = 0;
    }
};

}  // namespace game
