#include "tools/zentrel_sim/sim_report.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <numeric>

namespace zentrel_sim {
namespace {

// One printf-formatted line; every line of the report is well under the buffer's size.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...) {
    char buffer[512];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

double ValueAtRank(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto rank = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(rank, sorted.size() - 1)];
}

std::string ShotLine(const char* over, const ShotFigures& figures) {
    if (figures.games == 0) return Format("shots per game (%s): no games\n", over);
    return Format("shots per game (%s, %zu): mean %.2f  median %.0f  p90 %.0f\n", over,
                  figures.games, figures.mean, figures.median, figures.p90);
}

const char* Agreement(bool same) { return same ? "agree" : "DIFFER"; }

}  // namespace

std::string VirtualTime(std::uint64_t milliseconds) {
    const std::uint64_t seconds = milliseconds / 1000;
    return Format("%" PRIu64 ":%02" PRIu64, seconds / 60, seconds % 60);
}

std::string ProgressLine(const GameRecord& game, int gamesAsked) {
    return Format("game %d/%d  %-4s  shots %3d  tokens %3d  score %5d  virtual %s  real %.2f s",
                  game.number, gamesAsked, game.won ? "won" : "lost", game.shots, game.tokens,
                  game.score, VirtualTime(game.virtualMs).c_str(), game.realSeconds);
}

ShotFigures ShotsPerGame(const std::vector<GameRecord>& games, bool wonOnly) {
    std::vector<double> shots;
    for (const GameRecord& game : games) {
        if (!wonOnly || game.won) shots.push_back(game.shots);
    }
    ShotFigures figures;
    if (shots.empty()) return figures;
    std::sort(shots.begin(), shots.end());
    figures.games = shots.size();
    figures.mean =
        std::accumulate(shots.begin(), shots.end(), 0.0) / static_cast<double>(shots.size());
    figures.median = ValueAtRank(shots, 0.5);
    figures.p90 = ValueAtRank(shots, 0.9);
    return figures;
}

bool CountsAgree(const SimResult& result) {
    return result.controllerGames == static_cast<int>(result.games.size()) &&
           result.controllerTokens == result.TableTokens();
}

std::string SummaryText(const SimResult& result, const SimOptions& options) {
    std::string text = "summary\n";
    const auto played = static_cast<int>(result.games.size());
    const auto won = static_cast<int>(std::count_if(
        result.games.begin(), result.games.end(), [](const GameRecord& game) { return game.won; }));
    text += Format("games played: %d of %d  (seed %" PRIu64 ", speed %d)\n", played, options.games,
                   options.seed, options.speed);
    text += Format("games won: %d\n", won);
    text += ShotLine("all games", ShotsPerGame(result.games, false));
    text += ShotLine("won games", ShotsPerGame(result.games, true));
    text += Format("games counted: controller %d, table %d  (%s)\n", result.controllerGames, played,
                   Agreement(result.controllerGames == played));
    text +=
        Format("tokens: controller %d, table %d  (%s)\n", result.controllerTokens,
               result.TableTokens(), Agreement(result.controllerTokens == result.TableTokens()));
    if (result.GamesWithNumbersHidden() > 0) {
        text += Format(
            "  (the table's figures leave out %d game(s) whose end-screen numbers were "
            "covered for as long as the end was shown)\n",
            result.GamesWithNumbersHidden());
    }
    text += Format("high score: controller %d, table's best %d  (%s)\n", result.controllerHiScore,
                   result.TableBestScore(),
                   Agreement(result.controllerHiScore == result.TableBestScore()));
    text += Format(
        "misclicks: %d  (refused by the table %d, on no window of the table %d, keys to another "
        "window %d, clicks and keys to another tab %d)\n",
        result.Misclicks(), result.refusedClicks, result.offTableClicks, result.keysElsewhere,
        result.inputToOtherTab);
    for (const std::string& note : result.misclickNotes) text += "  " + note + "\n";
    if (result.Misclicks() > static_cast<int>(result.misclickNotes.size())) {
        text += Format("  ... and %zu more\n",
                       static_cast<std::size_t>(result.Misclicks()) - result.misclickNotes.size());
    }
    if (options.busy) {
        const Disturbances& d = result.disturbances;
        text += Format(
            "busy desktop: %d popup-titled windows, %d times Zentrel's window over the grid, %d "
            "windows over the grid, %d presses of the user, %d switches away, %d zooms, %d "
            "browser moves, %d popups over the anchor, %d game windows reopened\n",
            d.popupTitledWindows, d.ownWindowOverGrid, d.windowsOverGrid, d.userPresses,
            d.switchesAway, d.zooms, d.browserMoves, d.popupsOverAnchor, d.tablesReopened);
        text += Format(
            "  %d browser-class windows of other programs in front, %d background tabs, %d times "
            "the browser run as administrator (%d times auto-play stopped for lost input), %d "
            "see-through overlays, %d workstation locks, %d moves onto another monitor\n",
            d.browserLookalikes, d.backgroundTabs, d.elevatedBrowser, d.lostInput,
            d.clickThroughOverlays, d.workstationLocks, d.otherMonitorMoves);
    }
    text += Format("stuck games: %d\n", result.stuckGames);
    for (const std::string& note : result.stuckNotes) text += "  " + note + "\n";
    if (!result.error.empty() && result.stuckGames == 0) {
        text += "run stopped: " + result.error + "\n";
    }
    const auto perGame = static_cast<std::uint64_t>(std::max(1, played));
    std::uint64_t virtualInGames = 0;
    double realInGames = 0;
    for (const GameRecord& game : result.games) {
        virtualInGames += game.virtualMs;
        realInGames += game.realSeconds;
    }
    text += Format("virtual time per game: %s  (whole run %s)\n",
                   VirtualTime(virtualInGames / perGame).c_str(),
                   VirtualTime(result.virtualMs).c_str());
    text += Format("real time per game: %.2f s\n", realInGames / static_cast<double>(perGame));
    text += Format("total real time: %.1f s\n", result.realSeconds);
    text += Format("signature: %016" PRIx64 "  (the table's log, %" PRIu64 " lines)\n",
                   result.logSignature.value, result.logSignature.lines);
    return text;
}

int ExitStatus(const SimResult& result, const SimOptions& options) {
    if (result.badLogFile) return kStatusBadArguments;
    const bool allPlayed = static_cast<int>(result.games.size()) >= options.games;
    const bool clean = result.error.empty() && allPlayed && result.Misclicks() == 0 &&
                       result.stuckGames == 0 && CountsAgree(result);
    return clean ? kStatusClean : kStatusFault;
}

}  // namespace zentrel_sim
