// The reading pass: location, the game's popup windows, every screen element at its place,
// the target grid, and the pictures kept for the display.

#include "engine/state_positions.h"
#include "game/element_table.h"
#include "game/game_page.h"
#include "game/game_screen.h"
#include "screen/capture.h"
#include "screen/colour.h"
#include "screen/input.h"
#include "screen/snapshot_area.h"
#include "screen/template_search.h"

namespace game {
namespace {

bool PopupConditionHolds(PopupCondition condition, const SettingsRecord& settings) {
    switch (condition) {
        case PopupCondition::kAlways:
            return true;
        case PopupCondition::kJoiningAllowed:
            return settings.JoiningPlayer;
        case PopupCondition::kJoiningDenied:
            return !settings.JoiningPlayer;
        case PopupCondition::kMissingPlayed:
            return settings.MissingPlayer;
    }
    return false;
}

// Whether one of the element's pictures, tried in order, is found in `rect`.
bool ShowsAnyPicture(screen::CaptureSource& source, const PageView& page, const ElementCheck& check,
                     const screen::Rect& rect) {
    for (const int picture : check.pictures) {
        if (picture == 0) break;
        platform::Point found;
        if (screen::FindBitmap(source, page.window, picture, found, rect, page.colourAllowance)) {
            return true;
        }
    }
    return false;
}

}  // namespace

Reading GameScreen::Read() {
    passReadPopup_ = false;
    // A popup is looked for even when the page cannot be located: it may lie over the anchor,
    // and only answering it uncovers the page.
    const bool located = LocateGameArea();
    if (!located && !IsGameWindowFound()) return {BlankState(), board_};
    if (screen::IsMouseButtonDown(false)) return {located ? CurrentState() : BlankState(), board_};

    const GamePopup popup = FindGamePopup();
    if (popup.window == platform::kNoWindow) {
        if (!located) return {BlankState(), board_};
        // A window examined and found wanting took the snapshot: the page's again.
        if (popup.examined) SnapshotPage();
    }
    StateString& state = CurrentState();
    for (const PopupCheck& check : PopupChecks()) state.Set(check.index, false);
    if (popup.window != platform::kNoWindow) {
        TakePopup(popup.window, popup.colourAllowance);
        for (const PopupCheck& check : PopupChecks()) {
            if (check.title != popup.title || !PopupConditionHolds(check.condition, settings_)) {
                continue;
            }
            platform::Point found;
            const bool seen =
                screen::FindBitmap(captures_, page_.window, check.picture, found,
                                   page_.elements[check.index], page_.colourAllowance);
            if (seen) {
                page_.elements[check.index] = {
                    found.x + check.clickBox.left, found.y + check.clickBox.top,
                    found.x + check.clickBox.right, found.y + check.clickBox.bottom};
            }
            state.Set(check.index, seen);
        }
    }

    CheckElements();
    ReadBoard();
    SpreadRowMarkers();
    KeepPictures();
    // The pass read its window's picture: what it found holds while the window keeps the
    // rectangle it had then.
    page_.windowRect = captures_.WindowSnapshot().Source();
    return {state, board_};
}

StateString& GameScreen::CurrentState() {
    if (!currentState_) currentState_ = BlankState();
    return *currentState_;
}

// From here on the pass reads the popup: captures, searches and clicks refer to it, with its
// corner (1, 1) as the anchor, until the next location pass.
// The popup's snapshot is the pass's: FindGamePopup took it.
void GameScreen::TakePopup(platform::WindowHandle popup, int colourAllowance) {
    page_.window = popup;
    page_.colourAllowance = colourAllowance;
    passReadPopup_ = true;
    page_.origin.x = 1;
    page_.origin.y = 1;
    page_.PlaceElements();
}

void GameScreen::CheckElements() {
    StateString& state = *currentState_;
    for (const ElementCheck& check : ElementChecks()) {
        if (check.index == state::kPlayAgainLarge) {
            state.Set(check.index, CheckPlayAgainButton(page_));
            continue;
        }
        state.Set(check.index,
                  ShowsAnyPicture(captures_, page_, check, page_.elements[check.index]));
    }
}

// The large Play Again button, or else an accepted edge mark near the anchor, whose banner
// right of the mark is then clicked instead.
bool GameScreen::CheckPlayAgainButton(PageView& page) {
    const ElementCheck& check = *ElementCheckFor(state::kPlayAgainLarge);
    screen::Rect& entry = page.elements[state::kPlayAgainLarge];
    if (ShowsAnyPicture(captures_, page, check, entry)) return true;

    entry = page.FromAnchor(kPlayAgainMarkArea.left, kPlayAgainMarkArea.top,
                            kPlayAgainMarkArea.right, kPlayAgainMarkArea.bottom);
    platform::Point mark;
    bool seen = false;
    if (FindEdgeMark(page.window, entry, mark) &&
        AcceptEdgeMark(captures_, page.window, mark, kEdgeMarkTolerance)) {
        entry = {mark.x + kPlayAgainMarkClickBox.left, mark.y + kPlayAgainMarkClickBox.top,
                 mark.x + kPlayAgainMarkClickBox.right, mark.y + kPlayAgainMarkClickBox.bottom};
        seen = true;
    }
    return seen;
}

const platform::Bitmap& GameScreen::BoardSnapshot() const {
    if (boardSnapshotStale_) {
        boardSnapshot_ = boardPixels_.ToBitmap();
        boardSnapshotStale_ = false;
    }
    return boardSnapshot_;
}

// The grid's picture on the player's turn, and the first picture of every element seen.
void GameScreen::KeepPictures() {
    const StateString& state = *currentState_;
    if (state.IsSet(state::kGridReady) && state.IsSet(state::kTurnFirst) &&
        state.IsSet(state::kTurnSecond)) {
        const screen::Rect rect = page_.FromAnchor(kBoardPicture.left, kBoardPicture.top,
                                                   kBoardPicture.right, kBoardPicture.bottom);
        boardSnapshotRect_ = rect;
        // Every pass on the player's turn replaces the picture, but the display asks for it far
        // less often: the pixels are kept here and made into a bitmap only when asked for.
        const screen::CxImage* pixels = captures_.WindowSnapshot().PixelsFor(rect);
        if (pixels != nullptr && screen::CanCaptureRect(captures_, page_.window, rect) &&
            screen::CutFromPicture(*pixels, rect.left, rect.top,
                                   static_cast<std::int32_t>(rect.Width()),
                                   static_cast<std::int32_t>(rect.Height()), boardPixels_)) {
            boardSnapshot_.Reset();
            boardSnapshotStale_ = true;
        } else {
            screen::CaptureRect(captures_, page_.window, rect, boardSnapshot_);
            boardSnapshotStale_ = false;
        }
    }
    for (std::size_t i = 0; i < StateString::kLength; ++i) {
        if (state.IsSet(i) && !elementSnapshots_[i]) {
            screen::CaptureRect(captures_, page_.window, page_.elements[i], elementSnapshots_[i]);
        }
    }
}

}  // namespace game
