// The control loop and the play buttons on virtual time, against the practice table: the
// status pane, pacing, the clock, the play-time limit, the user holding the button still,
// keep-in-front, Play Hint, Show Hint while the engine computes, the bug-report pause.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/board_text.h"
#include "engine/state_positions.h"
#include "game/location_state.h"
#include "tests/controller/controller_fixture.h"

namespace controller::testing {
namespace {

using practice::ClickTarget;
using practice::QuietGameConfig;

class ControlLoop : public ControllerFixture {
protected:
    // The table located, with the opponent's turn lasting ten minutes: auto-play has nothing to
    // click and the engine nothing to compute.
    // Auto-play pressed, its first play tick's shot played, and the next step waiting for the
    // engine (the computation done, the wait tick not come yet). Answers the table's log size
    // before the press.
    std::size_t PlayUntilAStepWaitsForTheEngine() {
        OpenAndLocate();
        const std::size_t from = LogSize();
        Dialog().UserClick(kAutoPlayButton);
        Pass(kFirstPlayTickMs);
        EXPECT_EQ(TableClicks(from).size(), 1u);
        // Until the next play tick, as the controller armed it.
        Pass(TimerPeriod(kPlayTimer).value_or(0));
        EXPECT_FALSE(Loop().MoveComplete());
        return from;
    }

    void OpenWaitingForOpponent() {
        practice::GameConfig config = QuietGameConfig(7);
        config.opponentDelayMs = 600000;
        OpenAndLocate(config);
        practice::testing::ClickCell(Game(), practice::testing::OpenWater(Game()));
        Table().Sync();
        Pass(1000);
        ASSERT_EQ(Game().CurrentPhase(), practice::Phase::kOpponentTurn);
    }
};

TEST_F(ControlLoop, StatusPaneFollowsTheGameWindow) {
    OpenDialog();
    Pass(600);
    EXPECT_EQ(Status(), kGameNotFound);
    EXPECT_EQ(Dialog().PaneText(kGamesPane), "Games: 0");
    EXPECT_EQ(Dialog().PaneText(kHiScorePane), "HiScore: 0");
    EXPECT_EQ(Dialog().PaneText(kTokensPane), "Tokens: 0");

    OpenTable(QuietGameConfig(7));
    EXPECT_TRUE(PassUntil([this] { return Status() == kMonitoring; }, 20000)) << Status();
    // The monitor runs every 500 ms for the life of the dialog.
    EXPECT_EQ(TimerPeriod(kMonitorTimer), kMonitorPeriodMs);
    EXPECT_FALSE(Loop().AutoPlay());
}

TEST_F(ControlLoop, BugReportWindowPausesTheMonitor) {
    OpenAndLocate();
    const WindowHandle bugReport = PlainWindow("Send Bug Report", "libBRDlg", {0, 900, 300, 1100});
    // The game goes away while the report is written: nothing is read, the status stays.
    desktop_.DestroyWindow(Table().BrowserWindow());
    Pass(3000);
    EXPECT_EQ(Status(), kMonitoring);
    desktop_.DestroyWindow(bugReport);
    EXPECT_TRUE(PassUntil([this] { return Status() == kGameNotFound; }, 1000)) << Status();
}

TEST_F(ControlLoop, PlayTickPacingFollowsPlaySpeed) {
    struct Case {
        int speed;
        std::uint32_t pace;
    };
    const Case cases[] = {{1, 301}, {4, 1204}, {10, 3010}};
    OpenAndLocate();
    for (const Case& c : cases) {
        SCOPED_TRACE("PlaySpeed " + std::to_string(c.speed));
        settings_.PlaySpeed = c.speed;
        Dialog().UserClick(kAutoPlayButton);
        ASSERT_TRUE(Loop().AutoPlay());
        // The first play tick comes quickly, the next ones at the pace.
        EXPECT_EQ(TimerPeriod(kPlayTimer), kFirstPlayTickMs);
        Pass(510);
        EXPECT_EQ(TimerPeriod(kPlayTimer), c.pace);
        Dialog().UserClick(kAutoPlayButton);
        ASSERT_FALSE(Loop().AutoPlay());
        EXPECT_FALSE(TimerPeriod(kPlayTimer).has_value());
        Pass(3100);  // the engine's work of the step finishes
    }
}

TEST_F(ControlLoop, AutoPlayStartsAndStopsItsTimersAndLook) {
    OpenWaitingForOpponent();
    settings_.PlayTime = 2;
    Dialog().UserClick(kAutoPlayButton);
    ASSERT_TRUE(Loop().AutoPlay());
    EXPECT_TRUE(Dialog().AutoPlayLook());
    EXPECT_EQ(TimerPeriod(kPlayTimeLimitTimer), 4u * 3600000u);
    EXPECT_EQ(TimerPeriod(kClockTimer), kClockPeriodMs);
    EXPECT_EQ(TimerPeriod(kFrontTimer), kFrontCheckMs);
    // The game is brought to the front.
    EXPECT_EQ(desktop_.ForegroundWindow(), Table().BrowserWindow());

    Dialog().UserClick(kAutoPlayButton);
    EXPECT_FALSE(Loop().AutoPlay());
    EXPECT_FALSE(Dialog().AutoPlayLook());
    for (const std::uint32_t id : {kPlayTimer, kPlayTimeLimitTimer, kClockTimer, kFrontTimer}) {
        EXPECT_FALSE(TimerPeriod(id).has_value()) << id;
    }
}

TEST_F(ControlLoop, AutoPlayLiftsThePointerPlayHintDoesNot) {
    OpenAndLocate();
    Dialog().UserClick(kAutoPlayButton);
    const platform::WindowRect button =
        *desktop_.WindowRectOf(Dialog().ButtonWindow(kAutoPlayButton));
    const Point centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    EXPECT_EQ(desktop_.CursorPos(), (Point{centre.x, centre.y - kAutoPlayPointerLift}));
    Dialog().UserClick(kAutoPlayButton);
    Pass(3000);

    Dialog().UserClick(kPlayHintButton);
    const platform::WindowRect hint =
        *desktop_.WindowRectOf(Dialog().ButtonWindow(kPlayHintButton));
    EXPECT_EQ(desktop_.CursorPos(),
              (Point{(hint.left + hint.right) / 2, (hint.top + hint.bottom) / 2}));
}

TEST_F(ControlLoop, AutoPlayPressedTwiceWithinHalfASecondPlaysNothing) {
    OpenAndLocate();
    const std::size_t from = LogSize();
    Dialog().UserClick(kAutoPlayButton);
    Pass(300);
    Dialog().UserClick(kAutoPlayButton);
    Pass(5000);
    EXPECT_TRUE(TableClicks(from).empty());
    EXPECT_TRUE(Loop().MoveComplete());
}

TEST_F(ControlLoop, PlayHintPlaysExactlyOneShot) {
    OpenAndLocate();
    const std::size_t from = LogSize();
    Dialog().UserClick(kPlayHintButton);
    EXPECT_TRUE(Loop().AutoPlay());
    EXPECT_TRUE(Loop().PlayHintOnce());
    ASSERT_TRUE(PassUntil([this] { return !Loop().AutoPlay(); }, 10000));
    EXPECT_FALSE(Loop().PlayHintOnce());
    Pass(5000);
    const std::vector<LogEntry> clicks = TableClicks(from);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].kind, LogKind::kClick);
    EXPECT_EQ(clicks[0].target, ClickTarget::kCell);
}

