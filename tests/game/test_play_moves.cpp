// PlayMoves on the simulated desktop with the practice table: a shot lands on its cell and
// every button on its button (the table's log says what each click hit), and the rules that
// stop it (the controller's flags, Play Again without permission, the game behind another
// window, the user's button, a point at the window's edge, actions of no element or cell, a
// page that moved before the press).

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/state_positions.h"
#include "practice/picture_book.h"
#include "practice/random.h"
#include "practice/renderer.h"
#include "tests/game/game_fixture.h"
#include "tests/screen/aim_interposer.h"

namespace game::testing {
namespace {

using practice::ClickTarget;
using practice::Frequency;
using practice::GameConfig;
using practice::LogEntry;
using practice::LogKind;
using practice::PopupKind;
using practice::testing::QuietConfig;

class PlayMoves : public GameFixture {
protected:
    PlayMoves() { controllerFlags_.autoPlay = true; }

    // The table's clicks (answered or ignored) from entry `from` of its log on.
    std::vector<LogEntry> TableClicksFrom(std::size_t from) {
        std::vector<LogEntry> clicks;
        const std::vector<LogEntry>& entries = Game().Log().Entries();
        for (std::size_t i = from; i < entries.size(); ++i) {
            if (entries[i].kind == LogKind::kClick || entries[i].kind == LogKind::kIgnored) {
                clicks.push_back(entries[i]);
            }
        }
        return clicks;
    }
    std::size_t LogSize() { return Game().Log().Entries().size(); }

    // Reads the table as it stands; when the pass has read a window that is not in front (a
    // popup under another), that window is brought to the front and read again, as a player
    // would before answering it.
    StateString ReadInFront() {
        Table().Sync();
        StateString state = ReadLocated();
        if (Reader().IsGameAreaLocated() && desktop_.ForegroundWindow() != Reader().GameWindow()) {
            desktop_.SetForegroundWindow(Reader().GameWindow());
            state = ReadLocated();
        }
        return state;
    }

    // The table at the player's turn, located.
    void ReadyToShoot(const GameConfig& config = QuietConfig()) {
        OpenTable(config);
        NewReader();
        const StateString state = ReadInFront();
        ASSERT_TRUE(state.IsSet(state::kTurnFirst) && state.IsSet(state::kTurnSecond));
    }

    // The table's end screen, read (the large Play Again button seen).
    void ReadyToPlayAgain() {
        OpenTable(QuietConfig());
        NewReader();
        FinishGame(Game());
        ASSERT_TRUE(ReadInFront().IsSet(state::kPlayAgainLarge));
    }
};

// ---------------------------------------------------------------- where clicks land

TEST_F(PlayMoves, TheShotLandsOnTheEnginesCell) {
    ReadyToShoot();
    const int cells[] = {0, 9, 90, 99, 45, 54, 27, 72, 13, 86};
    for (const int cell : cells) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        const std::size_t from = LogSize();
        Reader().PlayMoves(Action::Fire(cell));
        const std::vector<LogEntry> clicks = TableClicksFrom(from);
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].target, ClickTarget::kCell);
        EXPECT_EQ(clicks[0].cell, cell);
        // A random point of the 6 x 6 square around the cell's click point.
        const practice::PixelPoint aim = practice::CellClickPoint(cell % 10, cell / 10);
        EXPECT_GE(clicks[0].x, aim.x - 3);
        EXPECT_LT(clicks[0].x, aim.x + 3);
        EXPECT_GE(clicks[0].y, aim.y - 3);
        EXPECT_LT(clicks[0].y, aim.y + 3);
        // The pointer goes back to where it was.
        const auto downs = ProgramButtonDowns();
        ASSERT_FALSE(downs.empty());
        EXPECT_EQ(downs.back().topLevel, Browser());
        EXPECT_EQ(desktop_.CursorPos(), (Point{kScreenWidth / 2, kScreenHeight / 2}));
    }
}

