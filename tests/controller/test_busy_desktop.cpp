// Auto-play on a player's busy desktop, on virtual time against the practice table: windows
// titled like the game's popups, Zentrel's own window or another one over the grid, the user
// clicking, holding and moving the mouse, the page zoomed, the browser moved and resized, popups
// over the anchor, the game window closed and reopened. Every scenario checks the same two
// things besides its own: no click of the program lands on any window but the game's, and the
// game goes on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/state_positions.h"
#include "game/location_state.h"
#include "platform/sim/input_event.h"
#include "practice/page_layout.h"
#include "tests/controller/controller_fixture.h"

namespace controller::testing {
namespace {

using platform::sim::InputEvent;
using platform::sim::InputKind;
using platform::sim::InputSource;
using platform::sim::MouseButton;
using practice::ClickTarget;
using practice::PopupKind;

// Virtual-key codes of the browser's zoom keys.
constexpr int kOemPlus = 0xBB;

class BusyDesktop : public ControllerFixture {
public:
    BusyDesktop() = default;
    explicit BusyDesktop(const platform::sim::SimDesktopOptions& options)
        : ControllerFixture(options) {}

    // The scenarios below are plain functions of the fixture.
    using ControllerFixture::CloseTable;
    using ControllerFixture::desktop_;
    using ControllerFixture::Dialog;
    using ControllerFixture::Loop;
    using ControllerFixture::Now;
    using ControllerFixture::OpenAndLocate;
    using ControllerFixture::OpenTable;
    using ControllerFixture::Pass;
    using ControllerFixture::PassUntil;
    using ControllerFixture::PlainWindow;
    using ControllerFixture::settings_;
    using ControllerFixture::Status;
    using ControllerFixture::Table;

    // The table at a real page's pace, the dialog beside it, auto-play pressed and playing.
    void StartPlaying(practice::GameConfig config = practice::QuietGameConfig(7)) {
        practice::SimTableOptions options;
        options.game = config;
        StartPlaying(options);
    }
    void StartPlaying(practice::SimTableOptions options) {
        options.game.opponentDelayMs = 600;
        options.game.turnSettleMs = 150;
        OpenAndLocate(options);
        Dialog().UserClick(kAutoPlayButton);
        ASSERT_TRUE(Loop().AutoPlay());
        NoteTableWindows();
        ASSERT_TRUE(PassUntil([this] { return ShotsFired() >= 2; }, 20000))
            << "status: " << Status() << ", the table's log ends with: "
            << (Table().Game().Log().Entries().empty()
                    ? std::string()
                    : Table().Game().Log().Entries().back().text);
    }

    // Cells the table answered as shots, over every game so far.
    int ShotsFired() {
        int shots = 0;
        for (const practice::LogEntry& entry : Table().Game().Log().Entries()) {
            shots += entry.kind == practice::LogKind::kClick && entry.target == ClickTarget::kCell;
        }
        return shots;
    }
    int PopupAnswers() {
        int answers = 0;
        for (const practice::LogEntry& entry : Table().Game().Log().Entries()) {
            answers += entry.kind == practice::LogKind::kClick &&
                       entry.target == ClickTarget::kPopupButton;
        }
        return answers;
    }

    // Clicks the table refused (a click on the page while a popup or dialog wants its answer).
    int IgnoredClicks() {
        int ignored = 0;
        for (const practice::LogEntry& entry : Table().Game().Log().Entries()) {
            ignored += entry.kind == practice::LogKind::kIgnored;
        }
        return ignored;
    }
    // The popup of the table open now, if any.
    WindowHandle OpenPopup() {
        for (const PopupKind kind :
             {PopupKind::kPlayAgain, PopupKind::kJoiningPlayer, PopupKind::kWaitingForPlayer}) {
            const WindowHandle popup = Table().PopupWindow(kind);
            if (popup != platform::kNoWindow) return popup;
        }
        return platform::kNoWindow;
    }

    // Button presses the program sent that reached a window.
    std::size_t ProgramButtonDowns() const {
        std::size_t downs = 0;
        for (const InputEvent& event : desktop_.InputLog()) {
            downs += event.kind == InputKind::kButtonDown && event.source == InputSource::kProgram;
        }
        return downs;
    }

    // Clicks the program sent that landed on a top-level window other than the table's browser
    // windows and popups seen so far.
    std::vector<std::string> Misclicks() {
        std::vector<std::string> notes;
        for (const InputEvent& event : desktop_.InputLog()) {
            if (event.kind != InputKind::kButtonDown || event.source != InputSource::kProgram) {
                continue;
            }
            if (tableWindows_.count(event.topLevel)) continue;
            notes.push_back("a click at (" + std::to_string(event.screen.x) + ", " +
                            std::to_string(event.screen.y) + ") on window " +
                            std::to_string(event.topLevel));
        }
        return notes;
    }

