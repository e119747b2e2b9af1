// Locating the game area: holding on to the browser window that shows the game, resetting its
// zoom and size, and finding the anchor, one search region per pass.

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/browser_window.h"
#include "game/game_page.h"
#include "game/game_screen.h"
#include "game/location_state.h"
#include "game/scaled_mark.h"
#include "page/browser_zoom.h"
#include "page/cell_colours.h"
#include "platform/system.h"
#include "resources/resource_ids.h"
#include "screen/candidate_windows.h"
#include "screen/capture.h"
#include "screen/colour.h"
#include "screen/geometry.h"
#include "screen/input.h"
#include "screen/template_cache.h"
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

bool GameScreen::FindGameWindow() {
    platform::System& os = platform::Os();
    GameLocationState& location = location_;
    page_.window = platform::kNoWindow;
    const platform::WindowHandle desktop = os.DesktopWindow();

    const platform::WindowHandle known = location.KnownGameWindow;
    if (known != platform::kNoWindow && os.IsWindow(known) && os.IsWindowVisible(known) &&
        !os.IsMinimized(known) && known != desktop) {
        page_.window = known;
        return true;
    }

    std::vector<platform::WindowHandle> candidates;
    screen::ListCandidateWindows(candidates);
    for (const platform::WindowHandle candidate : candidates) {
        if (candidate == ownWindow_ || candidate == desktop) continue;
        page_.window = candidate;
        const bool originKnown = page_.origin.x != 0 || page_.origin.y != 0;
        if (originKnown && location.KnownGameWindow == platform::kNoWindow) {
            // The window is confirmed only when the anchor seen last is really its pixel.
            const platform::Point anchor =
                screen::WindowToScreen(candidate, page_.origin.x, page_.origin.y);
            if (screen::TopLevelWindowOf(os.WindowFromPoint(anchor)) == candidate) {
                location.KnownGameWindow = candidate;
            }
        }
        if (originKnown && location.KnownGameWindow != candidate) {
            location.KnownGameWindow = platform::kNoWindow;
            page_.window = platform::kNoWindow;
            return false;
        }
        break;
    }
    return page_.window != platform::kNoWindow;
}

