#pragma once
// The anchor's marks in a pass's picture: the orange edge mark in its cuts, whether a mark found
// has the game's surroundings, the colour allowance measured on a mark, and whether the page
// still shows its anchor where a pass found it. Free functions over the capture source a pass
// reads: the locator finds the anchor with them, the reader finds the Play Again banner beside
// an edge mark, and the clicker checks the anchor before a click.

#include <optional>

#include "game/page_view.h"
#include "platform/types.h"
#include "screen/capture_source.h"
#include "screen/rect.h"

namespace game {

struct EdgeMark {
    platform::Point centre;  // window coordinates
    int mark = 0;            // the bitmap of the cut found
};

// The first edge mark found in `region` of `window`'s picture, searched with
// kEdgeMarkTolerance, whether or not its surroundings will accept it: a rejected mark is not
// followed by a search for the other cuts.
std::optional<EdgeMark> FindEdgeMark(screen::CaptureSource& source, platform::WindowHandle window,
                                     const screen::Rect& region);

// Whether an edge mark found at `p` in `window`'s snapshot of `source` has the game's
// surroundings (a dark band to its right, orange within `orangeTolerance` above or below), on a
// page shown at `scale` screen pixels per page pixel. A pass tests it with kEdgeMarkTolerance.
bool AcceptEdgeMark(screen::CaptureSource& source, platform::WindowHandle window, platform::Point p,
                    int orangeTolerance, double scale = 1.0);

// The colour allowance of a page whose anchor is `mark` with its centre at `centre` of
// `window`'s picture.
int ColourAllowanceAt(screen::CaptureSource& source, platform::WindowHandle window, int mark,
                      platform::Point centre);

// Whether the page of `view` still shows its anchor where the pass found it, in a fresh picture
// of the watch box around it.
bool AnchorStillInPlace(screen::CaptureSource& source, const PageView& view);

// Plans the copies of the page's areas around an anchor at `anchor` in the source's snapshot.
void PlanPageAreas(screen::CaptureSource& source, platform::Point anchor);

}  // namespace game
