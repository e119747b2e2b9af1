#pragma once
// The command line of zentrel-sim:
//
//   zentrel-sim [--games N] [--seed S] [--popups] [--dialogs] [--out-of-time] [--pods]
//               [--busy] [--speed 1..10] [--quiet] [--log FILE] [--device-scale PERCENT]
//               [--resample nearest|bilinear|bicubic|area] [--default-zoom PERCENT]
//               [--colours exact|+N|-N|565]
//
// Parsed into a plain record; nothing is opened here. TableConfig says what the options make of
// the practice table's game.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resample.h"
#include "platform/screen_colours.h"
#include "practice/game_config.h"

namespace zentrel_sim {

// The disturbances of a busy desktop (--busy), by kind.
enum class BusyKind {
    kLookalike,            // a window titled like a popup of the game that is not one
    kOwnWindowOverGrid,    // Zentrel's own window moved over the grid
    kWindowOverGrid,       // another program's window over the grid
    kUserPress,            // the user holding the mouse button elsewhere
    kSwitchAway,           // the user working in another window
    kZoom,                 // the page zoomed in or out
    kMoveBrowser,          // the browser moved and resized
    kReopenTable,          // the game window closed and a new one opened
    kBrowserLookalike,     // another program's window of a browser's class in front
    kBackgroundTab,        // the browser showing another tab
    kElevatedBrowser,      // the browser run as administrator
    kClickThroughOverlay,  // a full-screen see-through overlay
    kLockWorkstation,      // the workstation locked
    kOtherMonitor,         // the browser moved onto another monitor
};

struct SimOptions {
    int games = 10;
    std::uint64_t seed = 1;
    bool popups = false;     // the table's popup windows "sometimes", else never
    bool dialogs = false;    // the in-page dialogs "sometimes", else never
    bool outOfTime = false;  // a turn clock, so that the out-of-time question comes
    bool pods = false;       // supply pods (and weapon jams) at the table's own chances
    bool busy = false;       // a busy desktop: a user and other windows disturb the game
    // With busy: only these disturbances, each as often as the others, to look at a few kinds
    // closely; empty for all of them at their usual shares.
    std::vector<BusyKind> busyKinds;
    int speed = 4;        // the settings' PlaySpeed
    bool quiet = false;   // only the progress lines and the summary
    std::string logFile;  // --log FILE: the table's log lines; empty for none
    // How the table's browser shows the page: the display's scale, the filter it resamples with
    // and the zoom Ctrl+0 returns to (also the zoom it opens at).
    int deviceScalePercent = 100;
    platform::Resample resample = platform::Resample::kNearest;
    int defaultZoomPercent = 100;
    platform::ScreenColours colours;  // how the screen shows colours
};

// The most games one run plays.
inline constexpr int kMaxGames = 100000;
// The turn clock of --out-of-time, in milliseconds of the table's time.
inline constexpr std::uint32_t kTurnTimeLimitMs = 20000;
// The chance with --out-of-time that the question interrupts a turn at its start.
inline constexpr double kOutOfTimeChance = 0.05;

// Fills `options` from the arguments (the program name not included). False with a message in
// `error` for an unknown option, a missing or extra value, or a number out of its range.
bool ParseSimOptions(const std::vector<std::string_view>& args, SimOptions& options,
                     std::string& error);

// The usage text, several lines.
std::string_view SimUsage();

// The table's game: a quiet game with seed S and whatever the options switch on, its opponent
// taking its time and each turn settling as on a real page.
practice::GameConfig TableConfig(const SimOptions& options);

}  // namespace zentrel_sim
