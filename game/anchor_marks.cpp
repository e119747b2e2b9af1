// The anchor's marks: the edge mark's cuts and surroundings, the colour allowance measured on a
// mark, and the watch box a click checks first.

#include "game/anchor_marks.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "game/game_page.h"
#include "page/cell_colours.h"
#include "screen/capture.h"
#include "screen/colour.h"
#include "screen/template_cache.h"
#include "screen/template_search.h"

namespace game {

std::optional<EdgeMark> FindEdgeMark(screen::CaptureSource& source, platform::WindowHandle window,
                                     const screen::Rect& region) {
    for (const int mark : kEdgeMarks) {
        platform::Point found;
        if (screen::FindBitmap(source, window, mark, found, region, kEdgeMarkTolerance)) {
            return EdgeMark{found, mark};
        }
    }
    return std::nullopt;
}

bool AcceptEdgeMark(screen::CaptureSource& source, platform::WindowHandle window, platform::Point p,
                    int orangeTolerance, double scale) {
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

// 0 when the mark shows there exactly, the largest allowance when it shows only within it (a
// screen that shifts colours, or cuts them to 16 bits, moves each colour by its own amount: what
// the mark's few colours show says little of the others'), and 0 when it shows further off (an
// edge mark drawn otherwise, which says nothing of the page's colours).
int ColourAllowanceAt(screen::CaptureSource& source, platform::WindowHandle window, int mark,
                      platform::Point centre) {
    // The picture the searches use, kept in the template cache: no bitmap is loaded per pass.
    const screen::CxImage& picture = screen::TemplatePicture(mark);
    const auto width = static_cast<std::int32_t>(picture.Width());
    const auto height = static_cast<std::int32_t>(picture.Height());
    const std::int32_t left = centre.x - width / 2;
    const std::int32_t top = centre.y - height / 2;
    const screen::Rect at{left, top, left + width - 1, top + height - 1};
    platform::Point found;
    if (width <= 0 || height <= 0 ||
        screen::FindBitmap(source, window, mark, found, at, screen::kExactColour)) {
        return 0;
    }
    return screen::FindBitmap(source, window, mark, found, at, page::kMaxColourAllowance)
               ? page::kMaxColourAllowance
               : 0;
}

bool AnchorStillInPlace(screen::CaptureSource& source, const PageView& view) {
    const platform::Point anchor = view.origin;
    const screen::Rect watch{anchor.x - kWatchReach, anchor.y - kWatchReach, anchor.x + kWatchReach,
                             anchor.y + kWatchReach};
    // A picture of its own: the pass's may be older than the page now.
    if (!screen::SnapshotWindowAreas(source, view.window, std::span(&watch, 1))) return false;
    if (const std::optional<EdgeMark> edge = FindEdgeMark(source, view.window, watch)) {
        if (edge->centre == anchor &&
            AcceptEdgeMark(source, view.window, edge->centre, kEdgeMarkTolerance)) {
            return true;
        }
    }
    for (const int mark : kAlternativeMarks) {
        platform::Point found;
        if (screen::FindBitmap(source, view.window, mark, found, watch, view.colourAllowance) &&
            found == anchor) {
            return true;
        }
    }
    return false;
}

void PlanPageAreas(screen::CaptureSource& source, platform::Point anchor) {
    std::array<screen::Rect, kPageCopyAreas.size()> plan;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const Offsets& area = kPageCopyAreas[i];
        plan[i] = {anchor.x + area.left, anchor.y + area.top, anchor.x + area.right,
                   anchor.y + area.bottom};
    }
    source.WindowSnapshot().PlanAreas(plan);
}

}  // namespace game