TEST_F(ControlLoop, PlayHintAtAButtonClicksThatButtonOnce) {
    practice::GameConfig config = QuietGameConfig(7);
    config.dialogs = practice::Frequency::kAlways;
    OpenAndLocate(config);
    ASSERT_NE(Game().OpenDialog(), 0);
    const int dialog = Game().OpenDialog();
    const std::size_t from = LogSize();
    Dialog().UserClick(kPlayHintButton);
    ASSERT_TRUE(PassUntil([this] { return !Loop().AutoPlay(); }, 3000));
    Pass(3000);
    const std::vector<LogEntry> clicks = TableClicks(from);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].element, dialog);
}

TEST_F(ControlLoop, PlayHintWithNothingToDoGivesUpAfterThreeSeconds) {
    practice::GameConfig config = QuietGameConfig(7);
    config.opponentDelayMs = 60000;  // the opponent's turn lasts
    OpenAndLocate(config);
    // One shot by hand on a water cell hands the turn to the opponent.
    practice::testing::ClickCell(Game(), practice::testing::OpenWater(Game()));
    Table().Sync();
    Pass(1000);
    const std::size_t from = LogSize();
    const std::uint64_t pressed = Now();
    Dialog().UserClick(kPlayHintButton);
    ASSERT_TRUE(Loop().AutoPlay());
    ASSERT_TRUE(PassUntil([this] { return !Loop().AutoPlay(); }, 10000));
    const std::uint64_t took = Now() - pressed;
    EXPECT_GE(took, 3000u);
    EXPECT_LE(took, 3000u + 1204u + 500u);
    EXPECT_TRUE(TableClicks(from).empty());
}

