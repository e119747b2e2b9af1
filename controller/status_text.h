#pragma once
// The texts of the main dialog's five status panes: what the controller is doing (pane 0), the
// elapsed auto-play time (pane 1) and the statistics (panes 2 to 4).

#include <cstdint>
#include <string>

namespace controller {

enum Pane : int {
    kStatusPane = 0,
    kClockPane = 1,
    kGamesPane = 2,
    kHiScorePane = 3,
    kTokensPane = 4,
};

inline constexpr const char* kGameNotFound = "Game Not Found";
inline constexpr const char* kSearchingForGameArea = "Searching for game area";
// Lower case while the browser's zoom is about to be reset for a newly found window.
inline constexpr const char* kSearchingBeforeZoomReset = "searching for game area";
inline constexpr const char* kThinking = "Thinking...";
inline constexpr const char* kPlaying = "Playing...";
inline constexpr const char* kMonitoring = "Monitoring game...";
// Auto-play is on but its click was held back (see the click gate): it goes on by itself.
inline constexpr const char* kWaitingForMouse = "Waiting: mouse in use";
inline constexpr const char* kWaitingForFront = "Waiting: game not in front";
inline constexpr const char* kWaitingCovered = "Waiting: game covered";
// The page moved (its window, or the page inside it) between the reading and the click, or the
// pointer did not stay where the click was aimed: the click waits for a fresh reading.
inline constexpr const char* kWaitingGameMoved = "Waiting: game moved";
inline constexpr const char* kWaitingClickRefused = "Waiting: click refused by Windows";
// Auto-play stopped: the same click went out again and again and the page did not change.
inline constexpr const char* kClicksLost =
    "Clicks do not reach the game: browser run as administrator?";
// A popup of the game is open under another window, where its button cannot be seen.
inline constexpr const char* kWaitingPopupHidden = "Waiting: game popup hidden";

std::string GamesText(std::int32_t games);
std::string HiScoreText(std::int32_t hiScore);
std::string TokensText(std::int32_t tokens);

// A duration as a time of day, "%H:%M:%S": hours 00 to 23, wrapping after a day. A negative
// duration (the calendar clock was set back) shows as 00:00:00.
std::string ElapsedText(std::int64_t seconds);

}  // namespace controller
