#pragma once
// Opponent: the practice table's player on the other side. It fires at the player's own board:
// at random open cells while it has nothing to follow, next to its unsunk hits once it has.
// Owned by the game; remembers only its own shots.

#include <array>

#include "practice/fleet.h"
#include "practice/random.h"

namespace practice {

class Opponent {
public:
    Opponent() { shot_.fill(false); }

    // Chooses the next cell (row * 10 + column) to fire at; -1 when every cell is shot.
    int ChooseShot(const Fleet& target, PracticeRandom& random) const;
    void RecordShot(int cell) { shot_[cell] = true; }
    bool Shot(int cell) const { return shot_[cell]; }

private:
    std::array<bool, kGridSize * kGridSize> shot_{};
};

}  // namespace practice
