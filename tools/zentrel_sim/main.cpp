// zentrel-sim: plays whole games headless with the real play controller, game reader and engine
// against the practice table on a simulated desktop and virtual time, and reports shots per
// game, the counts of the controller against the table's, misclicks and stuck games.
//
//   zentrel-sim [--games N] [--seed S] [--popups] [--dialogs] [--out-of-time] [--pods]
//               [--speed 1..10] [--quiet] [--log FILE]
//
// Exit status: 0 no misclick, no stuck game and the counts agree; 1 otherwise; 2 bad arguments.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/zentrel_sim/sim_options.h"
#include "tools/zentrel_sim/sim_report.h"
#include "tools/zentrel_sim/sim_run.h"

int main(int argc, char** argv) {
    using namespace zentrel_sim;
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    SimOptions options;
    std::string error;
    if (!ParseSimOptions(args, options, error)) {
        std::fprintf(stderr, "zentrel-sim: %s\n%s", error.c_str(), std::string(SimUsage()).c_str());
        return kStatusBadArguments;
    }

    const SimResult result = RunSimulation(options, [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    if (result.badLogFile) {
        std::fprintf(stderr, "zentrel-sim: %s\n", result.error.c_str());
        return kStatusBadArguments;
    }
    const std::string summary = SummaryText(result, options);
    std::fwrite(summary.data(), 1, summary.size(), stdout);
    std::fflush(stdout);
    return ExitStatus(result, options);
}