TEST_F(ControlLoop, ShowHintWhileTheEngineComputesShowsTheMarkerWhenDone) {
    settings_.AlwaysHint = false;  // only Show Hint consults the engine
    OpenAndLocate();
    EXPECT_EQ(Dialog().Display().Markers()[0], (Point{-1, -1}));
    const std::size_t from = LogSize();
    Dialog().UserClick(kShowHintButton);
    // A new picture for the engine: it computes, and the hint waits for it.
    ASSERT_TRUE(Dialog().TheEngine().IsBusy());
    EXPECT_EQ(TimerPeriod(kHintWaitTimer), kEngineWaitMs);
    EXPECT_EQ(Dialog().Display().Markers()[0], (Point{-1, -1}));
    const std::uint64_t paintsBefore = Dialog().PaintCount();
    Pass(100);
    EXPECT_FALSE(TimerPeriod(kHintWaitTimer).has_value());
    // Drawn on the next paint, over the reduced grid (without "Always hint" the marker is
    // cleared by that paint, as it shows once).
    ASSERT_GT(Dialog().PaintCount(), paintsBefore);
    const std::vector<DrawOp>& paint = Dialog().LastPaint();
    const auto board = std::find_if(paint.begin(), paint.end(), [](const DrawOp& op) {
        return op.kind == DrawKind::kBoardPicture;
    });
    const auto marker = std::find_if(paint.begin(), paint.end(),
                                     [](const DrawOp& op) { return op.kind == DrawKind::kMarker; });
    ASSERT_NE(board, paint.end());
    ASSERT_NE(marker, paint.end());
    const Point tip{marker->at.x + kMarkerHalfSize, marker->at.y + kMarkerHalfSize};
    EXPECT_GE(tip.x, board->at.x);
    EXPECT_GE(tip.y, board->at.y);
    EXPECT_LT(tip.x, board->at.x + board->width);
    EXPECT_LT(tip.y, board->at.y + board->height);
    // Show Hint never touches the game.
    EXPECT_TRUE(TableClicks(from).empty());
    EXPECT_FALSE(Loop().AutoPlay());
}

TEST_F(ControlLoop, ClockPaneWaitsForTheFirstMinute) {
    OpenWaitingForOpponent();
    const std::uint64_t start = Now();
    Dialog().UserClick(kAutoPlayButton);
    Pass(30000);
    EXPECT_TRUE(Dialog().PaneText(kClockPane).empty());
    EXPECT_FALSE(Loop().ClockOn());
    ASSERT_TRUE(PassUntil([this] { return Loop().ClockOn(); }, 40000));
    Pass(1000);
    // Then it shows the full time since auto-play started (to the second: the clock ticks once
    // a second, and both readings are whole seconds).
    const std::int64_t elapsed = static_cast<std::int64_t>((Now() - start) / 1000);
    ASSERT_GE(elapsed, 55);
    const std::string shown = Dialog().PaneText(kClockPane);
    EXPECT_TRUE(shown == ElapsedText(elapsed) || shown == ElapsedText(elapsed - 1) ||
                shown == ElapsedText(elapsed + 1))
        << shown << " after " << elapsed << " s";
}

TEST_F(ControlLoop, PlayTimeLimitEndsAutoPlayAtTheNextPlayAgain) {
    struct Case {
        int playTime;
        std::optional<std::uint32_t> limit;
    };
    const Case cases[] = {{0, 3600000u}, {5, 86400000u}, {kPlayTimeNeverStop, std::nullopt}};
    OpenAndLocate();
    for (const Case& c : cases) {
        SCOPED_TRACE("PlayTime " + std::to_string(c.playTime));
        settings_.PlayTime = c.playTime;
        Dialog().UserClick(kAutoPlayButton);
        EXPECT_EQ(TimerPeriod(kPlayTimeLimitTimer), c.limit);
        Dialog().UserClick(kAutoPlayButton);
        Pass(3000);
    }

    settings_.PlayTime = 0;
    Dialog().UserClick(kAutoPlayButton);
    Pass(2000);
    // The hour is up (its tick, delivered as the timer would).
    ASSERT_TRUE(Loop().OnTimer(kPlayTimeLimitTimer));
    EXPECT_TRUE(Loop().PlayTimeExpired());
    // What the user set stays as it is: the options dialog shows it and saves it unchanged.
    EXPECT_TRUE(settings_.AlwaysPlayAgain);
    EXPECT_FALSE(TimerPeriod(kPlayTimeLimitTimer).has_value());
    EXPECT_TRUE(Loop().AutoPlay());  // the game in progress goes on

    // The game ends: the Play Again screen ends auto-play without a click.
    FinishGameByHand();
    const std::size_t from = LogSize();
    ASSERT_TRUE(PassUntil([this] { return !Loop().AutoPlay(); }, 5000));
    Pass(3000);
    EXPECT_TRUE(TableClicks(from).empty());
    EXPECT_EQ(Game().CurrentPhase(), practice::Phase::kOver);

    // The next press of AutoPlay starts a period with a limit of its own and plays on.
    Dialog().UserClick(kAutoPlayButton);
    EXPECT_FALSE(Loop().PlayTimeExpired());
    ASSERT_TRUE(
        PassUntil([this] { return Game().CurrentPhase() != practice::Phase::kOver; }, 5000));
}

