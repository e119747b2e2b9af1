/*
 * Parses the arguments, runs the simulation with its progress lines sent to out, then prints the
 * summary and returns the exit status. Bad arguments or an unusable log file are reported on err
 * instead.
 */
#include "tools/zentrel_sim/sim_command.h"

#include <string>

#include "tools/zentrel_sim/sim_options.h"
#include "tools/zentrel_sim/sim_report.h"

namespace zentrel_sim {
namespace {

// Sends each piece between newlines; "a\n\nb" gives "a", "", "b", and a trailing newline adds no
// empty last line.
void PrintLines(std::string_view text, const LineSink& sink) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        sink(std::string(text.substr(0, end)));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

int SimCommand(const std::vector<std::string_view>& args, const LineSink& out,
               const LineSink& err) {
    SimOptions options;
    std::string error;
    if (!ParseSimOptions(args, options, error)) {
        err("zentrel-sim: " + error);
        PrintLines(SimUsage(), err);
        return kStatusBadArguments;
    }
    const SimResult result = RunSimulation(options, out);
    // This case prints no summary.
    if (result.badLogFile) {
        err("zentrel-sim: " + result.error);
        return kStatusBadArguments;
    }
    PrintLines(SummaryText(result, options), out);
    return ExitStatus(result, options);
}

}  // namespace zentrel_sim
