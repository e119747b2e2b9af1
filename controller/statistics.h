#pragma once
// Statistics: games finished, the best score and the tokens won since start-up, counted from
// the reading passes and shown in status panes 2 to 4. In memory only, never saved. Owned by
// the play controller; UI thread only.

#include <cstdint>

#include "engine/state_string.h"

namespace game {
class GameScreen;
}

namespace controller {

class DialogView;

class Statistics {
public:
    explicit Statistics(DialogView& view) : view_(view) {}
    virtual ~Statistics() = default;

    // Writes "Games: 0", "HiScore: 0", "Tokens: 0" (start-up).
    void ShowStartTexts();

    // Takes the state of the reading pass the caller has just made with `reader`. A game
    // counts once, at the first pass that shows its end; a pass without the end, made while the
    // game window is in front, arms the count for the next game. Its numbers are added at the
    // first pass of its end that sees them clear of other windows; a game whose numbers were
    // never seen so adds none.
    void UpdateStatistics(const StateString& state, game::GameScreen& reader);

    std::int32_t Games() const { return games_; }
    std::int32_t HiScore() const { return hiScore_; }
    std::int32_t Tokens() const { return tokens_; }
    bool GameArmed() const { return gameArmed_; }
    // The last game counted still waits for its numbers to be seen.
    bool NumbersPending() const { return numbersPending_; }
    // Games counted whose numbers were covered for as long as their end was shown.
    std::int32_t GamesWithoutNumbers() const { return gamesWithoutNumbers_; }

private:
    void ShowCounts();

    DialogView& view_;
    std::int32_t games_ = 0;
    std::int32_t hiScore_ = 0;
    std::int32_t tokens_ = 0;
    bool gameArmed_ = true;
    bool numbersPending_ = false;
    std::int32_t gamesWithoutNumbers_ = 0;
};

}  // namespace controller
