#pragma once
// ControllerFlags: what the clicks and the zoom steps of the game ask of the play controller:
// whether auto-play is on, whether Play Hint asked for one action, and whether a new game may
// be started. The controller owns the record and keeps it current, also while a click waits and
// the user presses Stop.

namespace game {

struct ControllerFlags {
    bool autoPlay = false;      // auto-play is on
    bool playHintOnce = false;  // Play Hint asked for one action
    // Play Again may be clicked: the user's "always play again", while the play-time limit of
    // this period of auto-play has not expired.
    bool playAgain = true;
};

}  // namespace game