// A player who answers whatever the reader sees through PlayMoves: each button, and shots on
// the player's turn. Every click must land on what the action names: the table's log tells.
TEST_F(PlayMoves, EachButtonCodeLandsOnItsButton) {
    // What landed: the buttons' positions, and kShotLanded for a shot.
    constexpr int kShotLanded = 0;
    std::set<int> landed;
    // Two games with popups at every turn of a game (the second one denies the joining
    // player), then one without popups, whose end screen shows the large button.
    for (std::uint64_t seed = 1; seed <= 2; ++seed) {
        GameConfig config = QuietConfig(seed);
        config.popups = seed == 1 ? Frequency::kAlways : Frequency::kNever;
        config.dialogs = Frequency::kAlways;
        config.outOfTimeChance = 0.3;
        config.supplyPodChance = 0.5;
        OpenTable(config);
        NewReader();
        practice::PracticeGame& game = Game();
        practice::PracticeRandom random(seed);
        const int gamesToPlay = seed == 1 ? 2 : 1;
        auto done = [&] {
            return game.GamesFinished() >= gamesToPlay && game.OpenPopups().empty() &&
                   game.CurrentScreen() == practice::Screen::kPlaying;
        };
        for (int step = 0; step < 150 && !done(); ++step) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
            // The joining player is let in after the first game, not after the second.
            settings_.JoiningPlayer = game.GamesFinished() == 1;
            const StateString state = ReadInFront();
            ASSERT_TRUE(Reader().IsGameAreaLocated());
            int code = 0;
            for (int index = 101; index <= 111 && code == 0; ++index) {
                if (state.IsSet(static_cast<std::size_t>(index))) code = index;
            }
            if (code == 0 && state.IsSet(state::kExtend)) {
                code = random.Below(2) ? static_cast<int>(state::kExtend)
                                       : static_cast<int>(state::kDontExtend);
            }
            int cell = -1;
            if (code == 0 && state.IsSet(state::kTurnFirst) && state.IsSet(state::kTurnSecond)) {
                // An open cell: a pod for its weapon, else mostly one where a ship is.
                for (int c = 0; c < 100 && cell < 0; ++c) {
                    if (game.TargetCell(c).pod) cell = c;
                }
                for (int c = 0; c < 100 && cell < 0; ++c) {
                    if (game.TargetFleet().ShipAt(c / 10, c % 10) >= 0 &&
                        game.TargetCell(c).base == practice::CellBase::kWater) {
                        cell = c;
                    }
                }
                if (random.Below(5) == 0 || cell < 0) {
                    do {
                        cell = static_cast<int>(random.Below(100));
                    } while (game.TargetCell(cell).base != practice::CellBase::kWater);
                }
            }
            if (code == 0 && cell < 0) {
                desktop_.AdvanceClock(100);
                continue;
            }

            const std::size_t from = LogSize();
            Reader().PlayMoves(cell >= 0 ? Action::Fire(cell)
                                         : Action::Click(static_cast<std::size_t>(code)));
            const std::vector<LogEntry> clicks = TableClicksFrom(from);
            ASSERT_EQ(clicks.size(), 1u) << "code " << code;
            const LogEntry& click = clicks[0];
            EXPECT_EQ(click.kind, LogKind::kClick) << "code " << code << ": " << click.text;
            auto expectPopupButton = [&](const char* title, const char* button) {
                EXPECT_EQ(click.target, ClickTarget::kPopupButton) << click.text;
                EXPECT_EQ(click.popup, title);
                EXPECT_TRUE(click.text.ends_with(std::string("popup ") + title + " " + button))
                    << click.text;
            };
            switch (code) {
                case state::kPlayAgainPopup:
                    expectPopupButton("Play Again?", "Play Again");
                    break;
                case state::kJoiningYes:
                    expectPopupButton("Joining Player", "Yes");
                    break;
                case state::kJoiningNo:
                    expectPopupButton("Joining Player", "No");
                    break;
                case state::kStartGame:
                    expectPopupButton("Waiting for Player", "Start Game");
                    break;
                case kShotLanded:
                    EXPECT_EQ(click.target, ClickTarget::kCell);
                    EXPECT_EQ(click.cell, cell);
                    break;
                default:
                    EXPECT_EQ(click.target, ClickTarget::kElement);
                    EXPECT_EQ(click.element, code);
                    break;
            }
            if (HasFailure()) return;
            landed.insert(code);
            desktop_.AdvanceClock(100);
        }
    }
    // Every button but the final-round notice (which needs both fleets down to one ship).
    for (int code : {101, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, kShotLanded}) {
        EXPECT_TRUE(landed.count(code)) << "never clicked " << code;
    }
}

