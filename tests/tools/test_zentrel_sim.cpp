// zentrel-sim: what its command line makes of the practice table, its exit statuses, the shot
// figures of its summary, and a short run of whole games with popups and dialogs checked
// against the table's own record.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/input_event.h"
#include "practice/game_config.h"
#include "tools/zentrel_sim/sim_command.h"
#include "tools/zentrel_sim/sim_options.h"
#include "tools/zentrel_sim/sim_report.h"
#include "tools/zentrel_sim/sim_run.h"

namespace zentrel_sim {
namespace {

using practice::Frequency;

std::vector<std::string_view> Args(std::initializer_list<std::string_view> args) { return args; }

// ---------------------------------------------------------------- the command line

struct TableCase {
    const char* name;
    std::vector<std::string_view> args;
    Frequency popups;
    Frequency dialogs;
    bool turnClock;  // the out-of-time question comes, by the clock and by chance
    bool pods;       // pods and jams at the table's own chances
};

TEST(SimOptions, SwitchOnOnlyWhatTheyNameAndKeepARealPagesPace) {
    const practice::GameConfig table;  // the table's own chances and delays
    // clang-format off
    const TableCase cases[] = {
        {"none", {}, Frequency::kNever, Frequency::kNever, false, false},
        {"popups", {"--popups"}, Frequency::kSometimes, Frequency::kNever, false, false},
        {"dialogs", {"--dialogs"}, Frequency::kNever, Frequency::kSometimes, false, false},
        {"out of time", {"--out-of-time"}, Frequency::kNever, Frequency::kNever, true, false},
        {"pods", {"--pods"}, Frequency::kNever, Frequency::kNever, false, true},
        {"all", {"--pods", "--dialogs", "--out-of-time", "--popups"},
         Frequency::kSometimes, Frequency::kSometimes, true, true},
    };
    // clang-format on
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimOptions options;
        std::string error;
        ASSERT_TRUE(ParseSimOptions(c.args, options, error)) << error;
        const practice::GameConfig config = TableConfig(options);
        EXPECT_EQ(config.seed, 1U);
        EXPECT_EQ(config.popups, c.popups);
        EXPECT_EQ(config.dialogs, c.dialogs);
        EXPECT_EQ(config.turnTimeLimitMs, c.turnClock ? kTurnTimeLimitMs : 0U);
        EXPECT_EQ(config.outOfTimeChance, c.turnClock ? kOutOfTimeChance : 0.0);
        EXPECT_EQ(config.supplyPodChance, c.pods ? table.supplyPodChance : 0.0);
        EXPECT_EQ(config.jamChance, c.pods ? table.jamChance : 0.0);
        // Turns take time as on a real page, whatever else is switched on.
        EXPECT_EQ(config.opponentDelayMs, table.opponentDelayMs);
        EXPECT_EQ(config.turnSettleMs, table.turnSettleMs);
    }
}

TEST(SimOptions, NumbersAndTheLogFileAreTaken) {
    SimOptions options;
    std::string error;
    ASSERT_TRUE(
        ParseSimOptions(Args({"--games", "250", "--seed", "18446744073709551615", "--speed", "10",
                              "--quiet", "--log", "table.log", "--device-scale", "175",
                              "--resample", "area", "--default-zoom", "80", "--colours", "565"}),
                        options, error))
        << error;
    EXPECT_EQ(options.games, 250);
    EXPECT_EQ(options.seed, 18446744073709551615ULL);
    EXPECT_EQ(options.speed, 10);
    EXPECT_TRUE(options.quiet);
    EXPECT_EQ(options.logFile, "table.log");
    EXPECT_EQ(TableConfig(options).seed, 18446744073709551615ULL);
    EXPECT_EQ(options.deviceScalePercent, 175);
    EXPECT_EQ(options.resample, platform::Resample::kArea);
    EXPECT_EQ(options.defaultZoomPercent, 80);
    EXPECT_EQ(options.colours, (platform::ScreenColours{0, true}));

    ASSERT_TRUE(ParseSimOptions({}, options, error));
    EXPECT_EQ(options.games, 10);
    EXPECT_EQ(options.speed, 4);
    EXPECT_FALSE(options.quiet);
    EXPECT_TRUE(options.logFile.empty());
}

struct BadCase {
    std::vector<std::string_view> args;
    const char* message;  // part of the first error line
};

TEST(SimCommand, BadArgumentsExitWithTwoAndTheUsage) {
    // clang-format off
    const BadCase cases[] = {
        {{"--shiny"}, "unknown option '--shiny'"},
        {{"3"}, "unknown option '3'"},
        {{"--games"}, "--games needs a value"},
        {{"--games", "0"}, "--games needs a whole number"},
        {{"--games", "100001"}, "--games needs a whole number"},
        {{"--games", "12x"}, "--games needs a whole number"},
        {{"--games", ""}, "--games needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--speed", "0"}, "--speed needs a whole number from 1 to 10"},
        {{"--speed", "11"}, "--speed needs a whole number from 1 to 10"},
        {{"--quiet", "--log"}, "--log needs a value"},
        {{"--log", ""}, "--log needs a file name"},
        {{"--device-scale", "1000"}, "--device-scale needs a percentage from 50 to 400"},
        {{"--resample", "lanczos"}, "--resample needs nearest, bilinear, bicubic or area"},
        {{"--default-zoom", "20"}, "--default-zoom needs a percentage from 25 to 500"},
        {{"--colours", "+12"}, "--colours needs exact, +N or -N"},
    };
    // clang-format on
    for (const BadCase& c : cases) {
        std::string joined;
        for (std::string_view arg : c.args) joined += " '" + std::string(arg) + "'";
        SCOPED_TRACE(joined);
        std::vector<std::string> out;
        std::vector<std::string> err;
        const int status = SimCommand(
            c.args, [&](const std::string& line) { out.push_back(line); },
            [&](const std::string& line) { err.push_back(line); });
        EXPECT_EQ(status, kStatusBadArguments);
        EXPECT_TRUE(out.empty());
        ASSERT_GE(err.size(), 2U);
        EXPECT_NE(err[0].find(c.message), std::string::npos) << err[0];
        EXPECT_EQ(err[1].rfind("usage: zentrel-sim", 0), 0U) << err[1];
    }
}