    // Lets time pass while remembering the table's popup windows (they close once answered).
    void PassNoting(std::uint32_t milliseconds) {
        for (std::uint32_t passed = 0; passed < milliseconds; passed += 50) {
            NoteTableWindows();
            Pass(50);
        }
        NoteTableWindows();
    }
    void NoteTableWindows() {
        if (!HasTable()) return;
        tableWindows_.insert(Table().BrowserWindow());
        for (const PopupKind kind :
             {PopupKind::kPlayAgain, PopupKind::kJoiningPlayer, PopupKind::kWaitingForPlayer}) {
            const WindowHandle popup = Table().PopupWindow(kind);
            if (popup != platform::kNoWindow) tableWindows_.insert(popup);
        }
    }

    // The user's hand: a press and release of the primary button at a screen point.
    void UserPress(Point at) {
        desktop_.UserMovePointer(at);
        desktop_.UserPressButton(MouseButton::kLeft);
    }
    void UserRelease() { desktop_.UserReleaseButton(MouseButton::kLeft); }

    // A point of the bare desktop, below the table and left of the dialog.
    static constexpr Point kBareDesktop{1200, 1200};

    std::set<WindowHandle> tableWindows_;
};

struct Scenario {
    const char* name;
    std::function<void(BusyDesktop&)> run;
};

class Scenarios : public BusyDesktop, public ::testing::WithParamInterface<Scenario> {};

TEST_P(Scenarios, NoClickLandsOffTheGameAndPlayGoesOn) {
    GetParam().run(*this);
    const std::vector<std::string> misclicks = Misclicks();
    EXPECT_TRUE(misclicks.empty()) << misclicks.size() << " misclicks, the first "
                                   << (misclicks.empty() ? "" : misclicks.front());
}

std::string NameOf(const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; }

// ---- the scenarios ----

// Windows titled like the game's popups that are not the game's: a forum page in another
// browser window (no popup button in it) and a document named after a popup. Neither is read,
// raised or clicked, and the game is played as before.
void ForeignWindowsTitledLikePopups(BusyDesktop& t) {
    t.StartPlaying();
    const WindowHandle forum = t.PlainWindow("Play Again? - can't play again - forum",
                                             "Chrome_WidgetWin_1", {960, 700, 1260, 900});
    const WindowHandle document =
        t.PlainWindow("Joining Player notes.txt - Notepad", "Notepad", {960, 920, 1260, 1100});
    t.desktop_.SetForegroundWindow(t.Table().BrowserWindow());
    const int before = t.ShotsFired();
    bool taken = false;
    for (int slice = 0; slice < 40; ++slice) {
        t.PassNoting(250);
        const WindowHandle read = t.Dialog().Reader().GameWindow();
        taken = taken || read == forum || read == document;
    }
    EXPECT_FALSE(taken);
    EXPECT_GT(t.ShotsFired(), before + 3);
    EXPECT_TRUE(t.Loop().AutoPlay());
}

// Zentrel's own always-on-top window put over the grid: nothing is clicked into it, the status
// says why, and play goes on once it is moved away.
void OwnWindowOverTheGrid(BusyDesktop& t) {
    t.StartPlaying();
    const WindowHandle dialog = t.Dialog().DialogWindow();
    const platform::WindowRect home = t.desktop_.WindowRectOf(dialog).value();
    // Over the whole target grid, clear of the anchor, the home icon and the end screen's
    // numbers (page coordinates of the practice table; the grid spans 527..760 x 293..526).
    const platform::WindowRect page = t.desktop_.WindowRectOf(t.Table().ContentWindow()).value();
    t.desktop_.SetWindowRect(dialog,
                             {page.left + 515, page.top + 280, page.left + 775, page.top + 540});
    t.PassNoting(1000);
    const int covered = t.ShotsFired();
    t.PassNoting(10000);
    EXPECT_EQ(t.ShotsFired(), covered);
    EXPECT_EQ(t.Status(), std::string(kWaitingCovered));
    EXPECT_TRUE(t.Loop().AutoPlay());
    t.desktop_.SetWindowRect(dialog, home);
    t.PassNoting(6000);
    EXPECT_GT(t.ShotsFired(), covered);
    EXPECT_EQ(t.Status(), std::string(kPlaying));
}

// Another program's window over part of the grid: keep-in-front brings the game back over it,
// and no click lands on it meanwhile.
void ForeignWindowOverTheGrid(BusyDesktop& t) {
    t.StartPlaying();
    const platform::WindowRect browser = t.desktop_.WindowRectOf(t.Table().BrowserWindow()).value();
    const WindowHandle chat = t.PlainWindow(
        "Chat", "ChatWindow",
        {browser.left + 300, browser.top + 250, browser.left + 600, browser.top + 450});
    const int before = t.ShotsFired();
    t.PassNoting(15000);
    EXPECT_NE(t.desktop_.ForegroundWindow(), chat);
    EXPECT_GT(t.ShotsFired(), before);
    EXPECT_TRUE(t.Loop().AutoPlay());
}

// The user uses the mouse elsewhere while Zentrel plays: presses of 1.5 s one second apart at
// one spot, and quick clicks. Auto-play goes on (only a press held still for 3 s ends it), and
// no click is sent while the button is down.
void OrdinaryMouseUse(BusyDesktop& t) {
    t.StartPlaying();
    std::uint32_t clicksWhileHeld = 0;
    for (int press = 0; press < 12; ++press) {
        t.UserPress(BusyDesktop::kBareDesktop);
        const std::size_t from = t.desktop_.InputLog().size();
        t.PassNoting(1500);
        for (std::size_t i = from; i < t.desktop_.InputLog().size(); ++i) {
            const InputEvent& event = t.desktop_.InputLog()[i];
            clicksWhileHeld +=
                event.kind == InputKind::kButtonDown && event.source == InputSource::kProgram;
        }
        t.UserRelease();
        t.PassNoting(1000);
    }
    EXPECT_TRUE(t.Loop().AutoPlay());
    EXPECT_EQ(clicksWhileHeld, 0u);
}

// The same at the fastest pace: two presses at one spot with a release between two play ticks.
void QuickPressesAtTheFastestPace(BusyDesktop& t) {
    t.settings_.PlaySpeed = 1;
    t.StartPlaying();
    for (int press = 0; press < 2; ++press) {
        t.UserPress(BusyDesktop::kBareDesktop);
        t.PassNoting(1600);
        t.UserRelease();
        t.Pass(150);
    }
    t.PassNoting(2000);
    EXPECT_TRUE(t.Loop().AutoPlay());
}

// The user zooms the page in the middle of a game: Zentrel loses the anchor, resets the zoom
// again after a search cycle, finds the game and plays on.
void PageZoomedMidGame(BusyDesktop& t) {
    t.StartPlaying();
    t.desktop_.SetForegroundWindow(t.Table().BrowserWindow());
    t.desktop_.UserKey(platform::vk::kControl, true);
    t.desktop_.UserKey(kOemPlus, true);
    t.desktop_.UserKey(kOemPlus, false);
    t.desktop_.UserKey(platform::vk::kControl, false);
    ASSERT_EQ(t.Table().ZoomPercent(), 110);
    const int before = t.ShotsFired();
    ASSERT_TRUE(t.PassUntil([&t] { return t.Table().ZoomPercent() == 100; }, 20000));
    t.PassNoting(8000);
    EXPECT_GT(t.ShotsFired(), before);
}

// The browser moved and made larger during the player's turn: found again, brought back to
// the game's size, played on.
void BrowserMovedAndResized(BusyDesktop& t) {
    t.StartPlaying();
    const WindowHandle browser = t.Table().BrowserWindow();
    const platform::WindowRect was = t.desktop_.WindowRectOf(browser).value();
    t.desktop_.SetWindowRect(browser,
                             {was.left + 60, was.top + 80, was.right + 100, was.bottom + 120});
    const int before = t.ShotsFired();
    t.PassNoting(12000);
    const platform::WindowRect now = t.desktop_.WindowRectOf(browser).value();
    EXPECT_EQ(now.Width(), was.Width());
    EXPECT_EQ(now.Height(), was.Height());
    EXPECT_GT(t.ShotsFired(), before);
}

// Every popup moved right over the page's anchor as it opens (so that the page cannot be
// located behind it): each is answered and the next game is played.
void PopupsOverTheAnchor(BusyDesktop& t) {
    practice::GameConfig config = practice::QuietGameConfig(5);
    config.popups = practice::Frequency::kAlways;
    t.settings_.MissingPlayer = true;  // each game starts once its "Waiting for Player" is answered
    t.StartPlaying(config);
    const auto anchor = [&t] {
        const platform::WindowRect browser =
            t.desktop_.WindowRectOf(t.Table().BrowserWindow()).value();
        const platform::Point at = t.Dialog().Reader().Location().AnchorPoint;
        return platform::Point{browser.left + at.x, browser.top + at.y};
    };
    const Point anchorOnScreen = anchor();
    // Play until the table has finished a game and shown its popups; put each over the anchor.
    bool covered = false;
    std::set<WindowHandle> moved;
    for (int slice = 0; slice < 2400 && t.Table().Game().GamesFinished() < 2; ++slice) {
        for (const PopupKind kind :
             {PopupKind::kPlayAgain, PopupKind::kJoiningPlayer, PopupKind::kWaitingForPlayer}) {
            const WindowHandle popup = t.Table().PopupWindow(kind);
            if (popup == platform::kNoWindow || !moved.insert(popup).second) continue;
            const platform::WindowRect rect = t.desktop_.WindowRectOf(popup).value();
            t.desktop_.SetWindowRect(popup, {anchorOnScreen.x - 60, anchorOnScreen.y - 60,
                                             anchorOnScreen.x - 60 + rect.Width(),
                                             anchorOnScreen.y - 60 + rect.Height()});
            covered = true;
        }
        t.PassNoting(250);
    }
    EXPECT_TRUE(covered);
    EXPECT_GE(t.PopupAnswers(), 2);
    EXPECT_GE(t.Table().Game().GamesFinished(), 2);
}

// The game window closed while auto-play is on ends auto-play; a new one is found and played
// once the user presses AutoPlay again.
void GameWindowClosedAndReopened(BusyDesktop& t) {
    t.StartPlaying();
    t.CloseTable();
    ASSERT_TRUE(t.PassUntil([&t] { return !t.Loop().AutoPlay(); }, 5000));
    t.OpenTable(practice::QuietGameConfig(9));
    t.NoteTableWindows();
    // Found again by the monitor (the status still says "Monitoring" for a moment after the
    // old window went).
    ASSERT_TRUE(t.PassUntil(
        [&t] { return t.Status() == kMonitoring && t.Dialog().Reader().IsGameAreaLocated(); },
        20000));
    t.Dialog().UserClick(kAutoPlayButton);
    ASSERT_TRUE(t.PassUntil([&t] { return t.ShotsFired() >= 2; }, 20000));
    EXPECT_TRUE(t.Loop().AutoPlay());
}

// An always-on-top window over a corner of the grid, away from where the next shot lands: the
// pass may have read a shot cell in its pixels as open water, so no shot goes until it has
// gone, the status says why, and play goes on afterwards.
void AlwaysOnTopWindowOverACornerOfTheGrid(BusyDesktop& t) {
    t.StartPlaying();
    const platform::WindowRect page = t.desktop_.WindowRectOf(t.Table().ContentWindow()).value();
    // Over the grid's top-left cell only (page coordinates; the grid spans 527..760 x 293..526).
    platform::sim::WindowSpec corner;
    corner.title = "Notification";
    corner.className = "Toast";
    corner.rect = {page.left + 520, page.top + 286, page.left + 545, page.top + 311};
    corner.alwaysOnTop = true;
    const WindowHandle toast = t.desktop_.CreateTopLevelWindow(corner);
    t.PassNoting(1500);
    const int covered = t.ShotsFired();
    t.PassNoting(10000);
    EXPECT_EQ(t.ShotsFired(), covered);
    EXPECT_EQ(t.Status(), std::string(kWaitingCovered));
    t.desktop_.DestroyWindow(toast);
    t.PassNoting(6000);
    EXPECT_GT(t.ShotsFired(), covered);
}

// A video window that stays above everything over the grid, its picture new on every look: the
// cells under it read differently from pass to pass, so a shot computed for one picture would
// never match the next, and a picture of many "hits" may keep the engine busy for long. No shot
// is computed from the covered grid; the status says why all along.
void ChangingWindowOverTheGrid(BusyDesktop& t) {
    t.StartPlaying();
    const platform::WindowRect page = t.desktop_.WindowRectOf(t.Table().ContentWindow()).value();
    platform::sim::WindowSpec video;
    video.title = "Picture in picture";
    video.className = "VideoFrame";
    video.rect = {page.left + 515, page.top + 280, page.left + 775, page.top + 540};
    video.alwaysOnTop = true;
    // Each frame asks for the next one: the window is painted anew whenever it is looked at.
    auto window = std::make_shared<WindowHandle>(platform::kNoWindow);
    auto frame = std::make_shared<int>(0);
    platform::sim::SimDesktop& desktop = t.desktop_;
    video.painter = [window, frame, &desktop](platform::sim::Canvas& canvas) {
        const int n = ++*frame;
        canvas.Clear(platform::Rgb(static_cast<std::uint8_t>(n * 37),
                                   static_cast<std::uint8_t>(n * 91),
                                   static_cast<std::uint8_t>(n * 13)));
        desktop.Invalidate(*window);
    };
    *window = t.desktop_.CreateTopLevelWindow(video);
    t.PassNoting(1500);
    const int covered = t.ShotsFired();
    const std::uint64_t computations = t.Dialog().TheEngine().Computations();
    std::uint32_t coveredFor = 0;
    for (int i = 0; i < 50; ++i) {
        t.PassNoting(200);
        coveredFor = t.Status() == std::string(kWaitingCovered) ? coveredFor + 200 : 0;
    }
    EXPECT_EQ(t.ShotsFired(), covered);
    EXPECT_EQ(t.Dialog().TheEngine().Computations(), computations);
    EXPECT_GE(coveredFor, 5000u) << "status: " << t.Status();
    t.desktop_.DestroyWindow(*window);
    t.PassNoting(6000);
    EXPECT_GT(t.ShotsFired(), covered);
}

// The browser runs as administrator from some point on: Windows takes Zentrel's clicks and
// drops them, so the page stays as it is and the same shot would go out for ever. Auto-play
// stops after a few sends and says why; a new press of AutoPlay plays on once clicks arrive.
TEST_F(BusyDesktop, ClicksThatNeverArriveStopAutoPlay) {
    StartPlaying();
    const WindowHandle browser = Table().BrowserWindow();
    desktop_.SetElevated(browser, true);
    const int shots = ShotsFired();
    ASSERT_TRUE(PassUntil([this] { return !Loop().AutoPlay(); }, 20000)) << "status: " << Status();
    EXPECT_TRUE(Loop().ClicksLost());
    EXPECT_EQ(ShotsFired(), shots);
    PassNoting(2000);
    EXPECT_EQ(Status(), std::string(kClicksLost));

    desktop_.SetElevated(browser, false);
    Dialog().UserClick(kAutoPlayButton);
    ASSERT_TRUE(Loop().AutoPlay());
    EXPECT_FALSE(Loop().ClicksLost());
    EXPECT_TRUE(PassUntil([&] { return ShotsFired() > shots; }, 20000)) << "status: " << Status();
}

// The workstation is locked for five minutes in the middle of play: nothing is clicked, no
// game is counted, keep-in-front does not keep asking for the foreground, and play goes on
// once the user is back.
TEST_F(BusyDesktop, ALockedWorkstationHoldsPlayUntilUnlocked) {
    StartPlaying();
    const int shots = ShotsFired();
    const std::int32_t games = Loop().Stats().Games();
    const std::size_t clicks = ProgramButtonDowns();
    desktop_.SetLocked(true);
    PassNoting(5 * 60 * 1000);
    EXPECT_EQ(ProgramButtonDowns(), clicks);
    EXPECT_EQ(ShotsFired(), shots);
    EXPECT_EQ(Loop().Stats().Games(), games);
    EXPECT_EQ(desktop_.ForegroundRequestsRefused(), 0u);
    desktop_.SetLocked(false);
    EXPECT_TRUE(PassUntil([&] { return ShotsFired() > shots; }, 30000)) << "status: " << Status();
    EXPECT_TRUE(Loop().AutoPlay());
}

// The table's popups as a real browser's: ordinary windows, which the browser brought forward
// covers. A game of the robot starts with its "Waiting for Player" popup and every game ends with
// "Play Again?" (the robot played, in `settings`).
practice::SimTableOptions OrdinaryPopups(std::uint64_t seed, SettingsRecord& settings) {
    practice::SimTableOptions options;
    options.game = practice::QuietGameConfig(seed);
    options.game.popups = practice::Frequency::kAlways;
    options.popupsOnTop = false;
    settings.MissingPlayer = true;
    return options;
}

// AutoPlay pressed while the game's first popup is open, seen by the monitor: bringing the game
// forward brings the popup, which is answered, and the game is played.
void PopupOpenWhenAutoPlayIsPressed(BusyDesktop& t) {
    practice::SimTableOptions options = OrdinaryPopups(5, t.settings_);
    options.game.opponentDelayMs = 600;
    options.game.turnSettleMs = 150;
    t.OpenAndLocate(options);
    ASSERT_TRUE(t.PassUntil([&t] { return t.Dialog().Reader().PassReadPopup(); }, 10000));
    t.NoteTableWindows();
    t.Dialog().UserClick(kAutoPlayButton);
    ASSERT_TRUE(t.Loop().AutoPlay());
    EXPECT_TRUE(t.PassUntil([&t] { return t.PopupAnswers() >= 1 && t.ShotsFired() >= 2; }, 30000))
        << "status: " << t.Status();
    EXPECT_EQ(t.IgnoredClicks(), 0);
}

// A popup seen open, then covered by the user's chat window: when keep-in-front brings the
// game back it brings the popup, which is answered, and the next game is played.
void PopupOpenWhenKeepInFrontActs(BusyDesktop& t) {
    t.StartPlaying(OrdinaryPopups(6, t.settings_));
    // The next popup, held unanswered by a chat window in front beside it until a pass has read
    // it, then covered by the chat.
    WindowHandle popup = platform::kNoWindow;
    ASSERT_TRUE(t.PassUntil(
        [&] {
            t.NoteTableWindows();
            popup = t.OpenPopup();
            return popup != platform::kNoWindow;
        },
        600000));
    const WindowHandle chat = t.PlainWindow("Chat", "ChatWindow", {1200, 1000, 1500, 1250});
    t.desktop_.SetForegroundWindow(chat);
    ASSERT_TRUE(t.PassUntil([&] { return t.Dialog().Reader().GameWindow() == popup; }, 5000));
    const platform::WindowRect at = t.desktop_.WindowRectOf(popup).value();
    t.desktop_.SetWindowRect(chat, {at.left - 20, at.top - 20, at.right + 20, at.bottom + 20});
    EXPECT_TRUE(t.PassUntil(
        [&] {
            t.NoteTableWindows();
            return !t.desktop_.IsWindow(popup);
        },
        20000))
        << "status: " << t.Status();
    const int shots = t.ShotsFired();
    EXPECT_TRUE(t.PassUntil(
        [&] {
            t.NoteTableWindows();
            return t.ShotsFired() >= shots + 2;
        },
        60000));
    EXPECT_EQ(t.IgnoredClicks(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    BusyDesktop, Scenarios,
    ::testing::Values(Scenario{"ForeignWindowsTitledLikePopups", ForeignWindowsTitledLikePopups},
                      Scenario{"OwnWindowOverTheGrid", OwnWindowOverTheGrid},
                      Scenario{"ForeignWindowOverTheGrid", ForeignWindowOverTheGrid},
                      Scenario{"AlwaysOnTopWindowOverACornerOfTheGrid",
                               AlwaysOnTopWindowOverACornerOfTheGrid},
                      Scenario{"ChangingWindowOverTheGrid", ChangingWindowOverTheGrid},
                      Scenario{"OrdinaryMouseUse", OrdinaryMouseUse},
                      Scenario{"QuickPressesAtTheFastestPace", QuickPressesAtTheFastestPace},
                      Scenario{"PageZoomedMidGame", PageZoomedMidGame},
                      Scenario{"BrowserMovedAndResized", BrowserMovedAndResized},
                      Scenario{"PopupsOverTheAnchor", PopupsOverTheAnchor},
                      Scenario{"PopupOpenWhenAutoPlayIsPressed", PopupOpenWhenAutoPlayIsPressed},
                      Scenario{"PopupOpenWhenKeepInFrontActs", PopupOpenWhenKeepInFrontActs},
                      Scenario{"GameWindowClosedAndReopened", GameWindowClosedAndReopened}),
    NameOf);

// ---- the browser on another monitor ----

// The primary monitor of the other scenarios (1600 x 1300, Zentrel's window on it), with a
// monitor left of and above it, one above it and one right of it, each at a scale of its own.
// The browser on any of them is played with every shot landing on the cell it was aimed at.
struct MonitorCase {
    const char* name;
    Point browserAt;  // the browser's outer top-left corner
};

void PrintTo(const MonitorCase& c, std::ostream* out) { *out << c.name; }

class BrowserOnAnotherMonitor : public BusyDesktop,
                                public ::testing::WithParamInterface<MonitorCase> {
public:
    BrowserOnAnotherMonitor() : BusyDesktop(FourMonitors()) {}

    static platform::sim::SimDesktopOptions FourMonitors() {
        platform::sim::SimDesktopOptions options{kScreenWidth, kScreenHeight};
        options.otherMonitors = {{{-1920, -700, 0, 380}, 150},
                                 {{0, -1200, 1920, 0}, 125},
                                 {{1600, 300, 3520, 1380}, 100}};
        return options;
    }
};

TEST_P(BrowserOnAnotherMonitor, EveryShotLandsOnItsAimedCell) {
    practice::SimTableOptions options;
    options.game = practice::QuietGameConfig(7);
    options.game.opponentDelayMs = 600;
    options.game.turnSettleMs = 150;
    options.topLeft = GetParam().browserAt;
    OpenAndLocate(options);
    Dialog().UserClick(kAutoPlayButton);
    ASSERT_TRUE(Loop().AutoPlay());
    NoteTableWindows();

    // One play tick at most in each slice: the reader's last click is that of the table's
    // newest entry.
    int shots = 0;
    std::size_t seen = LogSize();
    for (int slice = 0; slice < 1200 && shots < 12; ++slice) {
        PassNoting(50);
        const std::vector<LogEntry> clicks = TableClicks(seen);
        seen = LogSize();
        for (const LogEntry& click : clicks) {
            if (click.target != ClickTarget::kCell) continue;
            SCOPED_TRACE("shot " + std::to_string(shots) + ": " + click.text);
            const std::optional<Point> aimed = Dialog().Reader().LastClick().aimed;
            ASSERT_TRUE(aimed.has_value());
            const platform::WindowRect content =
                desktop_.WindowRectOf(Table().ContentWindow()).value();
            // Where it landed, within the pixel the absolute range rounds to; and the cell it
            // landed on is the one whose click square the aim was drawn from.
            EXPECT_LE(std::abs(content.left + click.x - aimed->x), 1);
            EXPECT_LE(std::abs(content.top + click.y - aimed->y), 1);
            const practice::PixelPoint centre =
                practice::CellClickPoint(click.cell % 10, click.cell / 10);
            EXPECT_LE(std::abs(content.left + centre.x - aimed->x), 3);
            EXPECT_LE(std::abs(content.top + centre.y - aimed->y), 3);
            ++shots;
        }
    }
    EXPECT_GE(shots, 12) << "status: " << Status();
    EXPECT_EQ(IgnoredClicks(), 0);
    const std::vector<std::string> misclicks = Misclicks();
    EXPECT_TRUE(misclicks.empty()) << misclicks.size() << " misclicks, the first "
                                   << (misclicks.empty() ? "" : misclicks.front());
}

std::string MonitorName(const ::testing::TestParamInfo<MonitorCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(BusyDesktop, BrowserOnAnotherMonitor,
                         ::testing::Values(MonitorCase{"LeftOfAndAbove", {-1500, -600}},
                                           MonitorCase{"Above", {300, -1000}},
                                           MonitorCase{"Right", {2200, 500}}),
                         MonitorName);

// ---- rules with their own measurements ----

// A popup seen open and then covered by a window that stays above everything: bringing the
// game forward cannot uncover it, so the status says where the game waits, nothing is clicked,
// and the popup is answered once the window has gone.
TEST_F(BusyDesktop, AKnownPopupUnderAnotherWindowIsSaidToBeHidden) {
    practice::SimTableOptions options = OrdinaryPopups(5, settings_);
    OpenAndLocate(options);
    ASSERT_TRUE(PassUntil([this] { return Dialog().Reader().PassReadPopup(); }, 10000));
    NoteTableWindows();
    const WindowHandle popup = OpenPopup();
    ASSERT_NE(popup, platform::kNoWindow);
    const platform::WindowRect at = desktop_.WindowRectOf(popup).value();
    platform::sim::WindowSpec over;
    over.title = "Screen recorder";
    over.className = "RecorderFrame";
    over.rect = {at.left - 10, at.top - 10, at.right + 10, at.bottom + 10};
    over.alwaysOnTop = true;
    const WindowHandle recorder = desktop_.CreateTopLevelWindow(over);
    Dialog().UserClick(kAutoPlayButton);
    ASSERT_TRUE(Loop().AutoPlay());
    EXPECT_TRUE(PassUntil([this] { return Status() == kWaitingPopupHidden; }, 10000))
        << "status: " << Status();
    Pass(5000);
    EXPECT_EQ(Status(), std::string(kWaitingPopupHidden));
    EXPECT_EQ(PopupAnswers(), 0);
    desktop_.DestroyWindow(recorder);
    EXPECT_TRUE(PassUntil([this] { return PopupAnswers() == 1; }, 10000)) << Status();
    EXPECT_TRUE(Misclicks().empty());
    EXPECT_EQ(IgnoredClicks(), 0);
}

// The end screen's numbers under an always-on-top window are not read from it: the game counts
// at once, its numbers once the window has gone; a game whose numbers stay covered for as long
// as its end is shown adds none.
TEST_F(BusyDesktop, NumbersUnderAnotherWindowAreReadOnceItHasGone) {
    settings_.AlwaysPlayAgain = false;
    StartPlaying();
    ASSERT_TRUE(PassUntil([this] { return Table().Game().GamesFinished() == 1; }, 600000));
    const platform::WindowRect page = desktop_.WindowRectOf(Table().ContentWindow()).value();
    const practice::PixelRect tokens = practice::TokensBox();
    platform::sim::WindowSpec over;
    over.title = "Notification";
    over.className = "Toast";
    over.rect = {page.left + tokens.left, page.top + tokens.top, page.left + tokens.right + 1,
                 page.top + tokens.bottom + 1};
    over.alwaysOnTop = true;
    const WindowHandle toast = desktop_.CreateTopLevelWindow(over);
    ASSERT_TRUE(PassUntil([this] { return Loop().Stats().Games() == 1; }, 10000));
    Pass(3000);
    EXPECT_EQ(Loop().Stats().Tokens(), 0);
    EXPECT_TRUE(Loop().Stats().NumbersPending());
    desktop_.DestroyWindow(toast);
    Pass(2000);
    EXPECT_EQ(Loop().Stats().Tokens(), Table().Game().LastTokens());
    EXPECT_EQ(Loop().Stats().HiScore(), Table().Game().LastScore());
    EXPECT_FALSE(Loop().Stats().NumbersPending());

    // The next game's end stays covered until Zentrel has started the game after it.
    // (Auto-play ended at the end screen it was not to leave.)
    settings_.AlwaysPlayAgain = true;
    if (!Loop().AutoPlay()) Dialog().UserClick(kAutoPlayButton);
    const int tokensBefore = Loop().Stats().Tokens();
    const auto playing = [this] { return Table().Game().CurrentPhase() != practice::Phase::kOver; };
    ASSERT_TRUE(PassUntil(playing, 20000));
    ASSERT_TRUE(PassUntil([this] { return Table().Game().GamesFinished() == 2; }, 600000));
    const WindowHandle again = desktop_.CreateTopLevelWindow(over);
    ASSERT_TRUE(PassUntil(playing, 20000));
    desktop_.DestroyWindow(again);
    ASSERT_TRUE(PassUntil([this] { return Loop().Stats().GamesWithoutNumbers() == 1; }, 20000));
    EXPECT_EQ(Loop().Stats().Games(), 2);
    EXPECT_EQ(Loop().Stats().Tokens(), tokensBefore);
}

// A see-through overlay over the whole screen above the browser (a graphics driver's frame
// counter, a screen-sharing border) takes no clicks, and a screen copy does not see it: it
// covers nothing. A whole game is played under it with no click held back, and its end
// screen's numbers are read.
TEST_F(BusyDesktop, AClickThroughOverlayCoversNothing) {
    settings_.AlwaysPlayAgain = false;
    platform::sim::WindowSpec overlay;
    overlay.title = "Overlay";
    overlay.className = "OverlayFrame";
    overlay.rect = {0, 0, kScreenWidth, kScreenHeight};
    overlay.alwaysOnTop = true;
    overlay.clickThrough = true;
    // Were it copied or clicked, nothing of the game would be read or reached.
    overlay.background = platform::Rgb(255, 0, 255);
    desktop_.CreateTopLevelWindow(overlay);
    StartPlaying();
    std::vector<std::string> heldBack;
    ASSERT_TRUE(PassUntil(
        [this, &heldBack] {
            NoteTableWindows();
            if (Status().starts_with("Waiting") &&
                (heldBack.empty() || heldBack.back() != Status())) {
                heldBack.push_back(Status());
            }
            return Table().Game().GamesFinished() == 1;
        },
        600000))
        << "status: " << Status();
    EXPECT_TRUE(heldBack.empty()) << heldBack.front();
    ASSERT_TRUE(PassUntil([this] { return Loop().Stats().Games() == 1; }, 10000));
    Pass(2000);
    EXPECT_EQ(Loop().Stats().Tokens(), Table().Game().LastTokens());
    EXPECT_EQ(Loop().Stats().HiScore(), Table().Game().LastScore());
    EXPECT_FALSE(Loop().Stats().NumbersPending());
    EXPECT_EQ(IgnoredClicks(), 0);
    EXPECT_TRUE(Misclicks().empty());
}

// A window with a popup's title opening over the end screen and closing again does not count
// the game a second time.
TEST_F(BusyDesktop, APopupTitledWindowOverTheEndScreenDoesNotCountTheGameTwice) {
    settings_.AlwaysPlayAgain = false;
    StartPlaying();
    ASSERT_TRUE(PassUntil([this] { return Table().Game().GamesFinished() == 1; }, 600000));
    ASSERT_TRUE(PassUntil([this] { return Loop().Stats().Games() == 1; }, 5000));
    const int tokens = Loop().Stats().Tokens();
    for (int round = 0; round < 3; ++round) {
        const WindowHandle fake =
            PlainWindow("Play Again?", "Chrome_WidgetWin_1", {600, 300, 860, 490});
        Pass(2000);
        desktop_.DestroyWindow(fake);
        desktop_.SetForegroundWindow(Table().BrowserWindow());
        Pass(2000);
    }
    EXPECT_EQ(Loop().Stats().Games(), 1);
    EXPECT_EQ(Loop().Stats().Tokens(), tokens);
}

// The keep-in-front grace is granted anew whenever the game is found in front: a switch away
// ten seconds after a short visit elsewhere is pulled back only after the grace again.
TEST_F(BusyDesktop, TheKeepInFrontGraceIsGrantedAnew) {
    StartPlaying();
    const WindowHandle other = PlainWindow("Mail", "MailWindow", {1000, 900, 1250, 1100});
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        desktop_.SetForegroundWindow(other);
        const std::uint64_t lost = Now();
        ASSERT_TRUE(PassUntil(
            [this] { return desktop_.ForegroundWindow() == Table().BrowserWindow(); }, 10000));
        EXPECT_GE(Now() - lost, kFrontGraceMs);
        Pass(10000);
    }
}

// The user's short visit elsewhere, back by themselves within the grace, leaves the next switch
// away its full grace too: whether it comes long after the grace would have ended, or while the
// older grace would still be running.
TEST_F(BusyDesktop, ComingBackWithinTheGraceRenewsIt) {
    StartPlaying();
    const WindowHandle other = PlainWindow("Mail", "MailWindow", {1000, 900, 1250, 1100});
    for (const std::uint64_t backFor : {10000u, 1000u}) {
        SCOPED_TRACE("back in the game for " + std::to_string(backFor) + " ms");
        desktop_.SetForegroundWindow(other);
        Pass(1000);
        desktop_.SetForegroundWindow(Table().BrowserWindow());
        Pass(backFor);
        desktop_.SetForegroundWindow(other);
        const std::uint64_t lost = Now();
        ASSERT_TRUE(PassUntil(
            [this] { return desktop_.ForegroundWindow() == Table().BrowserWindow(); }, 10000));
        EXPECT_GE(Now() - lost, kFrontGraceMs);
        Pass(5000);
    }
}

}  // namespace
}  // namespace controller::testing