TEST_F(PlayMoves, ThePlayAgainBannerIsClickedWhenOnlyTheEdgeMarkIsSeen) {
    OpenTable(QuietConfig());
    NewReader();
    FinishGame(Game());
    Table().Sync();
    // A small always-on-top panel over the large button, clear of the banner right of the
    // edge mark.
    const platform::WindowRect browser = desktop_.WindowRectOf(Browser()).value();
    const screen::Rect button = InWindow(practice::ElementArea(*practice::ElementAt(111)));
    platform::sim::WindowSpec panel;
    panel.className = "Panel";
    panel.rect = {browser.left + button.left, browser.top + button.top,
                  browser.left + button.right + 1, browser.top + button.bottom + 1};
    panel.alwaysOnTop = true;
    panel.background = platform::Rgb(236, 128, 20);
    desktop_.CreateTopLevelWindow(panel);
    desktop_.SetForegroundWindow(Browser());

    const StateString state = ReadInFront();
    ASSERT_TRUE(state.IsSet(state::kPlayAgainLarge));
    const Point p = EndAnchor();
    ASSERT_EQ(Reader().Element(state::kPlayAgainLarge),
              (screen::Rect{p.x + 30, p.y - 12, p.x + 152, p.y + 15}));
    const std::size_t from = LogSize();
    Reader().PlayMoves(Action::Click(state::kPlayAgainLarge));
    const std::vector<LogEntry> clicks = TableClicksFrom(from);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].kind, LogKind::kClick);
    EXPECT_EQ(clicks[0].element, 111);
    EXPECT_TRUE(practice::EndBannerBox().Contains({clicks[0].x, clicks[0].y}));
    EXPECT_EQ(Game().CurrentScreen(), practice::Screen::kPlaying);
}

// The final-round notice answered through its code (see the state tests for how it comes).
TEST_F(PlayMoves, TheFinalRoundNoticeIsAnswered) {
    bool answered = false;
    for (std::uint64_t seed = 1; seed <= 12 && !answered; ++seed) {
        GameConfig config = QuietConfig(seed);
        config.dialogs = Frequency::kSometimes;
        config.sometimesChance = 0.5;
        OpenTable(config);
        NewReader();
        practice::PracticeGame& game = Game();
        auto answerDialogs = [&] {
            while (game.OpenDialog() != 0 && game.OpenDialog() != state::kDialogNa) {
                practice::testing::ClickElement(game, game.OpenDialog());
            }
        };
        answerDialogs();
        for (int ship = 0; ship < practice::kShipCount - 1; ++ship) {
            for (int cell : practice::testing::ShipCells(game, ship)) {
                practice::testing::ClickCell(game, cell);
                answerDialogs();
            }
        }
        for (int cell = 0; cell < 100 && game.CurrentScreen() == practice::Screen::kPlaying;
             ++cell) {
            if (game.OpenDialog() == state::kDialogNa) {
                ASSERT_TRUE(ReadInFront().IsSet(state::kDialogNa));
                const std::size_t from = LogSize();
                Reader().PlayMoves(Action::Click(state::kDialogNa));
                const std::vector<LogEntry> clicks = TableClicksFrom(from);
                ASSERT_EQ(clicks.size(), 1u);
                EXPECT_EQ(clicks[0].kind, LogKind::kClick);
                EXPECT_EQ(clicks[0].element, static_cast<int>(state::kDialogNa));
                EXPECT_EQ(game.OpenDialog(), 0);
                answered = true;
                break;
            }
            if (game.TargetFleet().ShipAt(cell / 10, cell % 10) >= 0) continue;
            practice::testing::ClickCell(game, cell);
            answerDialogs();
        }
    }
    EXPECT_TRUE(answered);
}

// ---------------------------------------------------------------- what stops it

