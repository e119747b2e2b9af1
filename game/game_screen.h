#pragma once
// GameScreen: the reader of the game page. One reading pass (ReadGameState) holds on to the
// browser window that shows the game, finds the anchor from which every position of the page
// is measured, looks for the game's popups, checks every screen element at its place, reads
// the 10 x 10 target grid and answers both as a Reading; PlayMoves clicks the engine's action
// where the page shows it; ReadGameTokens and ReadGameScore read the end-of-game numbers.
//
// The main dialog owns one for its whole life. It owns the capture source of its passes (the
// window snapshot every capture of a pass is cut from), the pictures it keeps for the display and
// what the location carries from pass to pass; the snapshot and the pictures go back to the
// platform system that made them when it goes, so the installed platform system must outlive it.
// It follows its owner's settings (which popups are answered, and how), which must outlive it
// too. UI thread only.
//
// Coordinates are window coordinates of the game window (origin at its outer top-left corner,
// frame included); element rectangles include all four edges.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/settings.h"
#include "engine/action.h"
#include "engine/board.h"
#include "engine/reading.h"
#include "engine/state_string.h"
#include "game/click_gate.h"
#include "game/location_state.h"
#include "game/page_view.h"
#include "game/text_recog.h"
#include "game/window_classes.h"
#include "platform/bitmap.h"
#include "platform/types.h"
#include "screen/capture_source.h"
#include "screen/cx_image.h"
#include "screen/input.h"
#include "screen/rect.h"

namespace game {

// What PlayMoves asks of the play controller before every code: whether auto-play is on,
// whether Play Hint asked for one action, and whether a new game may be started. The controller
// owns the record and keeps it current, also while a click waits and the user presses Stop.
struct ControllerFlags {
    bool autoPlay = false;      // auto-play is on
    bool playHintOnce = false;  // Play Hint asked for one action
    // Play Again may be clicked: the user's "always play again", while the play-time limit of
    // this period of auto-play has not expired.
    bool playAgain = true;
};

class GameScreen {
public:
    explicit GameScreen(const SettingsRecord& settings);
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;
    virtual ~GameScreen() = default;

    // ---- location of the game area ----
    // One location pass: true when the anchor is known after it.
    bool LocateGameArea();
    // Chooses the game window; true when there is one.
    bool FindGameWindow();
    bool IsGameWindowFound() const { return page_.window != platform::kNoWindow; }
    bool IsGameAreaLocated() const;
    // Whether the last reading pass read one of the game's popups rather than the page.
    bool PassReadPopup() const { return passReadPopup_; }
    bool IsGameInFront() const;
    // Makes the game the foreground window: its popup, when one the reader has seen is still
    // open (the browser brought forward would bury it), else the game window.
    void BringGameToFront();
    // Whether the last pass found a popup of the game open that it had seen before, but could
    // not see its button: another window (the browser itself, brought forward) lies over it.
    bool PopupHidden() const { return popupHidden_; }
    // Whether an edge mark found at `p` in `window`'s snapshot of `source` has the game's
    // surroundings (a dark band to its right, orange within `orangeTolerance` above or below),
    // on a page shown at `scale` screen pixels per page pixel. A pass tests it with
    // kEdgeMarkTolerance.
    static bool AcceptEdgeMark(screen::CaptureSource& source, platform::WindowHandle window,
                               platform::Point p, int orangeTolerance, double scale = 1.0);

    // ---- reading ----
    // One reading pass: the flags (blank when the game area is not located) and the grid as
    // last read (a pass that cannot read it keeps the previous one).
    Reading Read();
    // Reads the grid anew from the snapshot of the current pass.
    const Board& ReadBoard();
    // The grid as the last pass that could read it read it.
    const Board& LastBoard() const { return board_; }
    // The end-of-game numbers, read from the snapshot of the last pass.
    int ReadGameTokens();
    int ReadGameScore();
    // Both numbers, when no other window lies over them on the screen (else false: what covers
    // them would be read as digits).
    bool ReadGameNumbers(int& tokens, int& score);
    // When the last pass read a popup over the page (the "Play Again?" that comes with a game's
    // end), the page behind it: true, with its numbers, when the page shows the end screen and
    // nothing (the popup included) lies over its numbers. The popup stays what the pass
    // answered for (its window, anchor and rectangles).
    bool ReadNumbersBehindPopup(int& tokens, int& score);
    // Whether another window lies over the target grid, so that the last pass may have read
    // its pixels in place of some cells.
    bool IsGridCovered() const;

    // ---- playing ----
    // Clicks the action (a shot: around the cell's click point; a button: in that element's
    // rectangle), as far as the user, the controller's flags and the window allow; every click
    // passes the click gate. Answers why it held the click back (kNone when nothing did), so
    // that auto-play waits and says why.
    ClickRefusal PlayMoves(const Action& action);
    // Where a click at grid cell `cell` (row * 10 + column) aims: window coordinates.
    platform::Point CellClickPoint(int cell) const;
    // What became of the last click PlayMoves tried (for the checks that explain a click).
    const screen::ClickResult& LastClick() const { return lastClick_; }
    // The controller's flags that PlayMoves follows (none: it clicks nothing). Their owner
    // hands them in and takes them back (null) before they go.
    void FollowControllerFlags(const ControllerFlags* flags) { controllerFlags_ = flags; }

    // ---- the program's own window ----
    // What the location carries from one pass to the next (the game window, the anchor, the
    // search step, a pending zoom reset, the home icon).
    const GameLocationState& Location() const { return location_; }

