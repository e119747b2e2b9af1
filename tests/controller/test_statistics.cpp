// The statistics from the monitor's reading passes against the practice table: a game counts
// once, with the tokens and score read off its end screen; the first end screen after start-up
// counts; passes while the game is behind another window do not arm the next count; a game
// whose end comes with the "Play Again?" popup counts too.

#include <gtest/gtest.h>

#include <string>

#include "game/location_state.h"
#include "tests/controller/controller_fixture.h"

namespace controller::testing {
namespace {

using practice::Frequency;
using practice::QuietGameConfig;

class StatisticsTest : public ControllerFixture {
protected:
    void PlayAgainByHand() {
        practice::testing::ClickElement(Game(), 111);
        Table().Sync();
        ASSERT_NE(Game().CurrentPhase(), practice::Phase::kOver);
    }
    const Statistics& Stats() { return Loop().Stats(); }
};

TEST_F(StatisticsTest, EndScreenCountsOnceWithItsNumbers) {
    OpenAndLocate();
    desktop_.SetForegroundWindow(Table().BrowserWindow());
    FinishGameByHand();
    // Many monitor passes see the same end screen.
    Pass(5000);
    EXPECT_EQ(Stats().Games(), 1);
    EXPECT_EQ(Stats().Tokens(), Game().LastTokens());
    EXPECT_EQ(Stats().HiScore(), Game().LastScore());
    EXPECT_GT(Game().LastScore(), 0);
    EXPECT_EQ(Dialog().PaneText(kGamesPane), "Games: 1");
    EXPECT_EQ(Dialog().PaneText(kTokensPane), TokensText(Game().LastTokens()));
    EXPECT_EQ(Dialog().PaneText(kHiScorePane), HiScoreText(Game().LastScore()));

    // The next game, watched in front, counts again; the high score keeps the better one.
    const int firstTokens = Game().LastTokens();
    const int firstScore = Game().LastScore();
    PlayAgainByHand();
    Pass(1000);
    EXPECT_TRUE(Stats().GameArmed());
    // A worse game: a few misses first.
    for (int i = 0; i < 5; ++i) {
        engineTime_.Finish();
        const int water = practice::testing::OpenWater(Game());
        ASSERT_GE(water, 0);
        practice::testing::ClickCell(Game(), water);
        Table().Sync();
        Pass(200);
    }
    FinishGameByHand();
    Pass(2000);
    EXPECT_EQ(Stats().Games(), 2);
    EXPECT_EQ(Stats().Tokens(), firstTokens + Game().LastTokens());
    EXPECT_EQ(Stats().HiScore(), std::max(firstScore, Game().LastScore()));
}

TEST_F(StatisticsTest, FirstEndScreenAfterStartUpCounts) {
    OpenTable(QuietGameConfig(7));
    FinishGameByHand();
    OpenDialog();
    ASSERT_TRUE(PassUntil([this] { return Stats().Games() == 1; }, 20000)) << Status();
    Pass(3000);
    EXPECT_EQ(Stats().Games(), 1);
}

TEST_F(StatisticsTest, PassesBehindAnotherWindowDoNotArmTheCount) {
    OpenAndLocate();
    desktop_.SetForegroundWindow(Table().BrowserWindow());
    FinishGameByHand();
    ASSERT_TRUE(PassUntil([this] { return Stats().Games() == 1; }, 5000));
    // A new game is played while another program has the foreground (it does not cover the
    // game, so the passes still read it): its end is not counted.
    PlainWindow("Notes", "Notepad", {1000, 700, 1200, 900});
    PlayAgainByHand();
    Pass(2000);
    EXPECT_FALSE(Stats().GameArmed());
    FinishGameByHand();
    Pass(2000);
    EXPECT_EQ(Stats().Games(), 1);
}

TEST_F(StatisticsTest, GameEndedUnderThePlayAgainPopupCountsOnce) {
    practice::GameConfig config = QuietGameConfig(7);
    config.popups = Frequency::kAlways;
    OpenAndLocate(config);
    desktop_.SetForegroundWindow(Table().BrowserWindow());
    // The start's popups answered by hand.
    for (int guard = 0; guard < 5 && Game().CurrentPhase() == practice::Phase::kSetup; ++guard) {
        for (const practice::PopupKind kind : Game().OpenPopups()) {
            const practice::PixelRect box = practice::PopupButtons(kind)[0]->clickBox;
            Game().ClickPopup(kind, {(box.left + box.right) / 2, (box.top + box.bottom) / 2});
        }
        Table().Sync();
        Pass(100);
    }
    FinishGameByHand();
    ASSERT_TRUE(Game().PopupOpen(practice::PopupKind::kPlayAgain));
    Pass(3000);
    EXPECT_EQ(Stats().Games(), 1);
    // The numbers come from the page behind the popup.
    EXPECT_EQ(Stats().Tokens(), Game().LastTokens());
    EXPECT_EQ(Stats().HiScore(), Game().LastScore());
    EXPECT_GT(Game().LastTokens(), 0);
    // Closed by the user, the end screen shows: the same game, not counted again.
    Game().ClosePopup(practice::PopupKind::kPlayAgain);
    Game().ClosePopup(practice::PopupKind::kJoiningPlayer);
    Table().Sync();
    desktop_.SetForegroundWindow(Table().BrowserWindow());
    Pass(3000);
    EXPECT_EQ(Stats().Games(), 1);
}

// An end screen whose mark lies in the left third of the window (here a browser with a wide
// panel right of the page) adds its numbers but is not counted as a game.
TEST_F(StatisticsTest, AnEndScreenInTheLeftThirdAddsItsNumbersButNoGame) {
    practice::SimTableOptions options;
    options.game = QuietGameConfig(7);
    options.topLeft = {0, 30};
    options.frame.right = 1900;
    OpenTable(options);
    OpenDialog();
    ASSERT_TRUE(PassUntil([this] { return Status() == kMonitoring; }, 20000)) << Status();
    desktop_.SetForegroundWindow(Table().BrowserWindow());
    FinishGameByHand();
    Pass(3000);
    EXPECT_TRUE(Dialog().Reader().Location().AreaInLeftThird);
    EXPECT_EQ(Stats().Games(), 0);
    EXPECT_EQ(Stats().Tokens(), Game().LastTokens());
    EXPECT_EQ(Stats().HiScore(), Game().LastScore());
}

}  // namespace
}  // namespace controller::testing
