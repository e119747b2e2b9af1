#include "controller/statistics.h"

#include <cstdint>
#include <limits>

#include "controller/dialog_view.h"
#include "controller/status_text.h"
#include "engine/state_positions.h"
#include "game/game_screen.h"
#include "game/location_state.h"

namespace controller {
namespace {

// Tokens add up over a long session; a misread number must not wrap the sum.
std::int32_t SaturatingAdd(std::int32_t sum, std::int32_t add) {
    const std::int64_t total = std::int64_t{sum} + add;
    if (total > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (total < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(total);
}

}  // namespace

void Statistics::ShowStartTexts() { ShowCounts(); }

void Statistics::UpdateStatistics(const StateString& state, game::GameScreen& reader) {
    const bool endScreen = state.IsSet(state::kPlayAgainLarge);
    // A "Play Again?" popup comes with the end of a game and hides the end screen from the
    // reading pass (a pass reads only the popup while one is open); answered, it starts the next
    // game at once. So it ends a game too, and its numbers are read from the page behind it.
    const bool endPopup = state.IsSet(state::kPlayAgainPopup);
    if (!endScreen && !endPopup) {
        // Only the page itself, in front and showing a game being played, arms the next count:
        // a window read as a popup that opens over the end screen and goes again is no new game.
        if (!reader.PassReadPopup() && reader.IsGameInFront() && state.IsSet(state::kGridReady)) {
            // The last game's numbers were never seen clear of other windows: it adds none
            // rather than whatever covered them.
            if (numbersPending_) ++gamesWithoutNumbers_;
            numbersPending_ = false;
            gameArmed_ = true;
        }
        return;
    }
    if (gameArmed_) {
        gameArmed_ = false;
        // An end screen located by an edge mark in the left third of the window adds its
        // numbers but is not counted as a game.
        if (!reader.Location().AreaInLeftThird) ++games_;
        numbersPending_ = true;
        ShowCounts();
    }
    if (!numbersPending_) return;
    // Numbers under another window are read at a later pass of the same end screen, once that
    // window has gone (or the game is back in front of it).
    int tokens = 0;
    int score = 0;
    const bool numbersRead = endScreen ? reader.ReadGameNumbers(tokens, score)
                                       : reader.ReadNumbersBehindPopup(tokens, score);
    if (!numbersRead) return;
    numbersPending_ = false;
    if (score > hiScore_) hiScore_ = score;
    tokens_ = SaturatingAdd(tokens_, tokens);
    ShowCounts();
}

void Statistics::ShowCounts() {
    view_.SetPaneText(kGamesPane, GamesText(games_), true);
    view_.SetPaneText(kHiScorePane, HiScoreText(hiScore_), true);
    view_.SetPaneText(kTokensPane, TokensText(tokens_), true);
}

}  // namespace controller
