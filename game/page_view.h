#pragma once
// PageView: what a reading pass reads through: the window, the anchor every position of the
// page is measured from, and the element rectangles placed around it. The locator makes it, the
// reader reads through it (and answers it with the click rectangles it found), the clicker
// clicks through it; a value handed from one to the next. Reading the page behind a popup takes
// a second one for that page, so the pass's own stays untouched.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/state_string.h"
#include "platform/types.h"
#include "screen/rect.h"

namespace game {

struct PageView {
    platform::WindowHandle window = platform::kNoWindow;
    // The anchor in window coordinates; (0, 0) while it is not known.
    platform::Point origin;
    // The window's outer rectangle when the pass read the page in it (unset until then):
    // positions read in it hold only while the window keeps it.
    std::optional<platform::WindowRect> windowRect;
    // How far the screen shows the page's colours off the game's, per channel, as measured on
    // the anchor: every picture and colour of the page is matched that much wider. 0 on an exact
    // page, which is then read exactly.
    int colourAllowance = 0;
    // Window rectangles of the positions of the StateString, each edge included.
    std::array<screen::Rect, StateString::kLength> elements{};

    screen::Rect FromAnchor(std::int32_t left, std::int32_t top, std::int32_t right,
                            std::int32_t bottom) const {
        return {origin.x + left, origin.y + top, origin.x + right, origin.y + bottom};
    }
    // Places every element rectangle from the anchor.
    void PlaceElements();

    // A window, and an anchor known in it.
    bool IsLocated() const {
        return window != platform::kNoWindow && origin.x != 0 && origin.y != 0;
    }
    // Located, and its window is the foreground window.
    bool IsInFront() const;
    // Where a click at grid cell `cell` (row * 10 + column) aims.
    platform::Point CellClickPoint(int cell) const;
    // The picture of the whole target grid.
    screen::Rect GridPicture() const;
};

}  // namespace game
