#pragma once
// GameLocator: where the game is. Which window shows the game, where its page is in it (the
// anchor, or the scale the page shows at when it does not show one page pixel per screen
// pixel), the zoom reset and zoom steps that bring the page back to one to one, the size
// correction of the browser, the home icon, and which of the game's popup windows is open. It
// holds what the location carries from pass to pass (GameLocationState) and answers each pass
// with a PageView for the reader; it reads no element, no grid and clicks nothing.
//
// Held by GameScreen, which hands it the pass's capture source. It follows its owner's settings
// (which popups are examined), which must outlive it. UI thread only.

#include <string_view>

#include "core/settings.h"
#include "game/location_state.h"
#include "game/page_view.h"
#include "game/window_classes.h"
#include "platform/types.h"
#include "screen/capture_source.h"
#include "screen/rect.h"

namespace game {

// What one location pass answers.
struct LocatedPage {
    // The game window, with the anchor and the elements placed around it when it is known; the
    // origin is (0, 0) when it is not.
    PageView view;
    // The anchor is known after the pass (while the user holds the button: whether the
    // previous pass knew it).
    bool anchorKnown = false;
};

// The game's popup open now, if any, and whether a window titled like one was examined (its
// snapshot then replaced the page's in the capture source).
struct GamePopup {
    platform::WindowHandle window = platform::kNoWindow;
    std::string_view title;
    bool examined = false;
    // How far off the popup's button matched (the popup is read with it).
    int colourAllowance = 0;
};

class GameLocator {
public:
    explicit GameLocator(const SettingsRecord& settings) : settings_(settings) {}
    GameLocator(const GameLocator&) = delete;
    GameLocator& operator=(const GameLocator&) = delete;
    virtual ~GameLocator() = default;

    // One location pass into `source`, from `last`, the view the previous pass answered for:
    // chooses the game window, sends a due zoom reset or step or corrects the window's size,
    // takes the window's snapshot and searches one region for the anchor. With `autoPlay` on, a
    // zoom step waiting for the game window in front brings it there. Nothing is captured or
    // searched while the user holds the button: `last` is answered as it is.
    LocatedPage Locate(screen::CaptureSource& source, const PageView& last, bool autoPlay);
    // The game window (kNoWindow when there is none), the anchor of the previous pass being at
    // `lastOrigin` ((0, 0): not known), which confirms a window that shows it there.
    platform::WindowHandle FindGameWindow(platform::Point lastOrigin);

    // The game's popup open now (the first in the popup table's order that shows its button),
    // with its snapshot in `source`.
    GamePopup FindGamePopup(screen::CaptureSource& source);
    // The view a pass reads a popup through: its window, with the popup's corner (1, 1) as the
    // anchor and its buttons placed around it.
    static PageView PopupView(const GamePopup& popup);
    // Whether the last popup search found a popup of the game open that it had seen before, but
    // could not see its button: another window (the browser itself, brought forward) lies over
    // it.
    bool PopupHidden() const { return popupHidden_; }
    // Takes the page's snapshot of `page` into `source` again (after a popup search took the
    // snapshot of a window titled like a popup): in areas when the anchor is watched, else
    // whole.
    void SnapshotPage(screen::CaptureSource& source, const PageView& page) const;

    // Makes the game the foreground window: its popup, when one seen with its button is still
    // open (the browser brought forward would bury it), else `gameWindow`.
    void BringGameToFront(platform::WindowHandle gameWindow);

    // What the location carries from one pass to the next.
    const GameLocationState& State() const { return location_; }
    // The main window of the program: the game-window search and the popup walk pass over it.
    void SkipOwnWindow(platform::WindowHandle window) { ownWindow_ = window; }
    // Once the anchor is known, a pass copies from the screen only what it reads (the default);
    // with whole-window snapshots it copies the whole window every pass. Both read the same.
    void UseWholeWindowSnapshots(bool whole) { wholeWindowSnapshots_ = whole; }

private:
    // The anchor was accepted in `window`, its colours `colourAllowance` off.
    bool AnchorFound(platform::WindowHandle window, int colourAllowance);
    void CorrectSize(platform::WindowHandle window, const platform::WindowRect& windowRect);
    screen::Rect SearchRegion(std::int32_t width, std::int32_t height) const;
    void NoteGameWindowTitle(platform::WindowHandle window);

    // Zoom reset and zoom steps (browser_zoom.cpp).
    bool ZoomResetMayGo(platform::WindowHandle window);
    void ZoomReset(platform::WindowHandle window);
    // The page seen at `scale` in this pass: a zoom step toward one to one may be decided.
    void NoteScaledPage(platform::WindowHandle window, int scale);
    // Whether a page out of reach, seen at `scale`, has been zoomed since its reset.
    bool ZoomedSinceOutOfReach(int scale);
    bool ZoomStepMayGo(platform::WindowHandle window, bool autoPlay);
    void ZoomStep(platform::WindowHandle window);
    // Whether the keys of a zoom command may go to `window` now: it is in front, shows the tab
    // that held the game, and no key of the user's would change the command.
    bool ZoomKeysMayGo(platform::WindowHandle window);
    static bool KeyHeld();

    // The popup last seen with its button, while it is still open as that popup.
    platform::WindowHandle OpenKnownPopup();

    const SettingsRecord& settings_;
    GameLocationState location_;
    struct KnownPopup {
        platform::WindowHandle window = platform::kNoWindow;
        std::string_view title;
    };
    KnownPopup knownPopup_;
    bool popupHidden_ = false;
    platform::WindowHandle ownWindow_ = platform::kNoWindow;
    bool wholeWindowSnapshots_ = false;
    WindowClasses windowClasses_;
};

}  // namespace game
