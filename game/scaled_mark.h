#pragma once
// Finding the game's edge mark on a page that the browser shows at another scale than one page
// pixel per screen pixel: a display scale of 125 % or more, a zoom of the user's, or both. The
// browser resamples the page with a filter of its own, so the mark is compared loosely, pixel
// centre by pixel centre at each scale a browser can show, and a mark counts only with the
// game's surroundings (the dark band, the orange) at that scale as well.

#include <optional>
#include <span>

#include "platform/types.h"
#include "screen/capture_source.h"
#include "screen/rect.h"

namespace game {

struct ScaledMark {
    // The mark's centre in window coordinates, as FindBitmap names a match at one to one.
    platform::Point centre;
    // Screen pixels per page pixel, per 10000 (10000: one to one).
    int scale = 0;
};

// The effective scales a browser shows a page at, per 10000, other than one to one: Windows'
// display scales from 100 to 300 % times a browser's zoom levels, from 0.75 to 3.0.
std::span<const int> BrowserPageScales();

// The edge mark in `region` of `window`'s picture in `source` at one of BrowserPageScales(),
// with the game's surroundings at that scale; the best match when there are several.
std::optional<ScaledMark> FindScaledEdgeMark(screen::CaptureSource& source,
                                             platform::WindowHandle window,
                                             const screen::Rect& region);

}  // namespace game
