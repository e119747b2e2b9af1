#include "shell/skin_layout.h"

namespace shell {

std::array<PaneRect, kPaneCount> PaneRects(int width, int height) {
    const int w = width;
    const int h = height;
    // clang-format off
    return {{
        {9,       h - 19,  w - 75,  h - 2},    // 0: status line, left of the bottom bar
        {w - 59,  h - 19,  w,       h - 4},    // 1: auto-play clock, right of the bottom bar
        {w - 218, h - 138, w - 116, h - 125},  // 2: games, stats box, first row left
        {w - 115, h - 138, w - 5,   h - 125},  // 3: high score, stats box, first row right
        {w - 218, h - 120, w - 5,   h - 105},  // 4: tokens, stats box, second row
    }};
    // clang-format on
}

}  // namespace shell