bool GameScreen::LocateGameArea() {
    GameLocationState& location = location_;
    // Nothing is captured or searched while the user holds the button.
    if (screen::IsMouseButtonDown(false)) return location.AreaFound;

    platform::System& os = platform::Os();
    const auto lose = [&] {
        location.AreaFound = false;
        page_.origin.x = 0;
        page_.origin.y = 0;
        return false;
    };
    if (!FindGameWindow()) return lose();
    const std::optional<platform::WindowRect> rect = os.WindowRectOf(page_.window);
    // The window closed since it was chosen.
    if (!rect) return lose();

    const std::int32_t width = rect->Width();
    const std::int32_t height = rect->Height();
    if (width != location.LastWindowRect.Width() || height != location.LastWindowRect.Height()) {
        location.AreaFound = false;
    }
    location.LastWindowRect = *rect;

    if (page_.window != location.LastGameWindow) {
        location.AreaFound = false;
        location.ZoomResetPending = false;
        location.AreaSeenInWindow = false;
        location.PassesWithoutAnchor = 0;
        location.HomeIconSeenInWindow = false;
        location.ZoomResetsUnanswered = 0;
        location.GameWindowTitle.clear();
        location.ColourAllowance.reset();
        location.ScaledPageSeenInWindow = false;
        location.ZoomStepPending = 0;
        location.ScaleAtLastStep = 0;
        location.ZoomStepsUnanswered = 0;
        location.ScaleOutOfReach = false;
    }

    if (ZoomResetMayGo()) {
        ZoomReset();
    } else if (ZoomStepMayGo()) {
        ZoomStep();
    } else if (location.HomeIconSeenInWindow ||
               (location.ScaledPageSeenInWindow && location.AreaFound)) {
        // The window's rectangle was just read: the window is there. A window whose page the
        // zoom steps brought to one to one was sized for the page at its scale.
        CorrectSize(*rect);
    }

    location.LastGameWindow = page_.window;
    location.SearchStep = location.SearchStep + 1 >= 7 ? 1 : location.SearchStep + 1;
    if (location.AreaFound) location.SearchStep = 7;
    const screen::Rect region = SearchRegion(width, height);

    // While the anchor is watched only the home strip, the watch box and the page's areas
    // around the mark found there are read: they are all the pass copies from the screen.
    if (location.AreaFound && !wholeWindowSnapshots_) {
        if (screen::SnapshotWindowAreas(captures_, *rect, {})) {
            captures_.WindowSnapshot().NoteSource(*rect);
        }
    } else {
        screen::SnapshotWindow(captures_, page_.window);
    }

    platform::Point homeIcon;
    location.HomeIconFound = screen::FindBitmapApprox(
        captures_, page_.window, resources::kBmpHomeIcon, homeIcon, width - kHomeStripWidth,
        kHomeStripTop, width, kHomeStripBottom, kHomeIconPercent, kHomeIconTolerance);
    // The place where it was last seen stays for the size correction of an Edge window.
    if (location.HomeIconFound) {
        location.HomeIconPoint = homeIcon;
        if (!location.HomeIconSeenInWindow) NoteGameWindowTitle();
        location.HomeIconSeenInWindow = true;
    }

    location.AreaInLeftThird = false;
    location.SeenScale = 0;
    bool edgeAccepted = false;
    platform::Point edge;
    if (FindEdgeMark(page_.window, region, edge)) {
        PlanPageAreas(edge);
        location.AnchorPoint = edge;
        edgeAccepted = AcceptEdgeMark(captures_, page_.window, edge, kEdgeMarkTolerance);
    }
    if (edgeAccepted) {
        location.AreaInLeftThird = edge.x < width / 3;
        page_.origin.x = edge.x;
        page_.origin.y = edge.y;
        page_.PlaceElements();
        // The edge marks are matched loosely anyway; a mark further off than any screen shifts
        // colours is drawn otherwise, and says nothing of the page's colours.
        page_.colourAllowance = ColourAllowanceAt(edgeMark_, edge);
        return AnchorFound();
    }

    // The alternative marks exactly, then (a screen that shows the colours a little off) within
    // the largest allowance, with which the page is then read.
    for (const int tolerance : {screen::kExactColour, page::kMaxColourAllowance}) {
        for (const int mark : kAlternativeMarks) {
            if (screen::FindBitmap(captures_, page_.window, mark, location.AnchorPoint, region,
                                   tolerance)) {
                PlanPageAreas(location.AnchorPoint);
                page_.origin.x = location.AnchorPoint.x;
                page_.origin.y = location.AnchorPoint.y;
                page_.PlaceElements();
                page_.colourAllowance = tolerance;
                return AnchorFound();
            }
        }
    }
    // A page no zoom level shows one to one is not searched at other scales again, nor reset
    // (the reset brought it back to the default zoom), until its anchor is found.
    if (location.ScaleOutOfReach) return lose();
    // The page at another scale: zoom steps bring it to one to one where a zoom level does.
    if (const std::optional<ScaledMark> scaled =
            FindScaledEdgeMark(captures_, page_.window, region)) {
        NoteScaledPage(scaled->scale);
        return lose();
    }
    // The page zoomed after its reset (or a new page at another zoom): once a whole search
    // cycle has missed the anchor in a window that showed it, the reset is due again.
    ++location.PassesWithoutAnchor;
    const bool gameSeen = location.AreaSeenInWindow || location.HomeIconSeenInWindow ||
                          location.ScaledPageSeenInWindow;
    if (gameSeen && !location.ZoomResetPending &&
        location.PassesWithoutAnchor >= kSearchCyclePasses &&
        location.ZoomResetsUnanswered < kZoomResetsUnanswered &&
        (!location.LastZoomResetTick ||
         os.TickCount() - *location.LastZoomResetTick >= kZoomRetryMs)) {
        location.ZoomResetPending = true;
        location.ZoomTimerStart = os.TickCount();
    }
    return lose();
}

void GameScreen::SnapshotPage() {
    if (location_.AreaFound && !wholeWindowSnapshots_) {
        screen::SnapshotWindowAreas(captures_, page_.window, {});
        PlanPageAreas({page_.origin.x, page_.origin.y});
    } else {
        screen::SnapshotWindow(captures_, page_.window);
    }
}