TEST(SimCommand, ALogFileThatCannotBeWrittenExitsWithTwoBeforeAnyGame) {
    const std::string path =
        (std::filesystem::path(::testing::TempDir()) / "zentrel-sim-no-such-folder" / "table.log")
            .string();
    std::vector<std::string> out;
    std::vector<std::string> err;
    const int status = SimCommand(
        Args({"--games", "1", "--log", path}),
        [&](const std::string& line) { out.push_back(line); },
        [&](const std::string& line) { err.push_back(line); });
    EXPECT_EQ(status, kStatusBadArguments);
    EXPECT_TRUE(out.empty());
    ASSERT_EQ(err.size(), 1U);
    EXPECT_NE(err[0].find(path), std::string::npos) << err[0];
}

// ---------------------------------------------------------------- the report

GameRecord Game(int shots, bool won, int tokens, int score) {
    GameRecord game;
    game.shots = shots;
    game.won = won;
    game.tokens = tokens;
    game.score = score;
    return game;
}

// Three games the controller counted exactly as the table recorded them.
SimResult CleanResult() {
    SimResult result;
    result.started = true;
    result.games = {Game(40, true, 50, 7700), Game(99, false, 2, 1200), Game(60, true, 48, 7400)};
    result.controllerGames = 3;
    result.controllerTokens = 100;
    result.controllerHiScore = 7700;
    return result;
}

struct StatusCase {
    const char* name;
    void (*spoil)(SimResult&);
    int status;
};

TEST(SimReport, ExitStatusIsCleanOnlyWithoutFaultsAndWithAgreeingCounts) {
    SimOptions options;
    options.games = 3;
    // clang-format off
    const StatusCase cases[] = {
        {"clean", [](SimResult&) {}, kStatusClean},
        {"refused click", [](SimResult& r) { r.refusedClicks = 1; }, kStatusFault},
        {"click beside the table", [](SimResult& r) { r.offTableClicks = 1; }, kStatusFault},
        {"key to another window", [](SimResult& r) { r.keysElsewhere = 1; }, kStatusFault},
        {"input to another tab", [](SimResult& r) { r.inputToOtherTab = 1; }, kStatusFault},
        {"stuck game", [](SimResult& r) { r.stuckGames = 1; r.error = "stuck"; }, kStatusFault},
        {"a game counted twice", [](SimResult& r) { r.controllerGames = 4; }, kStatusFault},
        {"a game not counted", [](SimResult& r) { r.controllerGames = 2; }, kStatusFault},
        {"tokens not read", [](SimResult& r) { r.controllerTokens = 50; }, kStatusFault},
        {"fewer games", [](SimResult& r) { r.games.pop_back(); r.controllerGames = 2;
                                           r.controllerTokens = 52; }, kStatusFault},
        {"not started", [](SimResult& r) { r = SimResult{}; r.error = "no area"; },
         kStatusFault},
        {"log file", [](SimResult& r) { r.badLogFile = true; r.error = "x"; },
         kStatusBadArguments},
    };
    // clang-format on
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        SimResult result = CleanResult();
        c.spoil(result);
        EXPECT_EQ(ExitStatus(result, options), c.status);
    }
}

