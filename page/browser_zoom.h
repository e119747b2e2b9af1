#pragma once
// How a browser scales the page: Windows' display scale times the browser's zoom. The zoom keys
// step through the zoom levels (Chrome's and Edge's), where 33 and 67 stand for a third and two
// thirds, so that some levels undo a display scale exactly: 80 % at 125 %, 67 % at 150 %, 50 % at
// 200 %, 33 % at 300 %. Scales are per 10000 (10000: one page pixel per screen pixel).

#include <array>

namespace page {

inline constexpr std::array<int, 17> kZoomLevels = {25,  33,  50,  67,  75,  80,  90,  100, 110,
                                                    125, 150, 175, 200, 250, 300, 400, 500};
// Windows' display scales, in percent.
inline constexpr std::array<int, 8> kDisplayScales = {100, 125, 150, 175, 200, 225, 250, 300};
inline constexpr int kScaleOne = 10000;

// The page's scale at zoom `zoomPercent` on a display at `displayScalePercent`.
constexpr int ZoomedScale(int displayScalePercent, int zoomPercent) {
    if (zoomPercent == 33) return (displayScalePercent * 100 + 1) / 3;
    if (zoomPercent == 67) return (displayScalePercent * 200 + 1) / 3;
    return displayScalePercent * zoomPercent;
}

}  // namespace page