void GameScreen::PlanPageAreas(platform::Point anchor) {
    std::array<screen::Rect, kPageCopyAreas.size()> plan;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const Offsets& area = kPageCopyAreas[i];
        plan[i] = {anchor.x + area.left, anchor.y + area.top, anchor.x + area.right,
                   anchor.y + area.bottom};
    }
    captures_.WindowSnapshot().PlanAreas(plan);
}

bool GameScreen::AnchorFound() {
    GameLocationState& location = location_;
    if (!location.AreaFound) NoteGameWindowTitle();
    location.ZoomResetsUnanswered = 0;
    location.ZoomStepPending = 0;
    location.ScaleAtLastStep = 0;
    location.ZoomStepsUnanswered = 0;
    location.ScaleOutOfReach = false;
    location.ColourAllowance = page_.colourAllowance;
    location.AreaFound = true;
    location.AreaSeenInWindow = true;
    location.PassesWithoutAnchor = 0;
    return true;
}

bool GameScreen::AnchorStillInPlace() {
    const platform::Point anchor = page_.origin;
    const screen::Rect watch{anchor.x - kWatchReach, anchor.y - kWatchReach, anchor.x + kWatchReach,
                             anchor.y + kWatchReach};
    // A picture of its own: the pass's may be older than the page now.
    if (!screen::SnapshotWindowAreas(captures_, page_.window, std::span(&watch, 1))) return false;
    platform::Point found;
    if (FindEdgeMark(page_.window, watch, found) && found == anchor &&
        AcceptEdgeMark(captures_, page_.window, found, kEdgeMarkTolerance)) {
        return true;
    }
    for (const int mark : kAlternativeMarks) {
        if (screen::FindBitmap(captures_, page_.window, mark, found, watch,
                               page_.colourAllowance) &&
            found == anchor) {
            return true;
        }
    }
    return false;
}

// The colour allowance of a page whose anchor is `mark` with its centre at `centre` of the
// pass's picture: 0 when the mark shows there exactly, the largest allowance when it shows only
// within it (a screen that shifts colours, or cuts them to 16 bits, moves each colour by its own
// amount: what the mark's few colours show says little of the others'), and 0 when it shows
// further off (an edge mark drawn otherwise, which says nothing of the page's colours).
int GameScreen::ColourAllowanceAt(int mark, platform::Point centre) {
    // The picture the searches use, kept in the template cache: no bitmap is loaded per pass.
    const screen::CxImage& picture = screen::TemplatePicture(mark);
    const auto width = static_cast<std::int32_t>(picture.Width());
    const auto height = static_cast<std::int32_t>(picture.Height());
    const std::int32_t left = centre.x - width / 2;
    const std::int32_t top = centre.y - height / 2;
    const screen::Rect at{left, top, left + width - 1, top + height - 1};
    platform::Point found;
    if (width <= 0 || height <= 0 ||
        screen::FindBitmap(captures_, page_.window, mark, found, at, screen::kExactColour)) {
        return 0;
    }
    return screen::FindBitmap(captures_, page_.window, mark, found, at, page::kMaxColourAllowance)
               ? page::kMaxColourAllowance
               : 0;
}

// Whether the user holds a key that would turn the reset's Ctrl+0 into another command.
bool GameScreen::KeyHeld() {
    platform::System& os = platform::Os();
    for (const int key : {platform::vk::kShift, platform::vk::kControl, platform::vk::kMenu,
                          platform::vk::kLeftWindows, platform::vk::kRightWindows}) {
        if (os.IsKeyDownAsync(key)) return true;
    }
    return false;
}

// The first edge mark found in the region, whether or not its surroundings will accept it: a
// rejected mark is not followed by a search for the other cuts.
bool GameScreen::FindEdgeMark(platform::WindowHandle window, const screen::Rect& region,
                              platform::Point& found) {
    for (const int mark : kEdgeMarks) {
        if (screen::FindBitmap(captures_, window, mark, found, region, kEdgeMarkTolerance)) {
            edgeMark_ = mark;
            return true;
        }
    }
    return false;
}

