// One reading pass through the three rooms: the locator's view, the popup it finds over the
// page, the reader's answer; and the clicks through the view the reader answered.

#include "game/game_screen.h"

#include <optional>

#include "screen/input.h"

namespace game {

GameScreen::GameScreen(const SettingsRecord& settings) : locator_(settings), reader_(settings) {
    view_.PlaceElements();
}

ControllerFlags GameScreen::FollowedFlags() const {
    // No flags followed: auto-play is off, so nothing is clicked.
    return controllerFlags_ != nullptr ? *controllerFlags_ : ControllerFlags{};
}

bool GameScreen::FindGameWindow() {
    view_.window = locator_.FindGameWindow(view_.origin);
    return view_.window != platform::kNoWindow;
}

bool GameScreen::LocateGameArea() {
    const LocatedPage located = locator_.Locate(captures_, view_, FollowedFlags().autoPlay);
    view_ = located.view;
    return located.anchorKnown;
}

Reading GameScreen::Read() {
    passReadPopup_ = false;
    // A popup is looked for even when the page cannot be located: it may lie over the anchor,
    // and only answering it uncovers the page.
    const bool located = LocateGameArea();
    if (!located && !IsGameWindowFound()) return {BlankState(), LastBoard()};
    if (screen::IsMouseButtonDown(false)) {
        return {located ? reader_.LastState() : BlankState(), LastBoard()};
    }

    const GamePopup popup = locator_.FindGamePopup(captures_);
    if (popup.window == platform::kNoWindow) {
        if (!located) return {BlankState(), LastBoard()};
        // A window examined and found wanting took the snapshot: the page's again.
        if (popup.examined) locator_.SnapshotPage(captures_, view_);
    } else {
        // Captures, searches and clicks refer to the popup until the next location pass.
        view_ = GameLocator::PopupView(popup);
        passReadPopup_ = true;
    }
    PageReading read = reader_.Read(captures_, view_, popup.title);
    view_ = read.view;
    return read.reading;
}

bool GameScreen::ReadGameNumbers(int& tokens, int& score) {
    const std::optional<EndNumbers> numbers = reader_.ReadGameNumbers(captures_, view_);
    if (!numbers) return false;
    tokens = numbers->tokens;
    score = numbers->score;
    return true;
}

bool GameScreen::ReadNumbersBehindPopup(int& tokens, int& score) {
    const std::optional<EndNumbers> numbers =
        reader_.ReadNumbersBehindPopup(captures_, view_, locator_.State());
    if (!numbers) return false;
    tokens = numbers->tokens;
    score = numbers->score;
    return true;
}

ClickRefusal GameScreen::PlayMoves(const Action& action) {
    return clicker_.PlayMoves(captures_, view_, passReadPopup_, action, FollowedFlags());
}

}  // namespace game
