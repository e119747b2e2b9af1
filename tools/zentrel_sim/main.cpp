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

#include "tools/zentrel_sim/sim_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Flushed line by line, so that a long run shows its progress as it goes.
    const auto out = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    const auto err = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    return zentrel_sim::SimCommand(args, out, err);
}