bool GameScreen::AcceptEdgeMark(screen::CaptureSource& source, platform::WindowHandle window,
                                platform::Point p, int orangeTolerance, double scale) {
    // At another scale the areas grow with it and their counts with its square; a filter blurs
    // their edges, so half of that is asked.
    const double share = scale == 1.0 ? 1.0 : 0.5;
    const double area = scale * scale * share;
    const auto around = [&](int left, int top, int right, int bottom) {
        const auto at = [scale](std::int32_t origin, int offset) {
            return origin + static_cast<std::int32_t>(std::lround(offset * scale));
        };
        return screen::Rect{at(p.x, left), at(p.y, top), at(p.x, right), at(p.y, bottom)};
    };
    const screen::Rect band = around(35, -8, 140, 10);
    const double darkMinimum = kDarkBandMinimum * area;
    const bool dark =
        screen::CountColour(source, window, kDarkBand, band, kDarkBandTolerance) >= darkMinimum ||
        screen::CountColour(source, window, kBlackBand, band, kDarkBandTolerance) >= darkMinimum;
    if (!dark) return false;
    const double orangeMinimum = kEdgeOrangeMinimum * area;
    return screen::CountColour(source, window, kEdgeOrange, around(20, 12, 30, 28),
                               orangeTolerance) >= orangeMinimum ||
           screen::CountColour(source, window, kEdgeOrange, around(20, -23, 30, -7),
                               orangeTolerance) >= orangeMinimum;
}

