// Locating the game area: holding on to the browser window that shows the game, correcting its
// size, and finding the anchor, one search region per pass.

#include "game/game_locator.h"

#include <optional>
#include <string>
#include <vector>

#include "game/anchor_marks.h"
#include "game/game_page.h"
#include "game/scaled_mark.h"
#include "page/cell_colours.h"
#include "platform/system.h"
#include "resources/resource_ids.h"
#include "screen/candidate_windows.h"
#include "screen/capture.h"
#include "screen/geometry.h"
#include "screen/input.h"
#include "screen/template_search.h"
#include "screen/window_finder.h"

namespace game {
namespace {

bool Contains(const std::string& text, std::string_view fragment) {
    return text.find(fragment) != std::string::npos;
}

bool IsEdgeFrame(platform::WindowHandle window, const std::string& className) {
    return Contains(className, kEdgeFrameClass) &&
           screen::FindChildWindowByTitle(window, std::string(kEdgeChildTitle), false) !=
               platform::kNoWindow;
}

}  // namespace

platform::WindowHandle GameLocator::FindGameWindow(platform::Point lastOrigin) {
    platform::System& os = platform::Os();
    GameLocationState& location = location_;
    const platform::WindowHandle desktop = os.DesktopWindow();

    const platform::WindowHandle known = location.KnownGameWindow;
    if (known != platform::kNoWindow && os.IsWindow(known) && os.IsWindowVisible(known) &&
        !os.IsMinimized(known) && known != desktop) {
        return known;
    }

    std::vector<platform::WindowHandle> candidates;
    screen::ListCandidateWindows(candidates);
    for (const platform::WindowHandle candidate : candidates) {
        if (candidate == ownWindow_ || candidate == desktop) continue;
        const bool originKnown = lastOrigin.x != 0 || lastOrigin.y != 0;
        if (originKnown && location.KnownGameWindow == platform::kNoWindow) {
            // The window is confirmed only when the anchor seen last is really its pixel.
            const platform::Point anchor =
                screen::WindowToScreen(candidate, lastOrigin.x, lastOrigin.y);
            if (screen::TopLevelWindowOf(os.WindowFromPoint(anchor)) == candidate) {
                location.KnownGameWindow = candidate;
            }
        }
        if (originKnown && location.KnownGameWindow != candidate) {
            location.KnownGameWindow = platform::kNoWindow;
            return platform::kNoWindow;
        }
        return candidate;
    }
    return platform::kNoWindow;
}

LocatedPage GameLocator::Locate(screen::CaptureSource& source, const PageView& last,
                                bool autoPlay) {
    GameLocationState& location = location_;
    // Nothing is captured or searched while the user holds the button.
    if (screen::IsMouseButtonDown(false)) return {last, location.AreaFound};

    platform::System& os = platform::Os();
    PageView view = last;
    const auto lose = [&] {
        location.AreaFound = false;
        view.origin.x = 0;
        view.origin.y = 0;
        return LocatedPage{view, false};
    };
    view.window = FindGameWindow(last.origin);
    if (view.window == platform::kNoWindow) return lose();
    const platform::WindowHandle window = view.window;
    const std::optional<platform::WindowRect> rect = os.WindowRectOf(window);
    // The window closed since it was chosen.
    if (!rect) return lose();

    const std::int32_t width = rect->Width();
    const std::int32_t height = rect->Height();
    if (width != location.LastWindowRect.Width() || height != location.LastWindowRect.Height()) {
        location.AreaFound = false;
    }
    location.LastWindowRect = *rect;

    if (window != location.LastGameWindow) {
        location.AreaFound = false;
        location.ZoomResetPending = false;
        location.AreaSeenInWindow = false;
        location.PassesWithoutAnchor = 0;
        location.HomeIconSeenInWindow = false;
        location.ZoomResetsUnanswered = 0;
        location.GameWindowTitle.clear();
        location.ColourAllowance.reset();
        location.ScaledPageSeenInWindow = false;
        location.ForgetZoomSteps();
    }

    if (ZoomResetMayGo(window)) {
        ZoomReset(window);
    } else if (ZoomStepMayGo(window, autoPlay)) {
        ZoomStep(window);
    } else if (location.HomeIconSeenInWindow ||
               (location.ScaledPageSeenInWindow && location.AreaFound)) {
        // The window's rectangle was just read: the window is there. A window whose page the
        // zoom steps brought to one to one was sized for the page at its scale.
        CorrectSize(window, *rect);
    }

    location.LastGameWindow = window;
    location.SearchStep = location.SearchStep + 1 >= 7 ? 1 : location.SearchStep + 1;
    if (location.AreaFound) location.SearchStep = 7;
    const screen::Rect region = SearchRegion(width, height);

    // While the anchor is watched only the home strip, the watch box and the page's areas
    // around the mark found there are read: they are all the pass copies from the screen.
    if (location.AreaFound && !wholeWindowSnapshots_) {
        if (screen::SnapshotWindowAreas(source, *rect, {})) {
            source.WindowSnapshot().NoteSource(*rect);
        }
    } else {
        screen::SnapshotWindow(source, window);
    }

    platform::Point homeIcon;
    location.HomeIconFound = screen::FindBitmapApprox(
        source, window, resources::kBmpHomeIcon, homeIcon, width - kHomeStripWidth, kHomeStripTop,
        width, kHomeStripBottom, kHomeIconPercent, kHomeIconTolerance);
    // The place where it was last seen stays for the size correction of an Edge window.
    if (location.HomeIconFound) {
        location.HomeIconPoint = homeIcon;
        if (!location.HomeIconSeenInWindow) NoteGameWindowTitle(window);
        location.HomeIconSeenInWindow = true;
    }

    location.AreaInLeftThird = false;
    location.SeenScale = 0;
    const std::optional<EdgeMark> edge = FindEdgeMark(source, window, region);
    if (edge) {
        PlanPageAreas(source, edge->centre);
        location.AnchorPoint = edge->centre;
    }
    if (edge && AcceptEdgeMark(source, window, edge->centre, kEdgeMarkTolerance)) {
        location.AreaInLeftThird = edge->centre.x < width / 3;
        view.origin = edge->centre;
        view.PlaceElements();
        // The edge marks are matched loosely anyway; a mark further off than any screen shifts
        // colours is drawn otherwise, and says nothing of the page's colours.
        view.colourAllowance = ColourAllowanceAt(source, window, edge->mark, edge->centre);
        return {view, AnchorFound(window, view.colourAllowance)};
    }

    // The alternative marks exactly, then (a screen that shows the colours a little off) within
    // the largest allowance, with which the page is then read.
    for (const int tolerance : {screen::kExactColour, page::kMaxColourAllowance}) {
        for (const int mark : kAlternativeMarks) {
            if (screen::FindBitmap(source, window, mark, location.AnchorPoint, region, tolerance)) {
                PlanPageAreas(source, location.AnchorPoint);
                view.origin = location.AnchorPoint;
                view.PlaceElements();
                view.colourAllowance = tolerance;
                return {view, AnchorFound(window, view.colourAllowance)};
            }
        }
    }
    // The page at another scale: zoom steps bring it to one to one where a zoom level does.
    // A page no zoom level shows one to one went back to the default zoom; it is searched at
    // other scales only once a search cycle, to see whether its zoom has changed since.
    if (location.ScaleOutOfReach && location.SearchStep != 1) return lose();
    if (const std::optional<ScaledMark> scaled = FindScaledEdgeMark(source, window, region)) {
        if (location.ScaleOutOfReach && !ZoomedSinceOutOfReach(scaled->scale)) return lose();
        NoteScaledPage(window, scaled->scale);
        return lose();
    }
    // The page zoomed after its reset (or a new page at another zoom): once a whole search
    // cycle has missed the anchor in a window that showed it, the reset is due again.
    ++location.PassesWithoutAnchor;
    const bool gameSeen = location.AreaSeenInWindow || location.HomeIconSeenInWindow ||
                          location.ScaledPageSeenInWindow;
    if (gameSeen && !location.ZoomResetPending &&
        location.PassesWithoutAnchor >= kSearchCyclePasses &&
        (location.ZoomResetsUnanswered < kZoomResetsUnanswered ||
         os.TickCount() - location.LastZoomResetTick.value_or(0) >= kZoomKeysBackoffMs) &&
        (!location.LastZoomResetTick ||
         os.TickCount() - *location.LastZoomResetTick >= kZoomRetryMs)) {
        location.ZoomResetPending = true;
        location.ZoomTimerStart = os.TickCount();
    }
    return lose();
}

void GameLocator::SnapshotPage(screen::CaptureSource& source, const PageView& page) const {
    if (location_.AreaFound && !wholeWindowSnapshots_) {
        screen::SnapshotWindowAreas(source, page.window, {});
        PlanPageAreas(source, page.origin);
    } else {
        screen::SnapshotWindow(source, page.window);
    }
}

bool GameLocator::AnchorFound(platform::WindowHandle window, int colourAllowance) {
    GameLocationState& location = location_;
    if (!location.AreaFound) NoteGameWindowTitle(window);
    location.ZoomResetsUnanswered = 0;
    location.ForgetZoomSteps();
    location.ColourAllowance = colourAllowance;
    location.AreaFound = true;
    location.AreaSeenInWindow = true;
    location.PassesWithoutAnchor = 0;
    return true;
}

screen::Rect GameLocator::SearchRegion(std::int32_t width, std::int32_t height) const {
    const std::int32_t halfWidth = width / 2;
    const std::int32_t halfHeight = height / 2;
    switch (location_.SearchStep) {
        case 1:
            return {0, 0, halfWidth, halfHeight};
        case 2:
            return {halfWidth, 0, width, halfHeight};
        case 3:
            return {0, halfHeight, halfWidth, height};
        case 4:
            return {halfWidth, halfHeight, width, height};
        case 5:
            return {halfWidth - 30, 0, halfWidth + 30, height};
        case 6:
            return {0, halfHeight - 30, width, halfHeight + 30};
        default: {
            const platform::Point anchor = location_.AnchorPoint;
            return {anchor.x - kWatchReach, anchor.y - kWatchReach, anchor.x + kWatchReach,
                    anchor.y + kWatchReach};
        }
    }
}

void GameLocator::NoteGameWindowTitle(platform::WindowHandle window) {
    location_.GameWindowTitle = platform::Os().WindowTitle(window, kWindowTitleBuffer);
}

// Brings a Chrome-type or Edge window to the size at which its content child is the game
// area. Other browsers are left as they are.
void GameLocator::CorrectSize(platform::WindowHandle window,
                              const platform::WindowRect& windowRect) {
    platform::System& os = platform::Os();
    const std::string className = windowClasses_.Of(window);
    if (!Contains(className, kChromeFrameClass) && !IsEdgeFrame(window, className)) return;

    std::int32_t targetHeight = kContentHeight;
    platform::WindowHandle child =
        screen::FindChildWindowByClass(window, std::string(kChromeContentClass), false);
    if (child == platform::kNoWindow) {
        child = screen::FindChildWindowByClass(window, std::string(kEdgeContentClass), false);
        // Edge's content height is measured from the home icon.
        if (child == platform::kNoWindow || !location_.HomeIconSeenInWindow) return;
        const std::optional<platform::WindowRect> childRect = os.WindowRectOf(child);
        if (!childRect) return;
        targetHeight = location_.HomeIconPoint.y - (childRect->top - windowRect.top) +
                       kEdgeHeightBelowHomeIcon;
    }

    const std::optional<platform::WindowRect> w = os.WindowRectOf(window);
    const std::optional<platform::WindowRect> c = os.WindowRectOf(child);
    if (!w || !c) return;
    const std::int32_t newWidth = w->Width() - c->Width() + kContentWidth;
    if (c->Height() != targetHeight) {
        os.SetWindowSize(window, newWidth + 5, w->Height() - c->Height() + targetHeight);
    } else if (c->Width() != kContentWidth) {
        os.SetWindowSize(window, newWidth, w->Height());
    }
}

}  // namespace game
