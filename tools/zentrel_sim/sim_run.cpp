#include "tools/zentrel_sim/sim_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <set>

#include "controller/sim_main_dialog.h"
#include "controller/sim_time.h"
#include "controller/status_text.h"
#include "core/settings.h"
#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "practice/game_log.h"
#include "practice/page_layout.h"
#include "practice/sim_host.h"
#include "resources/embedded_resources.h"
#include "screen/random.h"
#include "tools/zentrel_sim/busy_user.h"
#include "tools/zentrel_sim/sim_report.h"

namespace zentrel_sim {
namespace {

using RealClock = std::chrono::steady_clock;

// The desktop as a user's screen, the table where the reader's tests put it, and the main
// dialog to the right of the table (always on top, so it must not cover the game).
constexpr std::int32_t kScreenWidth = 1600;
constexpr std::int32_t kScreenHeight = 1300;
constexpr platform::Point kTableAt{40, 30};
constexpr platform::Point kDialogAt{1300, 40};

constexpr practice::PopupKind kPopupKinds[] = {
    practice::PopupKind::kPlayAgain,
    practice::PopupKind::kJoiningPlayer,
    practice::PopupKind::kWaitingForPlayer,
};

// A busy desktop also has monitors left of and above the primary one, for the browser to be
// moved onto; a quiet one only the primary.
platform::sim::SimDesktopOptions DesktopFor(const SimOptions& options) {
    platform::sim::SimDesktopOptions desktop{kScreenWidth, kScreenHeight};
    if (options.busy) {
        // Scaled as laptops' and large monitors' often are: the page shows larger there.
        desktop.otherMonitors = {{{-1280, 100, 0, 1124}, 125}, {{0, -1080, 1920, 0}, 150}};
    }
    return desktop;
}

double SecondsSince(RealClock::time_point start) {
    return std::chrono::duration<double>(RealClock::now() - start).count();
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// One run: the desktop with the table and the dialog, and what has been seen so far.
class Run {
public:
    Run(const SimOptions& options, const LineSink& print, SimResult& result)
        : options_(options),
          print_(print),
          result_(result),
          desktop_(DesktopFor(options)),
          installed_(desktop_) {
        desktop_.SetResourceLoader(resources::LoadEmbeddedBitmap);
        // The click points inside a target draw from the run's seed.
        screen::SeedRandom(static_cast<std::uint32_t>(options.seed));
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // The dialog goes before the table it reads, and with it the reader's snapshot, before the
    // desktop that made its bitmap goes.
    ~Run() {
        engineTime_.Finish();
        dialog_.reset();
        table_.reset();
    }

    void Play();
    std::uint64_t Now() { return desktop_.Clock().Elapsed(); }

private:
    void Say(const std::string& line) {
        if (!options_.quiet) print_(line);
    }
    std::string At() { return VirtualTime(Now()) + " "; }

    bool OpenLogFile();
    void OpenTable();
    void ReopenTable();
    void OpenDialog();
    void StartBusyUser();
    bool AutoPlayOffOnPurpose();
    // The status said that clicks do not reach the game, since auto-play was last pressed.
    bool clicksLostShown_ = false;
    void MovePopupsOffThePage();
    bool WaitForGameArea();
    void Pass();
    void OnTableLogLine(const std::string& line);
    void NotePopupWindows();
    void ReadTableLog();
    void NoteGamesWithoutNumbers();
    void MarkNumbersHidden(int gameNumber);
    void ReadInputLog();
    void ReadInputToOtherTab();
    void NoteMisclick(const std::string& note);
    void Stuck(const std::string& why);
    std::string WindowName(platform::WindowHandle window);
    // What the status pane says, to go with a fault's note.
    std::string StatusNote() {
        return " (status pane: '" + dialog_->PaneText(controller::kStatusPane) + "')";
    }

    const SimOptions& options_;
    const LineSink& print_;
    SimResult& result_;

    File logFile_;
    std::deque<std::string> recentLog_;
    controller::EngineOnVirtualTime engineTime_;
    platform::sim::SimDesktop desktop_;
    platform::ScopedSystem installed_;
    // The settings the dialog plays with: the defaults, at the run's speed.
    SettingsRecord settings_;
    std::unique_ptr<practice::SimPracticeTable> table_;
    std::unique_ptr<controller::SimMainDialog> dialog_;
    std::unique_ptr<BusyUser> busyUser_;
    // After the busy user closed the game window and opened a new one, or minimised it, until
    // this virtual time, auto-play found off is the user's to switch on again, not a fault.
    std::uint64_t pressAutoPlayUntil_ = 0;
    int tablesOpened_ = 0;
    // Auto-play went off because its clicks did not arrive while the busy user had the browser
    // run as administrator: the user presses AutoPlay again once it is set back.
    bool clicksLostOnPurpose_ = false;

    // Every window of the table that input may land on; a popup's window is gone soon after a
    // click closes it, so its handle is kept (handles are never reused).
    std::set<platform::WindowHandle> tableWindows_;
    // The browser windows of the tables: the only windows the program may send keys to.
    std::set<platform::WindowHandle> browserWindows_;
    int otherTabInputSeen_ = 0;  // of the current table
    std::size_t logRead_ = 0;    // table log entries looked at
    bool countsChanged_ = false;
    int gamesWithoutNumbersSeen_ = 0;
    std::uint64_t lastEndMs_ = 0;
    // The desktop's time when the current table opened: its log counts from there.
    std::uint64_t tableOpenedMs_ = 0;
    RealClock::time_point lastEndReal_ = RealClock::now();
};

bool Run::OpenLogFile() {
    if (options_.logFile.empty()) return true;
    logFile_.reset(std::fopen(options_.logFile.c_str(), "w"));
    if (logFile_) return true;
    result_.error = "cannot write the log file '" + options_.logFile + "'";
    result_.badLogFile = true;
    return false;
}

// Every line the table logs: to the log file, into the recent lines, and a moment to note the
// popup windows (a click on a popup is logged while its window is still open).
void Run::OnTableLogLine(const std::string& line) {
    if (logFile_) {
        std::fputs(line.c_str(), logFile_.get());
        std::fputc('\n', logFile_.get());
    }
    recentLog_.push_back(line);
    if (recentLog_.size() > kRecentLogLines) recentLog_.pop_front();
    NotePopupWindows();
}

void Run::NotePopupWindows() {
    if (!table_) return;  // the table's first lines come from its constructor
    for (const practice::PopupKind kind : kPopupKinds) {
        const platform::WindowHandle window = table_->PopupWindow(kind);
        if (window != platform::kNoWindow) tableWindows_.insert(window);
    }
}

void Run::OpenTable() {
    practice::SimTableOptions table;
    table.game = TableConfig(options_);
    // A table opened again deals other games.
    table.game.seed += static_cast<std::uint64_t>(tablesOpened_++) * 1000003u;
    table.topLeft = kTableAt;
    table.zoomPercent = options_.defaultZoomPercent;
    table.defaultZoomPercent = options_.defaultZoomPercent;
    table.deviceScalePercent = options_.deviceScalePercent;
    table.scaleFollowsMonitor = options_.busy;
    table.resample = options_.resample;
    table.colours = options_.colours;
    table.logSink = [this](const std::string& line) { OnTableLogLine(line); };
    tableOpenedMs_ = Now();
    table_ = std::make_unique<practice::SimPracticeTable>(desktop_, table);
    tableWindows_.insert(table_->BrowserWindow());
    browserWindows_.insert(table_->BrowserWindow());
    otherTabInputSeen_ = 0;
    NotePopupWindows();
}

// The busy user closed the browser: what its table logged is taken in, and a new table opens
// where the old one was; the game in progress there is lost for both sides.
void Run::ReopenTable() {
    ReadTableLog();
    ReadInputLog();
    table_.reset();
    logRead_ = 0;
    OpenTable();
    lastEndMs_ = Now();
    pressAutoPlayUntil_ = Now() + kLocateLimitMs;
}

void Run::StartBusyUser() {
    BusyUser::World world;
    world.table = [this] { return table_.get(); };
    world.dialog = dialog_->DialogWindow();
    world.reopenTable = [this] { ReopenTable(); };
    world.gameWindowHidden = [this] { pressAutoPlayUntil_ = Now() + kLocateLimitMs; };
    world.autoPlayOn = [this] { return dialog_->AutoPlayLook(); };
    world.zentrelSees = [this]() -> const game::GameLocationState& {
        return dialog_->Reader().Location();
    };
    busyUser_ = std::make_unique<BusyUser>(desktop_, std::move(world), options_.seed,
                                           options_.busyKinds, result_.disturbances);
}

// Auto-play goes off when its game window closes or goes down to the taskbar, and when its clicks
// do not arrive (the busy user had the browser run as administrator); once the game is found
// again and the browser set back, the user presses AutoPlay again.
bool Run::AutoPlayOffOnPurpose() {
    // Shown once auto-play stopped, though the engine's "Thinking..." may stand in for it a while.
    const bool clicksLost = clicksLostShown_;
    if (clicksLost && busyUser_ && busyUser_->BrowserElevated()) {
        if (!clicksLostOnPurpose_) ++result_.disturbances.lostInput;
        clicksLostOnPurpose_ = true;
        return true;
    }
    if (clicksLost && clicksLostOnPurpose_) {
        // Pressed until it takes: auto-play starts only once the game area is located again.
        dialog_->UserClick(controller::kAutoPlayButton);
        if (dialog_->AutoPlayLook()) {
            clicksLostOnPurpose_ = false;
            clicksLostShown_ = false;
            Say(At() + "AutoPlay pressed again: the browser no longer runs as administrator");
        }
        return true;
    }
    if (Now() >= pressAutoPlayUntil_) return false;
    if (dialog_->PaneText(controller::kStatusPane) == controller::kMonitoring) {
        dialog_->UserClick(controller::kAutoPlayButton);
        Say(At() + "AutoPlay pressed again for the new game window");
    } else {
        MovePopupsOffThePage();
    }
    return true;
}

// The new page cannot be located while a popup of the game lies over its anchor, and AutoPlay
// cannot be pressed before it is: the user drags the popup aside, where Zentrel answers it once
// it plays.
void Run::MovePopupsOffThePage() {
    const std::optional<platform::WindowRect> page = desktop_.WindowRectOf(table_->BrowserWindow());
    if (!page) return;
    for (const practice::PopupKind kind :
         {practice::PopupKind::kPlayAgain, practice::PopupKind::kJoiningPlayer,
          practice::PopupKind::kWaitingForPlayer}) {
        const platform::WindowHandle popup = table_->PopupWindow(kind);
        const std::optional<platform::WindowRect> rect =
            popup == platform::kNoWindow ? std::nullopt : desktop_.WindowRectOf(popup);
        if (!rect || rect->left >= page->right) continue;
        const std::int32_t x = page->right + 10;
        const std::int32_t y = page->bottom - rect->Height();
        desktop_.SetWindowRect(popup, {x, y, x + rect->Width(), y + rect->Height()});
        Say(At() + "the user drags the popup '" + desktop_.WindowTitle(popup, 64) +
            "' off the page");
    }
}

void Run::OpenDialog() {
    settings_.PlaySpeed = options_.speed;

    dialog_ = std::make_unique<controller::SimMainDialog>(
        desktop_, kDialogAt, engineTime_.MakeEngine(options_.seed), settings_);
    // The elapsed-time pane counts virtual seconds, as a user would see them.
    dialog_->Controller().SetSecondsClock(
        [this] { return static_cast<std::int64_t>(desktop_.Clock().Elapsed() / 1000); });
    dialog_->SetPaneObserver([this](int pane, const std::string& text) {
        if (pane == controller::kStatusPane) {
            if (text == controller::kClicksLost) clicksLostShown_ = true;
            Say(At() + text);
        } else if (pane >= controller::kGamesPane) {
            countsChanged_ = true;
        }
    });
}

// While Zentrel keeps searching, the user, after a while, presses AutoPlay anyway (on a display
// scale Zentrel then brings the browser forward, zooms the page to one to one and starts).
bool Run::WaitForGameArea() {
    const std::uint64_t start = Now();
    const std::uint64_t limit = start + kLocateLimitMs;
    bool pressedEarly = false;
    while (dialog_->PaneText(controller::kStatusPane) != controller::kMonitoring &&
           !dialog_->AutoPlayLook()) {
        if (!pressedEarly && Now() >= start + kUserPressesAutoPlayMs) {
            pressedEarly = true;
            dialog_->UserClick(controller::kAutoPlayButton);
            Say(At() + "the user presses AutoPlay while Zentrel searches");
        }
        if (Now() >= limit) {
            result_.error = "the game area was not located within " + VirtualTime(kLocateLimitMs) +
                            " of virtual time (status pane: '" +
                            dialog_->PaneText(controller::kStatusPane) + "')";
            return false;
        }
        Pass();
    }
    return true;
}

// One slice of virtual time, then a look at what the table logged and where input landed.
void Run::Pass() {
    if (busyUser_) {
        const std::string before = busyUser_->Doing();
        busyUser_->Step(Now());
        if (busyUser_->Doing() != before && !busyUser_->Doing().empty()) {
            Say(At() + "busy desktop: " + busyUser_->Doing());
        }
    }
    controller::LetTimePass(desktop_, kSliceMs, engineTime_);
    NoteGamesWithoutNumbers();
    NotePopupWindows();
    ReadTableLog();
    ReadInputLog();
    if (countsChanged_) {
        countsChanged_ = false;
        Say(At() + dialog_->PaneText(controller::kGamesPane) + "  " +
            dialog_->PaneText(controller::kHiScorePane) + "  " +
            dialog_->PaneText(controller::kTokensPane));
    }
}

// A game given up without its numbers is the one the controller counted last: the next game's
// count comes only with that game's end.
void Run::NoteGamesWithoutNumbers() {
    const controller::Statistics& stats = dialog_->Controller().Stats();
    for (; gamesWithoutNumbersSeen_ < stats.GamesWithoutNumbers(); ++gamesWithoutNumbersSeen_) {
        MarkNumbersHidden(stats.Games());
    }
}

void Run::MarkNumbersHidden(int gameNumber) {
    if (gameNumber < 1 || gameNumber > static_cast<int>(result_.games.size())) return;
    result_.games[static_cast<std::size_t>(gameNumber) - 1].numbersHidden = true;
    Say(At() + "game " + std::to_string(gameNumber) +
        ": its numbers were covered for as long as its end was shown");
}

void Run::ReadTableLog() {
    const std::vector<practice::LogEntry>& entries = table_->Game().Log().Entries();
    for (; logRead_ < entries.size(); ++logRead_) {
        const practice::LogEntry& entry = entries[logRead_];
        result_.logSignature.Fold(entry.timeMs, entry.text);
        if (entry.kind == practice::LogKind::kIgnored) {
            ++result_.refusedClicks;
            NoteMisclick(VirtualTime(tableOpenedMs_ + entry.timeMs) +
                         " the table refused a click: " + entry.text + " (status pane: '" +
                         dialog_->PaneText(controller::kStatusPane) + "')");
        } else if (entry.kind == practice::LogKind::kGameEnd) {
            GameRecord game;
            game.number = static_cast<int>(result_.games.size()) + 1;
            game.shots = entry.shots;
            game.won = entry.won;
            game.tokens = entry.tokens;
            game.score = entry.score;
            const std::uint64_t endMs = tableOpenedMs_ + entry.timeMs;
            game.virtualMs = endMs - std::min(endMs, lastEndMs_);
            game.realSeconds = SecondsSince(lastEndReal_);
            lastEndMs_ = endMs;
            lastEndReal_ = RealClock::now();
            result_.games.push_back(game);
            print_(ProgressLine(game, options_.games));
        }
    }
}

// Program button presses must land on the table's windows, and program keys on its browser. The
// log is cleared after each look, so that it does not grow over a long run.
void Run::ReadInputLog() {
    ReadInputToOtherTab();
    for (const platform::sim::InputEvent& event : desktop_.InputLog()) {
        switch (FaultOf(event, tableWindows_, browserWindows_)) {
            case ProgramInputFault::kNone:
                break;
            case ProgramInputFault::kClickOffTable:
                ++result_.offTableClicks;
                NoteMisclick(VirtualTime(Now()) + " a program click at (" +
                             std::to_string(event.screen.x) + ", " +
                             std::to_string(event.screen.y) + ") landed on " +
                             WindowName(event.topLevel) + StatusNote());
                break;
            case ProgramInputFault::kKeyElsewhere:
                ++result_.keysElsewhere;
                NoteMisclick(VirtualTime(Now()) + " a program key (virtual key " +
                             std::to_string(event.virtualKey) + ") went to " +
                             WindowName(event.topLevel) + StatusNote());
                break;
        }
    }
    desktop_.ClearInputLog();
}

// The program's clicks and keys that reached another tab than the game's: the table counts them.
void Run::ReadInputToOtherTab() {
    const int now = table_->ProgramInputToOtherTab();
    for (; otherTabInputSeen_ < now; ++otherTabInputSeen_) {
        ++result_.inputToOtherTab;
        NoteMisclick(VirtualTime(Now()) + " a program click or key reached the browser's tab '" +
                     desktop_.WindowTitle(table_->BrowserWindow(), 256) + "'" + StatusNote());
    }
}

std::string Run::WindowName(platform::WindowHandle window) {
    if (window == desktop_.DesktopWindow() || window == platform::kNoWindow) {
        return "the bare desktop";
    }
    if (window == dialog_->DialogWindow()) return "Zentrel's own dialog";
    if (!desktop_.IsWindow(window)) return "a window closed since";
    return "the window '" + desktop_.WindowTitle(window, 256) + "' of class " +
           desktop_.ClassName(window, 256);
}

void Run::NoteMisclick(const std::string& note) {
    Say("misclick: " + note);
    if (result_.misclickNotes.size() < kFaultNotesKept) result_.misclickNotes.push_back(note);
}

void Run::Stuck(const std::string& why) {
    ++result_.stuckGames;
    result_.error = why;
    std::vector<std::string>& notes = result_.stuckNotes;
    notes.push_back(VirtualTime(Now()) + " " + why);
    notes.push_back("status pane: '" + dialog_->PaneText(controller::kStatusPane) +
                    "', auto-play " + (dialog_->AutoPlayLook() ? "on" : "off") +
                    ", the table's game " + std::to_string(result_.games.size() + 1) + " at shot " +
                    std::to_string(table_->Game().ShotsThisGame()));
    notes.push_back("the table's last log lines (its time in ms):");
    for (const std::string& line : recentLog_) notes.push_back("  " + line);
    Say("stuck: " + why);
}

void Run::Play() {
    if (!OpenLogFile()) return;
    OpenTable();
    OpenDialog();
    if (!WaitForGameArea()) return;

    if (!dialog_->AutoPlayLook()) dialog_->UserClick(controller::kAutoPlayButton);
    result_.started = true;
    if (options_.busy) StartBusyUser();
    lastEndMs_ = Now();
    lastEndReal_ = RealClock::now();

    const auto gamesAsked = static_cast<std::size_t>(options_.games);
    while (result_.games.size() < gamesAsked) {
        if (!dialog_->AutoPlayLook() && !AutoPlayOffOnPurpose()) {
            Stuck("auto-play is off with " + std::to_string(gamesAsked - result_.games.size()) +
                  " game(s) to play");
            break;
        }
        if (Now() - lastEndMs_ >= kStuckGameMs) {
            Stuck("no game end within " + VirtualTime(kStuckGameMs) + " of virtual time");
            break;
        }
        Pass();
    }

    // The controller counts a game at the first reading pass that shows its end, which may come
    // a play step after the table's end.
    const std::uint64_t graceEnd = Now() + kCountGraceMs;
    const controller::Statistics& stats = dialog_->Controller().Stats();
    while (result_.stuckGames == 0 && Now() < graceEnd &&
           (stats.Games() < static_cast<int>(result_.games.size()) || stats.NumbersPending())) {
        Pass();
    }
    if (stats.NumbersPending()) MarkNumbersHidden(stats.Games());

    result_.controllerGames = stats.Games();
    result_.controllerTokens = stats.Tokens();
    result_.controllerHiScore = stats.HiScore();
}

}  // namespace

ProgramInputFault FaultOf(const platform::sim::InputEvent& event,
                          const std::set<platform::WindowHandle>& tableWindows,
                          const std::set<platform::WindowHandle>& browserWindows) {
    if (event.source != platform::sim::InputSource::kProgram) return ProgramInputFault::kNone;
    switch (event.kind) {
        case platform::sim::InputKind::kButtonDown:
            return tableWindows.count(event.topLevel) != 0 ? ProgramInputFault::kNone
                                                           : ProgramInputFault::kClickOffTable;
        case platform::sim::InputKind::kKeyDown:
            return browserWindows.count(event.topLevel) != 0 ? ProgramInputFault::kNone
                                                             : ProgramInputFault::kKeyElsewhere;
        case platform::sim::InputKind::kMouseMove:
        case platform::sim::InputKind::kButtonUp:
        case platform::sim::InputKind::kKeyUp:
            return ProgramInputFault::kNone;
    }
    return ProgramInputFault::kNone;
}

int SimResult::TableTokens() const {
    int sum = 0;
    for (const GameRecord& game : games) {
        if (!game.numbersHidden) sum += game.tokens;
    }
    return sum;
}

int SimResult::GamesWithNumbersHidden() const {
    return static_cast<int>(std::count_if(
        games.begin(), games.end(), [](const GameRecord& game) { return game.numbersHidden; }));
}

int SimResult::TableBestScore() const {
    int best = 0;
    for (const GameRecord& game : games) {
        if (!game.numbersHidden) best = std::max(best, game.score);
    }
    return best;
}

SimResult RunSimulation(const SimOptions& options, const LineSink& print) {
    SimResult result;
    const RealClock::time_point start = RealClock::now();
    {
        Run run(options, print, result);
        run.Play();
        result.virtualMs = run.Now();
    }
    result.realSeconds = SecondsSince(start);
    return result;
}

}  // namespace zentrel_sim
