#pragma once
// How near a picture came to being found: the smallest number of the template's pixels that
// disagree with the capture (exact colours, i.e. a match tolerance of 0) over every position
// of the template inside a rectangle. It tells a user whether an element is missing from the
// page or drawn a shade or a pixel off. A plain search over a window snapshot, written for
// clarity rather than speed.

#include <cstdint>

#include "platform/types.h"
#include "screen/capture_source.h"
#include "screen/rect.h"

namespace zentrel_read {

struct MatchDistance {
    int picture = 0;
    // False when the picture could not be loaded or is larger than the rectangle: no position
    // to compare at.
    bool searched = false;
    std::int64_t differing = 0;  // template pixels that disagree at the best position
    std::int64_t pixels = 0;     // template pixels in all
    // The template's centre at the best position (the first in raster order among equals),
    // window coordinates, as a find would report it.
    platform::Point centre;
};

// Captures `area` (window coordinates, edges included) of `window` from `source`'s snapshot and
// compares resource `picture` at every position.
MatchDistance BestMatchDistance(screen::CaptureSource& source, platform::WindowHandle window,
                                const screen::Rect& area, int picture);

}  // namespace zentrel_read
