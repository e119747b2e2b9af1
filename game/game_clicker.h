#pragma once
// GameClicker: an action clicked where the page shows it. A shot goes around the cell's click
// point, a game button into the rectangle the reading found for it, through the view of the
// page (or popup) the last pass read; every click passes the click gate. It reads no element
// and chooses no window: what it clicks through is the view the reader answered. The pace of
// the clicks is the play controller's (PlayPace).
//
// Held by GameScreen. UI thread only.

#include "engine/action.h"
#include "game/click_gate.h"
#include "game/controller_flags.h"
#include "game/page_view.h"
#include "screen/capture_source.h"
#include "screen/input.h"

namespace game {

class GameClicker {
public:
    GameClicker() = default;
    GameClicker(const GameClicker&) = delete;
    GameClicker& operator=(const GameClicker&) = delete;
    virtual ~GameClicker() = default;

    // Clicks `action` through `view`, the view the last pass read (`viewIsPopup`: a popup's,
    // whose buttons alone may be clicked; else the page's, whose anchor must still show where the
    // pass found it, checked in a fresh picture taken into `source`), as far as the user,
    // `flags` and the window allow. Answers why it held the click back (kNone when nothing
    // did), so that auto-play waits and says why.
    ClickRefusal PlayMoves(screen::CaptureSource& source, const PageView& view, bool viewIsPopup,
                           const Action& action, const ControllerFlags& flags);
    // What became of the last click PlayMoves tried (for the checks that explain a click).
    const screen::ClickResult& LastClick() const { return lastClick_; }

private:
    screen::ClickResult lastClick_;
};

}  // namespace game