TEST_F(PlayMoves, NothingIsClickedWithoutAutoPlayWithTheGameBehindOrUnderTheUsersHand) {
    struct Case {
        const char* what;
        bool autoPlay;
        bool gameBehind;
        bool buttonHeld;
        bool noFlags = false;  // no controller has handed the reader its flags
    };
    const Case cases[] = {
        {"auto-play off", false, false, false},
        {"game behind another window", true, true, false},
        {"user holds the button", true, false, true},
        {"no controller's flags", true, false, false, true},
        {"nothing in the way", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadyToShoot();
        desktop_.ClearInputLog();
        const int cell = practice::testing::OpenWater(Game());
        controllerFlags_.autoPlay = c.autoPlay;
        Reader().FollowControllerFlags(c.noFlags ? nullptr : &controllerFlags_);
        if (c.gameBehind) {
            const WindowHandle other = PlainWindow("Chat", "ChatWindow", {1200, 900, 1400, 1000});
            desktop_.SetForegroundWindow(other);
        }
        if (c.buttonHeld) HoldButton();
        const std::size_t from = LogSize();
        Reader().PlayMoves(Action::Fire(cell));
        const bool clicked = !(c.autoPlay == false || c.gameBehind || c.buttonHeld || c.noFlags);
        EXPECT_EQ(ProgramButtonDowns().size(), clicked ? 1u : 0u);
        EXPECT_EQ(TableClicksFrom(from).size(), clicked ? 1u : 0u);
        if (c.buttonHeld) ReleaseButton();
        controllerFlags_.autoPlay = true;
        Reader().FollowControllerFlags(&controllerFlags_);
    }
}

TEST_F(PlayMoves, PlayAgainNeedsThePermissionOrAPlayOnceRequest) {
    struct Case {
        bool playAgain;  // the controller allows a new game
        bool playHintOnce;
        bool clicked;
    };
    const Case cases[] = {
        {true, false, true}, {false, false, false}, {false, true, true}, {true, true, true}};
    for (const bool popup : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(popup ? "popup" : "large button") + ", play again " +
                         (c.playAgain ? "on" : "off") + ", play once " +
                         (c.playHintOnce ? "on" : "off"));
            std::size_t code = state::kPlayAgainLarge;
            if (popup) {
                GameConfig config = QuietConfig();
                config.popups = Frequency::kAlways;
                OpenTable(config);
                NewReader();
                Game().ClickPopup(PopupKind::kWaitingForPlayer,
                                  PopupButtonCentre(PopupKind::kWaitingForPlayer, 0));
                FinishGame(Game());
                Game().ClosePopup(PopupKind::kJoiningPlayer);
                ASSERT_TRUE(ReadInFront().IsSet(state::kPlayAgainPopup));
                code = state::kPlayAgainPopup;
            } else {
                ReadyToPlayAgain();
            }
            controllerFlags_.playAgain = c.playAgain;
            controllerFlags_.playHintOnce = c.playHintOnce;
            desktop_.ClearInputLog();
            const std::size_t from = LogSize();
            Reader().PlayMoves(Action::Click(code));
            const std::vector<LogEntry> clicks = TableClicksFrom(from);
            if (c.clicked) {
                ASSERT_GE(clicks.size(), 1u);
                EXPECT_EQ(clicks[0].kind, LogKind::kClick);
                EXPECT_EQ(Game().CurrentScreen(), practice::Screen::kPlaying);
            } else {
                EXPECT_TRUE(clicks.empty());
                EXPECT_TRUE(ProgramButtonDowns().empty());
                EXPECT_EQ(Game().GamesFinished(), 1);
                EXPECT_EQ(Game().CurrentScreen(), practice::Screen::kEnd);
            }
            settings_ = SettingsRecord{};
            controllerFlags_.playHintOnce = false;
        }
    }
}

// The shot is clicked only when the whole 6 x 6 square around its point lies in the window
// (the column and row just past the platform's rectangle count as inside): in a window cut
// narrower than its page, the last column's square may reach past the window's edge.
TEST_F(PlayMoves, AShotTooCloseToTheWindowsEdgeIsNotClicked) {
    practice::PictureBook pictures{practice::ResourcePictureSource()};
    const practice::PracticeGame game(QuietConfig());
    const platform::RgbImage page = practice::RenderPage(game, pictures);
    constexpr Point kPageAt{8, 88};
    const practice::PixelPoint last = practice::CellClickPoint(9, 0);
    struct Case {
        std::int32_t pastThePoint;  // the window's right edge, from the last column's point
        bool clicked;
    };
    for (const Case& c : {Case{3, true}, Case{2, false}}) {
        SCOPED_TRACE("edge " + std::to_string(c.pastThePoint) + " past the point");
        platform::RgbImage picture(kPageAt.x + last.x + c.pastThePoint, 700,
                                   platform::Rgb(200, 200, 200));
        Paste(picture, page, kPageAt.x, kPageAt.y);
        const WindowHandle window = PictureWindow(picture, {30, 30});
        desktop_.SetForegroundWindow(window);
        NewReader();
        ReadLocated();
        ASSERT_TRUE(Reader().IsGameAreaLocated());
        ASSERT_EQ(Reader().CellClickPoint(9), (Point{kPageAt.x + last.x, kPageAt.y + last.y}));
        desktop_.ClearInputLog();
        EXPECT_EQ(Reader().PlayMoves(Action::Fire(9)), ClickRefusal::kNone);
        EXPECT_EQ(ProgramButtonDowns().size(), c.clicked ? 1u : 0u);
        desktop_.DestroyWindow(window);
    }
}

TEST_F(PlayMoves, ActionsOfNoElementOrCellAreNotClicked) {
    ReadyToShoot();
    const Action actions[] = {
        Action::Click(0),   Action::Click(50),     Action::Click(100),     Action::Click(114),
        Action::Click(130), Action::Click(999),    Action::Click(1 << 30), Action::Fire(-1),
        Action::Fire(100),  Action::Fire(1 << 30), Action::None(),
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(::testing::Message()
                     << "element " << action.element << ", cell " << action.cell);
        desktop_.ClearInputLog();
        EXPECT_EQ(Reader().PlayMoves(action), ClickRefusal::kNone);
        EXPECT_TRUE(ProgramButtonDowns().empty());
    }
}

