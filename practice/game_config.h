#pragma once
// GameConfig: what the practice table's game does and when. One plain record chosen by the host
// (a test, the headless runner, Practice.exe's command line); the game copies it at start.

#include <cstdint>

namespace practice {

// How often a kind of event is offered when its moment comes.
enum class Frequency { kNever, kSometimes, kAlways };

struct GameConfig {
    std::uint64_t seed = 1;

    // Popup windows ("Play Again?", "Joining Player", "Waiting for Player").
    Frequency popups = Frequency::kSometimes;
    // Popups open anywhere over the browser window, its anchor and marks included, instead of
    // at their places clear of the page's marks.
    bool popupsAnywhere = false;
    // In-page dialogs with one button each (deploy, FIRE, notices, final round).
    Frequency dialogs = Frequency::kSometimes;
    // Chance that the out-of-time question interrupts a player turn.
    double outOfTimeChance = 0.05;
    // Chance that a supply pod appears on the target grid after an opponent turn.
    double supplyPodChance = 0.15;
    // Chance that the opponent jams a held weapon for the player's next turn.
    double jamChance = 0.10;
    // Chance, with the "sometimes" frequency, that one moment shows its dialog or popup.
    double sometimesChance = 0.35;

    // Milliseconds the opponent takes for its shot.
    std::uint32_t opponentDelayMs = 600;
    // Milliseconds between the first and the second turn indicator of a player turn.
    std::uint32_t turnSettleMs = 150;
    // A player turn longer than this asks the out-of-time question; 0 = no clock.
    std::uint32_t turnTimeLimitMs = 0;

    // The mark drawn at the playing screen's anchor: 157, 222, 223 or 232.
    int playingMark = 157;
    // The edge-mark picture drawn at the end screen's anchor: 998, 997 or 996.
    int endMark = 998;
};

// No events and no delays: every click is answered at once. Tests, benchmarks and the saved
// positions start from it and switch on what they need.
inline GameConfig QuietGameConfig(std::uint64_t seed) {
    GameConfig config;
    config.seed = seed;
    config.popups = Frequency::kNever;
    config.dialogs = Frequency::kNever;
    config.outOfTimeChance = 0.0;
    config.supplyPodChance = 0.0;
    config.jamChance = 0.0;
    config.opponentDelayMs = 0;
    config.turnSettleMs = 0;
    return config;
}

}  // namespace practice