    // The main window of the program: the game-window search and the popup walk pass over it.
    void SkipOwnWindow(platform::WindowHandle window) { ownWindow_ = window; }

    // ---- what the reader holds ----
    platform::WindowHandle GameWindow() const { return page_.window; }
    std::int32_t OriginX() const { return page_.origin.x; }
    std::int32_t OriginY() const { return page_.origin.y; }
    // How far off the screen shows the colours of what the last pass read (0: exactly).
    int ColourAllowance() const { return page_.colourAllowance; }
    // The scale (per 10000) at which the last pass saw the game's page when it was not shown
    // one page pixel per screen pixel; 0 when it did not.
    int SeenScale() const { return location_.SeenScale; }
    const screen::Rect& Element(std::size_t index) const { return page_.elements.at(index); }
    TextRecog& Recog() { return recog_; }
    // 130 dots: what a pass answers when it sees nothing.
    static const StateString& BlankState();
    // The first picture ever taken of element `index` (null until it has been seen).
    const platform::Bitmap& ElementSnapshot(std::size_t index) const {
        return elementSnapshots_.at(index);
    }
    // The picture of the target grid from the last pass on the player's turn, and the window
    // rectangle it was taken from. The pass keeps the pixels; the bitmap is made when asked for.
    const platform::Bitmap& BoardSnapshot() const;
    const screen::Rect& BoardSnapshotRect() const { return boardSnapshotRect_; }
    // The picture the last pass read (or, in areas, the part of it copied so far).
    const screen::Snapshot& WindowSnapshot() const { return captures_.WindowSnapshot(); }

    // ---- how the page is taken ----
    // Once the anchor is known, a pass copies from the screen only what it reads (the default);
    // with whole-window snapshots it copies the whole window every pass, as before the anchor
    // is found. Both read the same.
    void UseWholeWindowSnapshots(bool whole) { wholeWindowSnapshots_ = whole; }

private:
    void ZoomReset();
    bool ZoomResetMayGo();
    // The page seen at `scale` in this pass: a zoom step toward one to one may be decided.
    void NoteScaledPage(int scale);
    bool ZoomStepMayGo();
    void ZoomStep();
    // Whether the keys of a zoom command may go to the game window now: it is in front, shows
    // the tab that held the game, and no key of the user's would change the command.
    bool ZoomKeysMayGo();
    void NoteGameWindowTitle();
    static bool KeyHeld();
    bool AnchorFound();
    void CorrectSize(const platform::WindowRect& windowRect);
    screen::Rect SearchRegion(std::int32_t width, std::int32_t height) const;
    // The first edge mark in `window`'s region, searched with kEdgeMarkTolerance.
    bool FindEdgeMark(platform::WindowHandle window, const screen::Rect& region,
                      platform::Point& found);
    // The game's popup open now, if any, and whether a window titled like one was examined
    // (its snapshot then replaced the page's).
    struct GamePopup {
        platform::WindowHandle window = platform::kNoWindow;
        std::string_view title;
        bool examined = false;
        // How far off the popup's button matched (the popup is read with it).
        int colourAllowance = 0;
    };
    GamePopup FindGamePopup();
    // The popup last seen with its button, while it is still open as that popup.
    platform::WindowHandle OpenKnownPopup();
    // Whether the page still shows its anchor where the last pass found it (a fresh picture of
    // the watch box around it).
    bool AnchorStillInPlace();
    int ColourAllowanceAt(int mark, platform::Point centre);
    void TakePopup(platform::WindowHandle popup, int colourAllowance);
    StateString& CurrentState();
    void CheckElements();
    // May move the page's Play Again rectangle onto the banner beside the edge mark.
    bool CheckPlayAgainButton(PageView& page);
    void SpreadRowMarkers();
    // The page's snapshot for a pass that knows the anchor: in areas, or whole.
    void SnapshotPage();
    // Plans the copies of the page's areas around an anchor at `anchor`.
    void PlanPageAreas(platform::Point anchor);
    void KeepPictures();
    bool ReadGameNumbers(const PageView& page, int& tokens, int& score);

    const SettingsRecord& settings_;
    // Every capture, count and search of a pass is cut from its snapshot.
    screen::CaptureSource captures_;
    GameLocationState location_;
    // The page (or popup) the last pass answered for.
    PageView page_;
    TextRecog recog_;

    std::optional<StateString> currentState_;
    Board board_;
    bool passReadPopup_ = false;
    struct KnownPopup {
        platform::WindowHandle window = platform::kNoWindow;
        std::string_view title;
    };
    KnownPopup knownPopup_;
    bool popupHidden_ = false;
    screen::ClickResult lastClick_;
    const ControllerFlags* controllerFlags_ = nullptr;
    platform::WindowHandle ownWindow_ = platform::kNoWindow;
    std::array<platform::Bitmap, StateString::kLength> elementSnapshots_;
    // Pixels of the grid kept by the last pass, made into boardSnapshot_ when it is asked for.
    screen::CxImage boardPixels_;
    mutable platform::Bitmap boardSnapshot_;
    mutable bool boardSnapshotStale_ = false;
    screen::Rect boardSnapshotRect_;
    bool wholeWindowSnapshots_ = false;
    // The cut of the edge mark FindEdgeMark found last.
    int edgeMark_ = 0;
    WindowClasses windowClasses_;
};

}  // namespace game