TEST(SimReport, ShotFiguresOverAllAndOverWonGames) {
    const SimResult result = CleanResult();
    const ShotFigures all = ShotsPerGame(result.games, false);
    EXPECT_EQ(all.games, 3U);
    EXPECT_DOUBLE_EQ(all.mean, (40 + 99 + 60) / 3.0);
    EXPECT_EQ(all.median, 60);
    EXPECT_EQ(all.p90, 99);  // rank 0.9 x 2 = 1.8, the nearest is the third
    const ShotFigures won = ShotsPerGame(result.games, true);
    EXPECT_EQ(won.games, 2U);
    EXPECT_DOUBLE_EQ(won.mean, 50.0);
    EXPECT_EQ(won.median, 60);  // rank 0.5, rounded up as engine-selfplay does
    const ShotFigures none = ShotsPerGame({Game(70, false, 0, 0)}, true);
    EXPECT_EQ(none.games, 0U);
    EXPECT_EQ(none.mean, 0.0);

    EXPECT_EQ(VirtualTime(59999), "0:59");
    EXPECT_EQ(VirtualTime(61000), "1:01");
    EXPECT_EQ(VirtualTime(2ULL * 3600 * 1000 + 5000), "120:05");
}

TEST(SimReport, SummarySetsTheTwoCountsSideBySide) {
    SimOptions options;
    options.games = 3;
    SimResult result = CleanResult();
    result.controllerTokens = 52;
    const std::string summary = SummaryText(result, options);
    EXPECT_NE(summary.find("games counted: controller 3, table 3  (agree)"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("tokens: controller 52, table 100  (DIFFER)"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("high score: controller 7700, table's best 7700  (agree)"),
              std::string::npos)
        << summary;
}

// ---------------------------------------------------------------- whole games

// Three games with the table's popups and in-page dialogs, played by the controller from
// switching AutoPlay on: every click lands on something the table answers, no game hangs, and
// the controller counts each game once, with the tokens the table paid out.
TEST(SimRun, GamesWithPopupsAndDialogsPlayCleanAndAreCountedOnce) {
    const std::filesystem::path logPath =
        std::filesystem::path(::testing::TempDir()) / "zentrel-sim-test-table.log";
    SimOptions options;
    options.games = 3;
    options.popups = true;
    options.dialogs = true;
    options.quiet = true;
    options.logFile = logPath.string();
    std::vector<std::string> lines;
    const SimResult result =
        RunSimulation(options, [&](const std::string& line) { lines.push_back(line); });
    const std::string summary = SummaryText(result, options);

    ASSERT_TRUE(result.started) << result.error;
    ASSERT_EQ(result.games.size(), 3U) << summary;
    EXPECT_EQ(result.Misclicks(), 0) << summary;
    EXPECT_EQ(result.stuckGames, 0) << summary;
    EXPECT_EQ(result.controllerGames, 3) << summary;
    EXPECT_EQ(result.controllerTokens, result.TableTokens()) << summary;
    EXPECT_EQ(ExitStatus(result, options), kStatusClean) << summary;

    // Quiet: one line per game, in order, with what the table recorded.
    ASSERT_EQ(lines.size(), 3U);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], ProgressLine(result.games[i], 3));
        EXPECT_EQ(result.games[i].number, static_cast<int>(i) + 1);
        EXPECT_GT(result.games[i].virtualMs, 0U);
    }

    // The table's log went to the file: each game's end is in it.
    std::ifstream log(logPath);
    std::stringstream text;
    text << log.rdbuf();
    std::size_t ends = 0;
    for (std::size_t at = text.str().find("game over:"); at != std::string::npos;
         at = text.str().find("game over:", at + 1)) {
        ++ends;
    }
    EXPECT_EQ(ends, 3U);
    std::filesystem::remove(logPath);
}

