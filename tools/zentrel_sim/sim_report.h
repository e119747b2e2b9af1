#pragma once
// What zentrel-sim prints about a run: virtual times as m:ss, the line for each finished game,
// the shots-per-game figures, the summary at the end, and the exit status that follows from the
// faults and the two counts.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/zentrel_sim/sim_run.h"

namespace zentrel_sim {

// Exit statuses of the program.
inline constexpr int kStatusClean = 0;
inline constexpr int kStatusFault = 1;
inline constexpr int kStatusBadArguments = 2;

// Milliseconds of virtual time as minutes and seconds, "m:ss" (minutes beyond 59 keep counting).
std::string VirtualTime(std::uint64_t milliseconds);

// "game 3/10  won   shots 52  tokens 38  score 4520  virtual 1:45  real 2.31 s".
std::string ProgressLine(const GameRecord& game, int gamesAsked);

// Shots per game over a set of games; zeros for none.
struct ShotFigures {
    std::size_t games = 0;
    double mean = 0;
    double median = 0;
    double p90 = 0;
};
// Over every game, or over the won ones only. The median and p90 are the values at rank
// p x (n - 1) rounded to the nearest, as engine-selfplay takes them.
ShotFigures ShotsPerGame(const std::vector<GameRecord>& games, bool wonOnly);

// The controller counted each game once: its games equal the games the table finished and its
// tokens the sum of the table's tokens.
bool CountsAgree(const SimResult& result);

// The summary, several lines: games, shots, tokens and high scores side by side, faults, times.
std::string SummaryText(const SimResult& result, const SimOptions& options);

// 0 when the run played every game with no misclick, no stuck game and agreeing counts, else 1.
int ExitStatus(const SimResult& result, const SimOptions& options);

}  // namespace zentrel_sim
