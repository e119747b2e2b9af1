#pragma once
// DialogView: what the play controller needs of the main dialog. The Windows dialog implements
// it over its window, its status panes and its picture buttons; the headless runner and the
// tests over a window of the simulated desktop. The dialog owns the controller and outlives
// it; every call comes on the dialog's thread.

#include <string>

#include "platform/types.h"

namespace controller {

class DialogView {
public:
    virtual ~DialogView() = default;

    // The dialog's window: the owner of the controller's timers.
    virtual platform::WindowHandle DialogWindow() = 0;
    // The AutoPlay button's window (control 1003): holding the mouse button still over it does
    // not end auto-play.
    virtual platform::WindowHandle AutoPlayButton() = 0;
    // One of the five status panes (0 status, 1 clock, 2 games, 3 high score, 4 tokens).
    virtual void SetPaneText(int index, const std::string& text, bool redraw) = 0;
    // The AutoPlay button shows Stop while auto-play is on; the hint buttons follow.
    virtual void SetAutoPlayLook(bool on) = 0;
};

}  // namespace controller