screen::Rect GameScreen::SearchRegion(std::int32_t width, std::int32_t height) const {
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

void GameScreen::NoteGameWindowTitle() {
    location_.GameWindowTitle = platform::Os().WindowTitle(page_.window, kWindowTitleBuffer);
}

bool GameScreen::ZoomKeysMayGo() {
    platform::System& os = platform::Os();
    return os.ForegroundWindow() == page_.window && !KeyHeld() &&
           os.WindowTitle(page_.window, kWindowTitleBuffer) == location_.GameWindowTitle;
}

// The pending reset goes once its window has been in front for the delay, still shows the tab
// that held the game, and no key of the user's would turn Ctrl+0 into another command.
bool GameScreen::ZoomResetMayGo() {
    const GameLocationState& location = location_;
    return location.ZoomResetPending &&
           platform::Os().TickCount() - location.ZoomTimerStart >= kZoomResetDelayMs &&
           ZoomKeysMayGo();
}

// A page seen at another scale is neither lost (no reset is due while it is seen) nor read. A
// step toward one to one is decided when the last one has been answered by a new scale (or
// none was sent), unless the steps have gone past one to one already: then no zoom level shows
// the page one to one, and one reset takes it back to the browser's default zoom.
void GameScreen::NoteScaledPage(int scale) {
    GameLocationState& location = location_;
    platform::System& os = platform::Os();
    location.SeenScale = scale;
    location.PassesWithoutAnchor = 0;
    if (!location.ScaleOutOfReach) location.ZoomResetPending = false;
    if (!location.ScaledPageSeenInWindow && !location.AreaSeenInWindow &&
        !location.HomeIconSeenInWindow) {
        NoteGameWindowTitle();
    }
    location.ScaledPageSeenInWindow = true;
    if (location.ScaleOutOfReach || location.ZoomStepPending != 0) return;
    const bool above = scale > page::kScaleOne;
    if (location.ScaleAtLastStep != 0) {
        if ((location.ScaleAtLastStep > page::kScaleOne) != above) {
            // No zoom level shows the page one to one: the page goes back to the browser's
            // default zoom, where the user had it, once.
            location.ScaleOutOfReach = true;
            location.ZoomResetPending = true;
            location.ZoomTimerStart = os.TickCount() - kZoomResetDelayMs;
            return;
        }
        if (os.TickCount() - location.LastZoomStepTick < kZoomStepDelayMs) return;
        if (location.ScaleAtLastStep == scale) {
            if (++location.ZoomStepsUnanswered >= kZoomStepsUnanswered) return;
        } else {
            location.ZoomStepsUnanswered = 0;
        }
    }
    location.ZoomStepPending = above ? -1 : 1;
    location.ZoomStepScale = scale;
    location.ZoomStepTimerStart = os.TickCount();
}

// The first step of a window waits as the reset does; the next ones go at once. The keys go
// only to the game window in front: while auto-play is on, the window is brought there (as
// auto-play keeps it there to play), else the step waits for the user to bring it.
bool GameScreen::ZoomStepMayGo() {
    const GameLocationState& location = location_;
    if (location.ZoomStepPending == 0) return false;
    const std::uint32_t delay = location.ScaleAtLastStep == 0 ? kZoomResetDelayMs : 0;
    if (platform::Os().TickCount() - location.ZoomStepTimerStart < delay) return false;
    if (platform::Os().ForegroundWindow() != page_.window && controllerFlags_ != nullptr &&
        controllerFlags_->autoPlay) {
        BringGameToFront();
        return false;
    }
    return ZoomKeysMayGo();
}

// Ctrl+minus or Ctrl+plus in one key input, to a browser window only.
void GameScreen::ZoomStep() {
    platform::System& os = platform::Os();
    GameLocationState& location = location_;
    const int direction = location.ZoomStepPending;
    location.ZoomStepPending = 0;
    location.ScaleAtLastStep = location.ZoomStepScale;
    location.LastZoomStepTick = os.TickCount();
    if (!IsBrowserWindow(page_.window, windowClasses_.Of(page_.window))) return;
    const int key = direction < 0 ? platform::vk::kOemMinus : platform::vk::kOemPlus;
    const platform::KeyStroke keys[] = {
        {platform::vk::kControl, true}, {key, true}, {key, false}, {platform::vk::kControl, false}};
    os.SendKeyInputs(keys);
}

// Ctrl+0 in one key input, to a browser window only; never combined with a size correction in
// the same pass.
void GameScreen::ZoomReset() {
    platform::System& os = platform::Os();
    location_.ZoomResetPending = false;
    // A reset after zoom steps (the page lost on the way, or past one to one) ends them: the
    // page goes back to the default zoom, where the steps would start over.
    if (location_.ScaleAtLastStep != 0) location_.ScaleOutOfReach = true;
    location_.LastZoomResetTick = os.TickCount();
    ++location_.ZoomResetsUnanswered;
    if (!IsBrowserWindow(page_.window, windowClasses_.Of(page_.window))) return;
    static constexpr platform::KeyStroke kControlZero[] = {{platform::vk::kControl, true},
                                                           {platform::vk::kZero, true},
                                                           {platform::vk::kZero, false},
                                                           {platform::vk::kControl, false}};
    os.SendKeyInputs(kControlZero);
}

// Brings a Chrome-type or Edge window to the size at which its content child is the game
// area. Other browsers are left as they are.
void GameScreen::CorrectSize(const platform::WindowRect& windowRect) {
    platform::System& os = platform::Os();
    const std::string className = windowClasses_.Of(page_.window);
    if (!Contains(className, kChromeFrameClass) && !IsEdgeFrame(page_.window, className)) return;

    std::int32_t targetHeight = kContentHeight;
    platform::WindowHandle child =
        screen::FindChildWindowByClass(page_.window, std::string(kChromeContentClass), false);
    if (child == platform::kNoWindow) {
        child = screen::FindChildWindowByClass(page_.window, std::string(kEdgeContentClass), false);
        // Edge's content height is measured from the home icon.
        if (child == platform::kNoWindow || !location_.HomeIconSeenInWindow) return;
        const std::optional<platform::WindowRect> childRect = os.WindowRectOf(child);
        if (!childRect) return;
        targetHeight = location_.HomeIconPoint.y - (childRect->top - windowRect.top) +
                       kEdgeHeightBelowHomeIcon;
    }

    const std::optional<platform::WindowRect> w = os.WindowRectOf(page_.window);
    const std::optional<platform::WindowRect> c = os.WindowRectOf(child);
    if (!w || !c) return;
    const std::int32_t newWidth = w->Width() - c->Width() + kContentWidth;
    if (c->Height() != targetHeight) {
        os.SetWindowSize(page_.window, newWidth + 5, w->Height() - c->Height() + targetHeight);
    } else if (c->Width() != kContentWidth) {
        os.SetWindowSize(page_.window, newWidth, w->Height());
    }
}

}  // namespace game
