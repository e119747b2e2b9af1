#pragma once
// ReadReport: what Zentrel sees in one window, gathered by running the game reader's own
// reading passes (GameScreen::Read) until the game area is located or every search region has
// been tried: the anchor and which mark it is, the home icon, every screen element and popup
// button (seen or not, and how near each picture came where it was not), the board as the last
// pass read it, and the end-of-game numbers. The marks and the pictures not seen are measured
// on a snapshot of the tool's own, taken right after the last pass; the report is a plain value
// taken from the reader and that snapshot.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/board.h"
#include "game/game_screen.h"
#include "platform/types.h"
#include "screen/rect.h"
#include "tools/zentrel_read/match_distance.h"

namespace zentrel_read {

// Six search regions: after that many passes without the anchor every part of the window has
// been searched once.
inline constexpr int kSearchPasses = 6;

struct ElementReport {
    std::size_t index = 0;  // StateString position
    std::string name;
    bool seen = false;
    // The large Play Again button was seen through its fallback: an accepted edge mark near
    // the anchor, whose banner is clicked instead.
    bool throughEdgeMark = false;
    screen::Rect area;  // where the pictures were searched, window coordinates
    // For an element not seen: per picture, how near it came in `area`.
    std::vector<MatchDistance> distances;
};

struct ReadReport {
    // The window the passes read.
    std::string windowTitle;
    std::string windowClass;
    std::int32_t windowWidth = 0;
    std::int32_t windowHeight = 0;

    int passes = 0;
    std::vector<int> searchSteps;  // the search step of each pass (1..6, 7: around the anchor)

    bool anchorFound = false;
    platform::Point anchor;  // window coordinates
    // The bitmap that matched at the anchor: an edge mark (998, 997, 996) or an alternative
    // mark (157, 222, 223, 232); 0 when it could not be told (a popup was read).
    int anchorMark = 0;
    // How far off the screen shows the page's colours, as the reader measured it on the anchor:
    // what it read was matched that much wider (0: an exact page, read exactly).
    int colourAllowance = 0;
    // The scale (per 10000) at which a pass saw the page when it was not shown one page pixel
    // per screen pixel (Zentrel would zoom it to one to one); 0 when none did.
    int pageScale = 0;
    bool homeIconFound = false;
    platform::Point homeIcon;

    // A popup window that the last pass examined instead of the page ("" for none).
    std::string popupTitle;

    std::string state;  // the 130 flags of the last pass
    std::vector<ElementReport> elements;
    std::vector<ElementReport> popups;

    Board board;  // as the last pass read it (empty when the anchor was not found)

    // The large Play Again button is seen: the end screen, where tokens and score mean
    // something.
    bool endScreen = false;
    int tokens = 0;
    int score = 0;
};

// Runs reading passes with `reader` until the game area is located or kSearchPasses passes
// have been made, then takes the report.
ReadReport ReadWhatZentrelSees(game::GameScreen& reader);

// "edge mark" or "alternative mark" for the mark numbers above, "" for others.
const char* MarkKind(int mark);

}  // namespace zentrel_read