// The signature of a run is the same for the same options, on a quiet desktop and a busy one,
// and another seed plays (and signs) other games.
TEST(SimRun, TheSameRunSignsTheSameAndAnotherSeedOtherwise) {
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "busy desktop" : "quiet desktop");
        SimOptions options;
        options.games = 1;
        options.quiet = true;
        options.busy = busy;
        const auto signatureOf = [&options] {
            const SimResult result = RunSimulation(options, [](const std::string&) {});
            EXPECT_EQ(result.games.size(), 1U) << result.error;
            EXPECT_GT(result.logSignature.lines, 0U);
            return result.logSignature.value;
        };
        const std::uint64_t first = signatureOf();
        EXPECT_EQ(signatureOf(), first);
        options.seed = 2;
        EXPECT_NE(signatureOf(), first);
    }
}

// ---------------------------------------------------------------- the busy desktop

// The program's input the run holds against it: a press on no window of the table, and a key to
// any window but the game's browser (a popup of the game included). The user's own are not the
// program's doing.
TEST(SimRun, ProgramKeysOutsideTheBrowserAndClicksOutsideTheTableAreFaults) {
    constexpr platform::WindowHandle kBrowser = 0x100;
    constexpr platform::WindowHandle kPopup = 0x200;
    constexpr platform::WindowHandle kOther = 0x300;
    const std::set<platform::WindowHandle> table{kBrowser, kPopup};
    const std::set<platform::WindowHandle> browsers{kBrowser};
    using platform::sim::InputKind;
    using platform::sim::InputSource;
    struct Case {
        const char* name;
        InputKind kind;
        InputSource source;
        platform::WindowHandle topLevel;
        ProgramInputFault fault;
    };
    // clang-format off
    const Case cases[] = {
        {"click on the browser", InputKind::kButtonDown, InputSource::kProgram, kBrowser,
         ProgramInputFault::kNone},
        {"click on a popup", InputKind::kButtonDown, InputSource::kProgram, kPopup,
         ProgramInputFault::kNone},
        {"click elsewhere", InputKind::kButtonDown, InputSource::kProgram, kOther,
         ProgramInputFault::kClickOffTable},
        {"key to the browser", InputKind::kKeyDown, InputSource::kProgram, kBrowser,
         ProgramInputFault::kNone},
        {"key to a popup", InputKind::kKeyDown, InputSource::kProgram, kPopup,
         ProgramInputFault::kKeyElsewhere},
        {"key elsewhere", InputKind::kKeyDown, InputSource::kProgram, kOther,
         ProgramInputFault::kKeyElsewhere},
        {"the user's key elsewhere", InputKind::kKeyDown, InputSource::kUser, kOther,
         ProgramInputFault::kNone},
        {"the user's click elsewhere", InputKind::kButtonDown, InputSource::kUser, kOther,
         ProgramInputFault::kNone},
        {"a pointer move elsewhere", InputKind::kMouseMove, InputSource::kProgram, kOther,
         ProgramInputFault::kNone},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::sim::InputEvent event;
        event.kind = c.kind;
        event.source = c.source;
        event.topLevel = c.topLevel;
        EXPECT_EQ(FaultOf(event, table, browsers), c.fault);
    }
}

// Each of these disturbances alone, for two games: it happens and is counted, and play goes on
// without a misclick or a stuck game. With the browser run as administrator, auto-play stops for
// its lost clicks and is switched on again.
TEST(SimRun, EachBusyDisturbanceHappensIsCountedAndPlayGoesOn) {
    struct Case {
        const char* name;
        BusyKind kind;
        int Disturbances::*count;
    };
    // clang-format off
    const Case cases[] = {
        {"browser-class window in front", BusyKind::kBrowserLookalike,
         &Disturbances::browserLookalikes},
        {"background tab", BusyKind::kBackgroundTab, &Disturbances::backgroundTabs},
        {"browser run as administrator", BusyKind::kElevatedBrowser, &Disturbances::lostInput},
        {"see-through overlay", BusyKind::kClickThroughOverlay,
         &Disturbances::clickThroughOverlays},
        {"locked workstation", BusyKind::kLockWorkstation, &Disturbances::workstationLocks},
        {"another monitor", BusyKind::kOtherMonitor, &Disturbances::otherMonitorMoves},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimOptions options;
        options.games = 2;
        options.quiet = true;
        options.busy = true;
        options.busyKinds = {c.kind};
        const SimResult result = RunSimulation(options, [](const std::string&) {});
        const std::string summary = SummaryText(result, options);
        EXPECT_GT(result.disturbances.*c.count, 0) << summary;
        EXPECT_EQ(result.Misclicks(), 0) << summary;
        EXPECT_EQ(result.stuckGames, 0) << summary;
        EXPECT_EQ(ExitStatus(result, options), kStatusClean) << summary;
    }
}

}  // namespace
}  // namespace zentrel_sim
