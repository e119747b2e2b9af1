// One reading of a page: the popup's buttons, every screen element at its place, the target
// grid, and the pictures kept for the display.

#include "game/page_reader.h"

#include "engine/state_positions.h"
#include "game/anchor_marks.h"
#include "game/element_table.h"
#include "game/game_page.h"
#include "screen/capture.h"
#include "screen/colour.h"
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

const StateString& PageReader::BlankState() {
    static const StateString blank;
    return blank;
}

PageReading PageReader::Read(screen::CaptureSource& source, const PageView& view,
                             std::string_view popupTitle) {
    PageReading answer{{BlankState(), board_}, view};
    if (!view.IsLocated()) return answer;
    if (!currentState_) currentState_ = BlankState();
    StateString& state = *currentState_;
    CheckPopupButtons(source, answer.view, popupTitle, state);
    CheckElements(source, answer.view, state);
    ReadBoard(source, answer.view);
    SpreadRowMarkers();
    KeepPictures(source, answer.view, state);
    // The pass read its window's picture: what it found holds while the window keeps the
    // rectangle it had then.
    answer.view.windowRect = source.WindowSnapshot().Source();
    answer.reading = {state, board_};
    return answer;
}

// The popup positions are read only in a popup's view, and only the popup's own buttons whose
// condition holds; each button found is clicked where it shows.
void PageReader::CheckPopupButtons(screen::CaptureSource& source, PageView& view,
                                   std::string_view popupTitle, StateString& state) const {
    for (const PopupCheck& check : PopupChecks()) state.Set(check.index, false);
    if (popupTitle.empty()) return;
    for (const PopupCheck& check : PopupChecks()) {
        if (check.title != popupTitle || !PopupConditionHolds(check.condition, settings_)) {
            continue;
        }
        platform::Point found;
        const bool seen = screen::FindBitmap(source, view.window, check.picture, found,
                                             view.elements[check.index], view.colourAllowance);
        if (seen) {
            view.elements[check.index] = {
                found.x + check.clickBox.left, found.y + check.clickBox.top,
                found.x + check.clickBox.right, found.y + check.clickBox.bottom};
        }
        state.Set(check.index, seen);
    }
}

void PageReader::CheckElements(screen::CaptureSource& source, PageView& view,
                               StateString& state) const {
    for (const ElementCheck& check : ElementChecks()) {
        if (check.index == state::kPlayAgainLarge) {
            state.Set(check.index, CheckPlayAgainButton(source, view));
            continue;
        }
        state.Set(check.index, ShowsAnyPicture(source, view, check, view.elements[check.index]));
    }
}

// The large Play Again button, or else an accepted edge mark near the anchor, whose banner
// right of the mark is then clicked instead.
bool PageReader::CheckPlayAgainButton(screen::CaptureSource& source, PageView& view) {
    const ElementCheck& check = *ElementCheckFor(state::kPlayAgainLarge);
    screen::Rect& entry = view.elements[state::kPlayAgainLarge];
    if (ShowsAnyPicture(source, view, check, entry)) return true;

    entry = view.FromAnchor(kPlayAgainMarkArea.left, kPlayAgainMarkArea.top,
                            kPlayAgainMarkArea.right, kPlayAgainMarkArea.bottom);
    const std::optional<EdgeMark> edge = FindEdgeMark(source, view.window, entry);
    if (!edge || !AcceptEdgeMark(source, view.window, edge->centre, kEdgeMarkTolerance)) {
        return false;
    }
    const platform::Point mark = edge->centre;
    entry = {mark.x + kPlayAgainMarkClickBox.left, mark.y + kPlayAgainMarkClickBox.top,
             mark.x + kPlayAgainMarkClickBox.right, mark.y + kPlayAgainMarkClickBox.bottom};
    return true;
}

const platform::Bitmap& PageReader::BoardSnapshot() const {
    if (boardSnapshotStale_) {
        boardSnapshot_ = boardPixels_.ToBitmap();
        boardSnapshotStale_ = false;
    }
    return boardSnapshot_;
}

// The grid's picture on the player's turn, and the first picture of every element seen.
void PageReader::KeepPictures(screen::CaptureSource& source, const PageView& view,
                              const StateString& state) {
    if (state.IsSet(state::kGridReady) && state.IsSet(state::kTurnFirst) &&
        state.IsSet(state::kTurnSecond)) {
        const screen::Rect rect = view.GridPicture();
        boardSnapshotRect_ = rect;
        // Every pass on the player's turn replaces the picture, but the display asks for it far
        // less often: the pixels are kept here and made into a bitmap only when asked for.
        const screen::CxImage* pixels = source.WindowSnapshot().PixelsFor(rect);
        if (pixels != nullptr && screen::CanCaptureRect(source, view.window, rect) &&
            screen::CutFromPicture(*pixels, rect.left, rect.top,
                                   static_cast<std::int32_t>(rect.Width()),
                                   static_cast<std::int32_t>(rect.Height()), boardPixels_)) {
            boardSnapshot_.Reset();
            boardSnapshotStale_ = true;
        } else {
            screen::CaptureRect(source, view.window, rect, boardSnapshot_);
            boardSnapshotStale_ = false;
        }
    }
    for (std::size_t i = 0; i < StateString::kLength; ++i) {
        if (state.IsSet(i) && !elementSnapshots_[i]) {
            screen::CaptureRect(source, view.window, view.elements[i], elementSnapshots_[i]);
        }
    }
}

}  // namespace game
