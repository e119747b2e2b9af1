#include "tools/zentrel_sim/sim_options.h"

#include <charconv>
#include <limits>
#include <optional>

#include "practice/table_host.h"

namespace zentrel_sim {
namespace {

template <typename Number>
bool ParseNumber(std::string_view text, Number low, Number high, Number& value) {
    Number parsed{};
    const char* end = text.data() + text.size();
    const auto [rest, problem] = std::from_chars(text.data(), end, parsed);
    if (text.empty() || problem != std::errc() || rest != end || parsed < low || parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace

bool ParseSimOptions(const std::vector<std::string_view>& args, SimOptions& options,
                     std::string& error) {
    options = SimOptions{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--popups") {
            options.popups = true;
        } else if (arg == "--dialogs") {
            options.dialogs = true;
        } else if (arg == "--out-of-time") {
            options.outOfTime = true;
        } else if (arg == "--pods") {
            options.pods = true;
        } else if (arg == "--busy") {
            options.busy = true;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--games" || arg == "--seed" || arg == "--speed" || arg == "--log" ||
                   arg == "--device-scale" || arg == "--resample" || arg == "--default-zoom" ||
                   arg == "--colours") {
            if (i + 1 >= args.size()) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            const std::string_view value = args[++i];
            const std::string quoted = "'" + std::string(value) + "'";
            if (arg == "--games") {
                if (!ParseNumber(value, 1, kMaxGames, options.games)) {
                    error = "--games needs a whole number from 1 to " + std::to_string(kMaxGames) +
                            ", not " + quoted;
                    return false;
                }
            } else if (arg == "--seed") {
                if (!ParseNumber<std::uint64_t>(value, 0, std::numeric_limits<std::uint64_t>::max(),
                                                options.seed)) {
                    error = "--seed needs a whole number from 0 to 2^64-1, not " + quoted;
                    return false;
                }
            } else if (arg == "--speed") {
                if (!ParseNumber(value, 1, 10, options.speed)) {
                    error = "--speed needs a whole number from 1 to 10, not " + quoted;
                    return false;
                }
            } else if (arg == "--device-scale") {
                if (!ParseNumber(value, practice::kMinDeviceScale, practice::kMaxDeviceScale,
                                 options.deviceScalePercent)) {
                    error = "--device-scale needs a percentage from " +
                            std::to_string(practice::kMinDeviceScale) + " to " +
                            std::to_string(practice::kMaxDeviceScale) + ", not " + quoted;
                    return false;
                }
            } else if (arg == "--resample") {
                const std::optional<platform::Resample> filter = platform::ParseResample(value);
                if (!filter) {
                    error = "--resample needs nearest, bilinear, bicubic or area, not " + quoted;
                    return false;
                }
                options.resample = *filter;
            } else if (arg == "--colours") {
                const std::optional<platform::ScreenColours> colours =
                    platform::ParseScreenColours(value);
                if (!colours) {
                    error = "--colours needs exact, +N or -N (N from 1 to 8) or 565, not " + quoted;
                    return false;
                }
                options.colours = *colours;
            } else if (arg == "--default-zoom") {
                if (!ParseNumber(value, practice::kMinZoom, practice::kMaxZoom,
                                 options.defaultZoomPercent)) {
                    error = "--default-zoom needs a percentage from " +
                            std::to_string(practice::kMinZoom) + " to " +
                            std::to_string(practice::kMaxZoom) + ", not " + quoted;
                    return false;
                }
            } else {
                if (value.empty()) {
                    error = "--log needs a file name";
                    return false;
                }
                options.logFile = std::string(value);
            }
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
    }
    return true;
}

std::string_view SimUsage() {
    return "usage: zentrel-sim [--games N] [--seed S] [--popups] [--dialogs] [--out-of-time]\n"
           "                   [--pods] [--busy] [--speed 1..10] [--quiet] [--log FILE]\n"
           "                   [--device-scale P] [--resample F] [--default-zoom P]\n"
           "                   [--colours C]\n"
           "  plays N whole games (default 10) with the controller, the reader and the engine\n"
           "  on a simulated desktop against the practice table, on virtual time\n"
           "  --seed S       the table's and the engine's seed (default 1)\n"
           "  --popups       the table's popup windows sometimes (else never)\n"
           "  --dialogs      the table's in-page dialogs sometimes (else never)\n"
           "  --out-of-time  a 20 s turn clock and the out-of-time question at 5 % of turns\n"
           "  --pods         supply pods and weapon jams at the table's own chances\n"
           "  --busy         a busy desktop: windows titled like popups, windows over the\n"
           "                 grid, the user's mouse, zoom, the browser moved, popups over\n"
           "                 the anchor, the game window closed and reopened, another\n"
           "                 program's browser-class window in front, another tab shown,\n"
           "                 the browser run as administrator or moved onto another\n"
           "                 monitor, a see-through overlay, the workstation locked\n"
           "  --speed N      the play speed setting (default 4: 1204 ms between play steps)\n"
           "  --quiet        print only one line per game and the summary\n"
           "  --log FILE     write the table's log to FILE\n"
           "  --device-scale P  the display's scale in percent (default 100), which the\n"
           "                 zoom keys leave alone\n"
           "  --resample F   the filter the browser shows the page with at any other scale:\n"
           "                 nearest (default), bilinear, bicubic or area\n"
           "  --default-zoom P  the browser's default zoom in percent (default 100): the\n"
           "                 page opens at it and Ctrl+0 returns to it\n"
           "  --colours C    how the screen shows colours: exact (default), +N or -N\n"
           "                 (every channel shifted, N from 1 to 8) or 565 (16-bit colour)\n"
           "exit status: 0 no misclick, no stuck game and the counts agree; 1 otherwise;\n"
           "             2 bad arguments\n";
}

practice::GameConfig TableConfig(const SimOptions& options) {
    const practice::GameConfig table;  // the table's own chances and delays
    practice::GameConfig config = practice::QuietGameConfig(options.seed);
    config.opponentDelayMs = table.opponentDelayMs;
    config.turnSettleMs = table.turnSettleMs;
    if (options.popups) config.popups = practice::Frequency::kSometimes;
    // On a busy desktop the popups open anywhere, over the anchor too.
    config.popupsAnywhere = options.busy;
    if (options.dialogs) config.dialogs = practice::Frequency::kSometimes;
    if (options.outOfTime) {
        config.turnTimeLimitMs = kTurnTimeLimitMs;
        config.outOfTimeChance = kOutOfTimeChance;
    }
    if (options.pods) {
        config.supplyPodChance = table.supplyPodChance;
        config.jamChance = table.jamChance;
    }
    return config;
}

}  // namespace zentrel_sim
