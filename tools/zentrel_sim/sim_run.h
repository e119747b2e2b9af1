#pragma once
// RunSimulation: whole games played headless. The real play controller, game reader and engine
// (the main dialog as a window of a simulated desktop) play the practice table on virtual time,
// AutoPlay switched on as a user would, until the asked number of games has ended at the table.
// The run watches for faults as it goes: clicks the table refused or that hit none of its
// windows, games that do not end, auto-play that went off; and at the end it holds the
// controller's statistics against the table's own record.
//
// The run installs its own desktop as the platform system for its duration, holds the settings
// its dialog plays with, and starts the random sequence of click points from the run's seed. One
// run at a time, on the calling thread.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/sim/input_event.h"
#include "tools/zentrel_sim/sim_options.h"

namespace zentrel_sim {

// One game as the table recorded it at its end.
struct GameRecord {
    int number = 0;  // 1 for the first game
    int shots = 0;
    bool won = false;
    int tokens = 0;
    int score = 0;
    // The game's end-screen numbers were covered for as long as the end was shown, so the
    // controller counted the game without them.
    bool numbersHidden = false;
    // Virtual time from the previous game's end (the first game: from switching AutoPlay on)
    // to this game's end, and the real time the machine took for it.
    std::uint64_t virtualMs = 0;
    double realSeconds = 0;
};

// What the busy desktop (--busy) did during a run, by kind.
struct Disturbances {
    int popupTitledWindows = 0;    // windows titled like a popup that are not the game's
    int ownWindowOverGrid = 0;     // Zentrel's own window put over the grid
    int windowsOverGrid = 0;       // another program's window opened over the grid
    int userPresses = 0;           // the user pressing the primary button elsewhere
    int switchesAway = 0;          // the user switching to another window
    int zooms = 0;                 // the page zoomed in or out
    int browserMoves = 0;          // the browser window moved or resized
    int popupsOverAnchor = 0;      // a popup of the game lying over the anchor
    int tablesReopened = 0;        // the game window closed and a new one opened
    int browserLookalikes = 0;     // a browser-class window that never shows the game, in front
    int backgroundTabs = 0;        // the game's browser showing another tab for a while
    int elevatedBrowser = 0;       // the browser run as administrator: the program's input dropped
    int lostInput = 0;             // auto-play stopped because its clicks did not arrive
    int clickThroughOverlays = 0;  // a full-screen see-through overlay over everything
    int workstationLocks = 0;      // the workstation locked for a while
    int otherMonitorMoves = 0;     // the browser moved onto another monitor and back
};

// The first few faults of a kind are kept with their details; the rest are only counted.
inline constexpr std::size_t kFaultNotesKept = 20;
// Table log lines kept to show what happened before a game got stuck.
inline constexpr std::size_t kRecentLogLines = 30;

// FNV-1a over the table's log as the run read it (each line's time and text): a run that
// plays the same games in the same way prints the same signature, whatever the machine's speed.
struct LogSignature {
    std::uint64_t value = 14695981039346656037ull;
    std::uint64_t lines = 0;
    void Fold(std::uint64_t timeMs, const std::string& text) {
        for (int byte = 0; byte < 8; ++byte)
            FoldByte(static_cast<std::uint8_t>(timeMs >> (8 * byte)));
        for (const char c : text) FoldByte(static_cast<std::uint8_t>(c));
        FoldByte(0);
        ++lines;
    }

private:
    void FoldByte(std::uint8_t byte) {
        value ^= byte;
        value *= 1099511628211ull;
    }
};

struct SimResult {
    // The run could not start (a log file that cannot be written, no game area found) or
    // stopped early: why, in one line. Empty when it played all its games.
    std::string error;
    bool badLogFile = false;
    // The game area was located and AutoPlay pressed.
    bool started = false;

    std::vector<GameRecord> games;

    // The controller's statistics at the end, as its panes show them.
    int controllerGames = 0;
    int controllerTokens = 0;
    int controllerHiScore = 0;

    // Clicks the table logged as landing where nothing could be clicked, and program button
    // presses that landed on no window of the table; the first few of each described.
    int refusedClicks = 0;
    int offTableClicks = 0;
    // Keys the program sent to a window other than the game's browser, and clicks and keys of
    // the program that reached another tab of the browser than the game's.
    int keysElsewhere = 0;
    int inputToOtherTab = 0;
    std::vector<std::string> misclickNotes;

    // A game that did not end within kStuckGameMs, or auto-play found off with games to play
    // (but for what the busy user did on purpose, lostInput among it): the run stops there.
    // What was seen: the virtual time, the status pane, the table's last log lines.
    int stuckGames = 0;
    std::vector<std::string> stuckNotes;

    Disturbances disturbances;
    LogSignature logSignature;

    std::uint64_t virtualMs = 0;  // virtual time of the whole run, from the desktop's start
    double realSeconds = 0;

    int Misclicks() const {
        return refusedClicks + offTableClicks + keysElsewhere + inputToOtherTab;
    }
    // Over the games whose numbers the controller could see (all but numbersHidden ones).
    int TableTokens() const;
    int TableBestScore() const;
    int GamesWithNumbersHidden() const;
};

// A game that has not ended after this much virtual time is stuck.
inline constexpr std::uint64_t kStuckGameMs = 10 * 60 * 1000;
// How long the reader may take to locate the game area after the dialog has opened.
inline constexpr std::uint64_t kLocateLimitMs = 30 * 1000;
// How long the user lets Zentrel search before pressing AutoPlay anyway.
inline constexpr std::uint64_t kUserPressesAutoPlayMs = 5 * 1000;
// After the last game has ended, how long the controller is given to count it.
inline constexpr std::uint64_t kCountGraceMs = 20 * 1000;
// Virtual time passed per step of the run, between two looks at the table and the desktop.
inline constexpr std::uint32_t kSliceMs = 100;

// What the program's input event shows wrong: a button press on no window of the table, or a key
// to any window but the game's browser (kNone for the user's events and for pointer moves).
enum class ProgramInputFault { kNone, kClickOffTable, kKeyElsewhere };
ProgramInputFault FaultOf(const platform::sim::InputEvent& event,
                          const std::set<platform::WindowHandle>& tableWindows,
                          const std::set<platform::WindowHandle>& browserWindows);

// Where the run's lines go as they happen (status changes, statistics, one line per game).
using LineSink = std::function<void(const std::string& line)>;

SimResult RunSimulation(const SimOptions& options, const LineSink& print);

}  // namespace zentrel_sim