TEST_F(ControlLoop, HoldingTheButtonStillForThreeSecondsEndsAutoPlay) {
    OpenWaitingForOpponent();
    struct Case {
        const char* name;
        bool overAutoPlayButton;
        bool wiggle;  // moves more than 15 px every second
        bool stops;
    };
    const Case cases[] = {
        {"still on the desktop", false, false, true},
        {"still over the AutoPlay button", true, false, false},
        {"moving on the desktop", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog().UserClick(kAutoPlayButton);
        ASSERT_TRUE(Loop().AutoPlay());
        Pass(1500);
        Point at{kScreenWidth - 40, kScreenHeight - 40};
        if (c.overAutoPlayButton) {
            const platform::WindowRect r =
                *desktop_.WindowRectOf(Dialog().ButtonWindow(kAutoPlayButton));
            at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        }
        desktop_.UserMovePointer(at);
        desktop_.UserPressButton(platform::sim::MouseButton::kLeft);
        const std::uint64_t pressed = Now();
        std::uint64_t stoppedAfter = 0;
        for (int second = 0; second < 8 && Loop().AutoPlay(); ++second) {
            if (c.wiggle) {
                at.x += second % 2 == 0 ? 20 : -20;
                desktop_.UserMovePointer(at);
            }
            PassUntil([this] { return !Loop().AutoPlay(); }, 1000);
            stoppedAfter = Now() - pressed;
        }
        EXPECT_EQ(!Loop().AutoPlay(), c.stops);
        if (c.stops) {
            EXPECT_GE(stoppedAfter, 3000u);
            // The hold is noticed at the next play tick and counted from there.
            EXPECT_LE(stoppedAfter, 3000u + 2 * 1204u + 10u);
        }
        desktop_.UserReleaseButton(platform::sim::MouseButton::kLeft);
        if (Loop().AutoPlay()) Dialog().UserClick(kAutoPlayButton);
        ASSERT_FALSE(Loop().AutoPlay());
        Pass(3000);
    }
}

TEST_F(ControlLoop, GameBroughtBackToFrontAfterAboutThreeAndAHalfSeconds) {
    practice::GameConfig config = QuietGameConfig(7);
    config.opponentDelayMs = 600;
    OpenAndLocate(config);
    Dialog().UserClick(kAutoPlayButton);
    Pass(2000);
    ASSERT_EQ(desktop_.ForegroundWindow(), Table().BrowserWindow());
    // Another program takes the foreground (it does not cover the game).
    const WindowHandle other = PlainWindow("Notes", "Notepad", {1000, 700, 1200, 900});
    ASSERT_EQ(desktop_.ForegroundWindow(), other);
    const std::uint64_t lost = Now();
    ASSERT_TRUE(
        PassUntil([this] { return desktop_.ForegroundWindow() == Table().BrowserWindow(); }, 6000));
    const std::uint64_t back = Now() - lost;
    EXPECT_GE(back, 3000u);
    EXPECT_LE(back, 3500u + 10u);
    EXPECT_FALSE(Loop().FrontGrace());
}

TEST_F(ControlLoop, PlayStepWaitingForTheEngineHandsOverToTheWaitTimer) {
    OpenAndLocate();
    const std::size_t from = LogSize();
    Dialog().UserClick(kAutoPlayButton);
    // The first play tick plays the shot the monitor had computed for this picture.
    Pass(kFirstPlayTickMs);
    EXPECT_TRUE(Loop().MoveComplete());
    ASSERT_EQ(TableClicks(from).size(), 1u);
    // The next one sees a new picture: the engine starts computing and the step hands over. (The
    // computation is carried out before virtual time moves on; the wait tick has not come yet.)
    ASSERT_TRUE(TimerPeriod(kPlayTimer).has_value());
    Pass(*TimerPeriod(kPlayTimer));
    EXPECT_FALSE(Loop().MoveComplete());
    EXPECT_EQ(TimerPeriod(kPlayWaitTimer), kEngineWaitMs);
    EXPECT_EQ(TableClicks(from).size(), 1u);
    Pass(kEngineWaitMs);
    EXPECT_TRUE(Loop().MoveComplete());
    EXPECT_FALSE(TimerPeriod(kPlayWaitTimer).has_value());
    EXPECT_EQ(TableClicks(from).size(), 2u);
}

// A result computed for a board that changed meanwhile is not played: the next step decides
// for the board as it is.
TEST_F(ControlLoop, TheWaitTickDoesNotPlayAResultForAnOldBoard) {
    PlayUntilAStepWaitsForTheEngine();
    ASSERT_FALSE(HasFailure());
    // The user shoots the very cell the engine chose before the wait tick comes.
    const int cell = Dialog().TheEngine().Result();
    ASSERT_GE(cell, 0);
    practice::testing::ClickCell(Game(), cell);
    Table().Sync();
    const std::size_t byHand = LogSize();
    Pass(kEngineWaitMs);
    EXPECT_TRUE(Loop().MoveComplete());
    for (const LogEntry& click : TableClicks(byHand)) EXPECT_NE(click.cell, cell);
    EXPECT_TRUE(std::none_of(TableClicks(byHand).begin(), TableClicks(byHand).end(),
                             [](const LogEntry& e) { return e.kind == LogKind::kIgnored; }));
}

TEST_F(ControlLoop, GameWindowGoneEndsAutoPlay) {
    OpenAndLocate();
    Dialog().UserClick(kAutoPlayButton);
    Pass(2000);
    engineTime_.Finish();
    desktop_.DestroyWindow(Table().BrowserWindow());
    ASSERT_TRUE(PassUntil([this] { return !Loop().AutoPlay(); }, 3000));
    EXPECT_FALSE(Dialog().AutoPlayLook());
    ASSERT_TRUE(PassUntil([this] { return Status() == kGameNotFound; }, 1000));
    // Auto-play stays off with no game to find.
    Pass(3000);
    EXPECT_FALSE(Loop().AutoPlay());
}

TEST_F(ControlLoop, KeepInFrontWaitsWhileTheUserHoldsTheButton) {
    OpenWaitingForOpponent();
    Dialog().UserClick(kAutoPlayButton);
    Pass(1000);
    const WindowHandle other = PlainWindow("Notes", "Notepad", {1000, 700, 1200, 900});
    ASSERT_EQ(desktop_.ForegroundWindow(), other);
    // The user drags something: the button is down and the pointer moves, so auto-play stays on
    // but the game is not pulled in front of what they are doing.
    Point at{kScreenWidth - 300, kScreenHeight - 40};
    desktop_.UserMovePointer(at);
    desktop_.UserPressButton(platform::sim::MouseButton::kLeft);
    for (int second = 0; second < 8; ++second) {
        at.x += second % 2 == 0 ? 20 : -20;
        desktop_.UserMovePointer(at);
        Pass(1000);
        ASSERT_EQ(desktop_.ForegroundWindow(), other) << "after " << second + 1 << " s";
    }
    ASSERT_TRUE(Loop().AutoPlay());
    desktop_.UserReleaseButton(platform::sim::MouseButton::kLeft);
    EXPECT_TRUE(
        PassUntil([this] { return desktop_.ForegroundWindow() == Table().BrowserWindow(); }, 5000));
}

TEST_F(ControlLoop, HintsWaitForTheMoveInProgress) {
    // The next step waits for the engine; auto-play is switched off meanwhile.
    const std::size_t from = PlayUntilAStepWaitsForTheEngine();
    ASSERT_FALSE(HasFailure());
    Dialog().UserClick(kAutoPlayButton);
    ASSERT_FALSE(Loop().AutoPlay());
    const Point markerBefore = Dialog().Display().Markers()[0];
    // Neither hint button acts before that move is complete.
    Dialog().UserClick(kShowHintButton);
    EXPECT_FALSE(TimerPeriod(kHintWaitTimer).has_value());
    Dialog().UserClick(kPlayHintButton);
    EXPECT_FALSE(Loop().AutoPlay());
    EXPECT_FALSE(Loop().PlayHintOnce());
    EXPECT_EQ(Dialog().Display().Markers()[0], markerBefore);
    // The wait tick completes the move without a click: auto-play is off.
    Pass(kEngineWaitMs);
    EXPECT_TRUE(Loop().MoveComplete());
    EXPECT_EQ(TableClicks(from).size(), 1u);
    // Now Play Hint plays its one shot.
    Dialog().UserClick(kPlayHintButton);
    EXPECT_TRUE(Loop().AutoPlay());
    ASSERT_TRUE(PassUntil([this] { return !Loop().AutoPlay(); }, 5000));
    EXPECT_EQ(TableClicks(from).size(), 2u);
}

TEST_F(ControlLoop, PlayHintEndsAtTheWaitTickThatPlaysItsShot) {
    OpenAndLocate();
    const std::size_t from = LogSize();
    // One shot by hand: a new picture, so the engine must compute for Play Hint.
    practice::testing::ClickCell(Game(), practice::testing::OpenWater(Game()));
    Table().Sync();
    ASSERT_TRUE(PassUntil([this] { return Status() == kMonitoring; }, 10000));
    settings_.AlwaysHint = false;  // the monitor leaves the engine to Play Hint
    const std::size_t afterHand = LogSize();
    ASSERT_TRUE(PassUntil([this] { return Loop().MoveComplete(); }, 1000));
    Dialog().UserClick(kPlayHintButton);
    bool handedToWaitTimer = false;
    for (int slice = 0; slice < 500 && Loop().AutoPlay(); ++slice) {
        handedToWaitTimer = handedToWaitTimer || TimerPeriod(kPlayWaitTimer).has_value();
        Pass(10);
    }
    EXPECT_TRUE(handedToWaitTimer);
    EXPECT_FALSE(Loop().AutoPlay());
    EXPECT_FALSE(Loop().PlayHintOnce());
    Pass(3000);
    EXPECT_EQ(TableClicks(afterHand).size(), 1u);
    EXPECT_GE(TableClicks(from).size(), 1u);
}

TEST_F(ControlLoop, WithoutAlwaysPlayAgainThePlayAgainPopupEndsAutoPlay) {
    practice::GameConfig config = QuietGameConfig(7);
    config.popups = practice::Frequency::kAlways;
    settings_.MissingPlayer = true;  // the game starts once its "Waiting for Player" is answered
    OpenAndLocate(config);
    settings_.AlwaysPlayAgain = false;
    settings_.PlayTime = kPlayTimeNeverStop;  // so that AutoPlay leaves AlwaysPlayAgain off
    Dialog().UserClick(kAutoPlayButton);
    // Auto-play answers "Waiting for Player" (once the popup is brought in front) and plays.
    ASSERT_TRUE(PassUntil([this] { return TableClicks().size() >= 2; }, 10000));
    FinishGameByHand();
    ASSERT_TRUE(Game().PopupOpen(practice::PopupKind::kPlayAgain));
    const std::size_t from = LogSize();
    ASSERT_TRUE(PassUntil([this] { return !Loop().AutoPlay(); }, 5000));
    Pass(3000);
    EXPECT_TRUE(TableClicks(from).empty());
    EXPECT_TRUE(Game().PopupOpen(practice::PopupKind::kPlayAgain));
}

// A page that takes each click only a while after it arrives (a loaded machine, a page that waits
// for its server) goes on showing the player's turn meanwhile, and the engine answers the same
// shot for it. Auto-play at its fastest pace must not click that shot again before the page has
// taken the first one: the page would refuse the second, the turn having passed.
TEST_F(ControlLoop, ASlowPageGetsNoSecondClickBeforeItTakesTheFirst) {
    settings_.PlaySpeed = 1;
    practice::SimTableOptions options;
    options.game = practice::QuietGameConfig(7);
    options.clickDelayMs = 1200;
    OpenAndLocate(options);
    Dialog().UserClick(kAutoPlayButton);
    ASSERT_TRUE(PassUntil([this] { return Game().CurrentPhase() == practice::Phase::kOver; },
                          10 * 60 * 1000))
        << "status: " << Status();
    const std::vector<LogEntry> clicks = TableClicks();
    EXPECT_GE(clicks.size(), 17u);  // the whole fleet, at the least
    for (const LogEntry& click : clicks) {
        EXPECT_NE(click.kind, LogKind::kIgnored) << click.text;
    }
}

}  // namespace
}  // namespace controller::testing
