#pragma once
// Timing of the reading pass over a located game area: N passes timed whole, and N snapshots of
// the game window timed on their own, so that a pass splits into the snapshot (the screen copy)
// and the rest (searches, counts and the board from the copy). Wall-clock time of
// std::chrono::steady_clock, in milliseconds.

#include <vector>

#include "game/game_screen.h"

namespace zentrel_read {

struct TimingSummary {
    double median = 0;
    double p90 = 0;
};

struct PassTiming {
    int passes = 0;
    // Passes in which the anchor was still found (the rest searched a region instead).
    int passesWithAnchor = 0;
    TimingSummary pass;
    TimingSummary snapshot;
    TimingSummary rest;  // each pass less the snapshot timed right after it
};

// The median (the mean of the middle two for an even count) and the 90th percentile (nearest
// rank: the smallest value with at least 90 % of the values at or below it). Zeros for none.
TimingSummary Summarise(std::vector<double> milliseconds);

// Runs `passes` reading passes, each followed by one snapshot of the game window on its own.
PassTiming TimePasses(game::GameScreen& reader, int passes);

}  // namespace zentrel_read
