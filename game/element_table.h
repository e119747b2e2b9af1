#pragma once
// The screen elements of the game and the buttons of its popup windows as data: for each, the
// StateString position it reports, the pictures (resource bitmaps) that show it, in the order
// they are tried, and the rectangle they are searched in. Constant tables, read by the reading
// pass, the screenshot tool and the tests.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "game/game_page.h"

namespace game {

inline constexpr std::size_t kMaxElementPictures = 3;

// An element of the page, searched at offsets from the anchor.
struct ElementCheck {
    std::size_t index;  // StateString position
    std::string_view name;
    std::array<int, kMaxElementPictures> pictures;  // 0 ends the list early
    Offsets area;
};

// Every element in the order a pass tests them; the large Play Again button comes last.
std::span<const ElementCheck> ElementChecks();
// The check of one position, or nullptr.
const ElementCheck* ElementCheckFor(std::size_t index);

// When a popup's button is looked for.
enum class PopupCondition {
    kAlways,
    kJoiningAllowed,  // the settings' JoiningPlayer on
    kJoiningDenied,   // the settings' JoiningPlayer off
    kMissingPlayed,   // the settings' MissingPlayer on
};

// A popup button, searched in window coordinates of the popup (anchor (1, 1)); after a find
// at P its element box becomes P plus `clickBox`.
struct PopupCheck {
    std::string_view title;
    PopupCondition condition;
    std::size_t index;
    std::string_view name;
    int picture;
    Offsets area;      // popup window coordinates
    Offsets clickBox;  // offsets from the centre of the find
};

// In the order a pass examines the popups; one title may have several rows.
std::span<const PopupCheck> PopupChecks();

// The fallback of the large Play Again button: an edge mark searched in this box around the
// anchor, and the box right of the mark that is clicked when one is accepted.
inline constexpr Offsets kPlayAgainMarkArea = {-82, -66, 216, 86};
inline constexpr Offsets kPlayAgainMarkClickBox = {30, -12, 152, 15};

// The name of a StateString position for people ("" for a position of no element).
std::string_view ElementName(std::size_t index);

}  // namespace game
