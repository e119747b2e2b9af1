#pragma once
// The program zentrel-sim as a function, for its main and its tests: the arguments in, the
// lines it prints out through two sinks (its report, and errors with the usage), the exit
// status back.

#include <string_view>
#include <vector>

#include "tools/zentrel_sim/sim_run.h"

namespace zentrel_sim {

// Parses `args` (the program name not included), plays the games and prints the summary.
// Returns 0, 1 or 2 as ExitStatus says; 2 with the usage for bad arguments.
int SimCommand(const std::vector<std::string_view>& args, const LineSink& out, const LineSink& err);

}  // namespace zentrel_sim