TEST_F(PlayMoves, NothingIsClickedBeforeTheGameAreaIsLocated) {
    OpenTable(QuietConfig());
    NewReader();
    Reader().PlayMoves(Action::Fire(practice::testing::OpenWater(Game())));
    Reader().PlayMoves(Action::Click(state::kPlayAgainLarge));
    EXPECT_TRUE(ProgramButtonDowns().empty());
}

// What changes between the reading and the press: the press goes down where the page point
// it was aimed at still is, or not at all (the next pass reads the page anew).
TEST_F(PlayMoves, NothingGoesDownWhereThePageNoLongerIs) {
    enum class Change {
        kWindowMoved,
        kWindowResized,
        kPageZoomed,
        kPageShiftedInItsWindow,
        kPointerMovedAfterTheAim,
        kLatePointerUpdateBeforeThePress,
    };
    struct Case {
        const char* what;
        Change change;
        ClickRefusal refusal;  // kNone: the shot lands on its cell all the same
    };
    const Case cases[] = {
        {"the browser moved", Change::kWindowMoved, ClickRefusal::kPageMoved},
        {"the browser resized", Change::kWindowResized, ClickRefusal::kPageMoved},
        {"the page zoomed", Change::kPageZoomed, ClickRefusal::kPageMoved},
        {"the page pushed down in its window", Change::kPageShiftedInItsWindow,
         ClickRefusal::kPageMoved},
        {"the user's hand moved the pointer after the aim", Change::kPointerMovedAfterTheAim,
         ClickRefusal::kPointerMoved},
        {"a late pointer update before the press", Change::kLatePointerUpdateBeforeThePress,
         ClickRefusal::kNone},
    };
    constexpr Point kElsewhere{1200, 150};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadyToShoot();
        const int cell = practice::testing::OpenWater(Game());
        AimInterposer hand(desktop_);
        const platform::ScopedSystem over(hand);
        const platform::WindowRect browser = desktop_.WindowRectOf(Browser()).value();
        switch (c.change) {
            case Change::kWindowMoved:
                desktop_.SetWindowRect(Browser(), {browser.left + 30, browser.top + 20,
                                                   browser.right + 30, browser.bottom + 20});
                break;
            case Change::kWindowResized:
                desktop_.SetWindowRect(Browser(), {browser.left, browser.top, browser.right + 90,
                                                   browser.bottom + 60});
                break;
            case Change::kPageZoomed:
                desktop_.SetForegroundWindow(Browser());
                desktop_.UserKey(platform::vk::kControl, true);
                desktop_.UserKey(0xBB, true);  // the plus key
                desktop_.UserKey(0xBB, false);
                desktop_.UserKey(platform::vk::kControl, false);
                ASSERT_NE(Table().ZoomPercent(), 100);
                break;
            case Change::kPageShiftedInItsWindow: {
                // An info bar opened above the page: the content child starts lower.
                const platform::WindowRect content =
                    desktop_.WindowRectOf(Table().ContentWindow()).value();
                const std::int32_t left = content.left - browser.left;
                const std::int32_t top = content.top - browser.top + 40;
                desktop_.SetWindowRect(Table().ContentWindow(),
                                       {left, top, left + content.Width(), top + content.Height()});
                break;
            }
            case Change::kPointerMovedAfterTheAim:
                hand.AfterAim([this, kElsewhere] { desktop_.UserMovePointer(kElsewhere); });
                break;
            case Change::kLatePointerUpdateBeforeThePress:
                hand.AfterReadBack([this, kElsewhere] { desktop_.UserMovePointer(kElsewhere); });
                break;
        }
        desktop_.ClearInputLog();
        const std::size_t from = LogSize();
        EXPECT_EQ(Reader().PlayMoves(Action::Fire(cell)), c.refusal);
        const std::vector<LogEntry> clicks = TableClicksFrom(from);
        if (c.refusal == ClickRefusal::kNone) {
            ASSERT_EQ(clicks.size(), 1u);
            EXPECT_EQ(clicks[0].target, ClickTarget::kCell);
            EXPECT_EQ(clicks[0].cell, cell);
        } else {
            EXPECT_TRUE(ProgramButtonDowns().empty());
            EXPECT_TRUE(clicks.empty());
        }
    }
}

}  // namespace
}  // namespace game::testing
