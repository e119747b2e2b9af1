#pragma once
// GameScreen: the game screen of one run, in three rooms. The locator (GameLocator) finds
// where the game is and answers a PageView; the reader (PageReader) reads the page through that
// view and answers a Reading; the clicker (GameClicker) clicks the engine's action through the
// view the reader answered. GameScreen holds the three, the capture source of the passes (the
// window snapshot every capture of a pass is cut from) and the view the last pass answered for,
// and runs one reading pass (locate, then read); its other members hand a caller's question to
// the room that answers it.
//
// The main dialog owns one for its whole life. The pictures the reader keeps go back to the
// platform system that made them when it goes, so the installed platform system must outlive
// it. It follows its owner's settings (which popups are answered, and how), which must outlive
// it too. UI thread only.
//
// Coordinates are window coordinates of the game window (origin at its outer top-left corner,
// frame included); element rectangles include all four edges.

#include <cstddef>
#include <cstdint>

#include "core/settings.h"
#include "engine/action.h"
#include "engine/board.h"
#include "engine/reading.h"
#include "engine/state_string.h"
#include "game/click_gate.h"
#include "game/controller_flags.h"
#include "game/game_clicker.h"
#include "game/game_locator.h"
#include "game/location_state.h"
#include "game/page_reader.h"
#include "game/page_view.h"
#include "platform/bitmap.h"
#include "platform/types.h"
#include "screen/capture_source.h"
#include "screen/input.h"
#include "screen/rect.h"

namespace game {

class GameScreen {
public:
    explicit GameScreen(const SettingsRecord& settings);
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;
    virtual ~GameScreen() = default;

    // ---- location of the game area (the locator) ----
    // One location pass: true when the anchor is known after it.
    bool LocateGameArea();
    // Chooses the game window; true when there is one.
    bool FindGameWindow();
    bool IsGameWindowFound() const { return view_.window != platform::kNoWindow; }
    bool IsGameAreaLocated() const { return view_.IsLocated(); }
    bool IsGameInFront() const { return view_.IsInFront(); }
    // Makes the game the foreground window: its popup, when one the reader has seen is still
    // open (the browser brought forward would bury it), else the game window.
    void BringGameToFront() { locator_.BringGameToFront(view_.window); }
    // Whether the last pass found a popup of the game open that it had seen before, but could
    // not see its button: another window (the browser itself, brought forward) lies over it.
    bool PopupHidden() const { return locator_.PopupHidden(); }
    // What the location carries from one pass to the next (the game window, the anchor, the
    // search step, a pending zoom reset, the home icon).
    const GameLocationState& Location() const { return locator_.State(); }
    // The scale (per 10000) at which the last pass saw the game's page when it was not shown
    // one page pixel per screen pixel; 0 when it did not.
    int SeenScale() const { return locator_.State().SeenScale; }
    // The main window of the program: the game-window search and the popup walk pass over it.
    void SkipOwnWindow(platform::WindowHandle window) { locator_.SkipOwnWindow(window); }
    // Once the anchor is known, a pass copies from the screen only what it reads (the default);
    // with whole-window snapshots it copies the whole window every pass, as before the anchor
    // is found. Both read the same.
    void UseWholeWindowSnapshots(bool whole) { locator_.UseWholeWindowSnapshots(whole); }

    // ---- reading (the reader) ----
    // One reading pass: the flags (blank when the game area is not located) and the grid as
    // last read (a pass that cannot read it keeps the previous one).
    Reading Read();
    // Whether the last reading pass read one of the game's popups rather than the page.
    bool PassReadPopup() const { return passReadPopup_; }
    // Reads the grid anew from the snapshot of the current pass.
    const Board& ReadBoard() { return reader_.ReadBoard(captures_, view_); }
    // The grid as the last pass that could read it read it.
    const Board& LastBoard() const { return reader_.LastBoard(); }
    // The end-of-game numbers, read from the snapshot of the last pass.
    int ReadGameTokens() { return reader_.ReadGameTokens(captures_, view_); }
    int ReadGameScore() { return reader_.ReadGameScore(captures_, view_); }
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
    bool IsGridCovered() const { return IsAreaCovered(view_.window, view_.GridPicture()); }
    // 130 dots: what a pass answers when it sees nothing.
    static const StateString& BlankState() { return PageReader::BlankState(); }
    // The first picture ever taken of element `index` (null until it has been seen).
    const platform::Bitmap& ElementSnapshot(std::size_t index) const {
        return reader_.ElementSnapshot(index);
    }
    // The picture of the target grid from the last pass on the player's turn, and the window
    // rectangle it was taken from.
    const platform::Bitmap& BoardSnapshot() const { return reader_.BoardSnapshot(); }
    const screen::Rect& BoardSnapshotRect() const { return reader_.BoardSnapshotRect(); }

    // ---- playing (the clicker) ----
    // Clicks the action (a shot: around the cell's click point; a button: in that element's
    // rectangle), as far as the user, the controller's flags and the window allow; every click
    // passes the click gate. Answers why it held the click back (kNone when nothing did), so
    // that auto-play waits and says why.
    ClickRefusal PlayMoves(const Action& action);
    // What became of the last click PlayMoves tried (for the checks that explain a click).
    const screen::ClickResult& LastClick() const { return clicker_.LastClick(); }
    // The controller's flags that PlayMoves and the zoom steps follow (none: nothing is clicked
    // and no window is brought forward). Their owner hands them in and takes them back (null)
    // before they go.
    void FollowControllerFlags(const ControllerFlags* flags) { controllerFlags_ = flags; }

    // ---- the view the last pass answered for ----
    // Where a click at grid cell `cell` (row * 10 + column) aims: window coordinates.
    platform::Point CellClickPoint(int cell) const { return view_.CellClickPoint(cell); }
    platform::WindowHandle GameWindow() const { return view_.window; }
    std::int32_t OriginX() const { return view_.origin.x; }
    std::int32_t OriginY() const { return view_.origin.y; }
    // How far off the screen shows the colours of what the last pass read (0: exactly).
    int ColourAllowance() const { return view_.colourAllowance; }
    const screen::Rect& Element(std::size_t index) const { return view_.elements.at(index); }
    // The picture the last pass read (or, in areas, the part of it copied so far).
    const screen::Snapshot& WindowSnapshot() const { return captures_.WindowSnapshot(); }

private:
    ControllerFlags FollowedFlags() const;

    // Every capture, count and search of a pass is cut from its snapshot.
    screen::CaptureSource captures_;
    GameLocator locator_;
    PageReader reader_;
    GameClicker clicker_;
    // The page (or popup) the last pass answered for, as the reader answered it.
    PageView view_;
    bool passReadPopup_ = false;
    const ControllerFlags* controllerFlags_ = nullptr;
};

}  // namespace game
