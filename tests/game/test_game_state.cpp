// The reading pass on the simulated desktop with the practice table: the StateString of every
// screen the table shows (playing, weapons, dialogs, the out-of-time question, the end screen,
// the popups alone and together) against the game's own truth, the large Play Again button's
// fallback to the edge mark, the pictures kept for the display, and the blank answer when the
// game area is lost.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/state_positions.h"
#include "game/location_state.h"
#include "practice/page_layout.h"
#include "practice/random.h"
#include "screen/capture.h"
#include "tests/game/game_fixture.h"
#include "tests/screen/recording_system.h"

namespace game::testing {
namespace {

using platform::Rgb;
using platform::RgbImage;
using practice::Frequency;
using practice::GameConfig;
using practice::PopupKind;
using practice::testing::ClickCell;
using practice::testing::ClickElement;
using practice::testing::QuietConfig;

// A configuration in which every kind of event comes often.
GameConfig BusyConfig(std::uint64_t seed) {
    GameConfig config = QuietConfig(seed);
    config.popups = seed % 3 == 0 ? Frequency::kSometimes : Frequency::kAlways;
    config.dialogs = seed % 2 ? Frequency::kAlways : Frequency::kSometimes;
    config.sometimesChance = 0.5;
    config.outOfTimeChance = 0.2;
    config.supplyPodChance = 0.6;
    config.jamChance = 0.4;
    config.turnSettleMs = 100;
    config.opponentDelayMs = seed % 2 ? 100 : 0;
    return config;
}

class GameState : public GameFixture {
protected:
    // Reads the table as it stands (the area located) and compares with the game's truth.
    StateString ExpectReadAsShown(const std::string& where) {
        SCOPED_TRACE(where);
        Table().Sync();
        int passes = 0;
        const StateString read = ReadLocated(&passes);
        EXPECT_TRUE(Reader().IsGameAreaLocated()) << "not located in " << passes << " passes";
        const StateString expected = ExpectedState();
        EXPECT_EQ(read, expected) << StateDifferences(read, expected);
        for (std::size_t i = 0; i < StateString::kLength; ++i) {
            if (read.IsSet(i)) seen_.insert(i);
        }
        ExpectAreasReadAsWholeWindow();
        return read;
    }

    // Once the anchor is known a pass copies only what it reads from the screen; a pass that
    // copies the whole window must read the same state, board and end-screen numbers.
    void ExpectAreasReadAsWholeWindow() {
        struct Reading {
            StateString state;
            std::vector<Cell> board;
            int tokens = -1;
            int score = -1;
            std::int64_t copiedPixels = 0;
        };
        const auto read = [&](bool whole) {
            Reader().UseWholeWindowSnapshots(whole);
            Reading reading;
            reading.state = Reader().Read().flags;
            reading.board = Reader().LastBoard();
            if (reading.state.IsSet(state::kPlayAgainLarge) && !Reader().PassReadPopup()) {
                reading.tokens = Reader().ReadGameTokens();
                reading.score = Reader().ReadGameScore();
            }
            const screen::Snapshot& snapshot = Reader().WindowSnapshot();
            const screen::BitmapSize size = screen::GetBitmapSize(snapshot);
            reading.copiedPixels =
                snapshot.InAreas() ? snapshot.AreaPixels() : std::int64_t{size.width} * size.height;
            return reading;
        };
        const Reading whole = read(true);
        const Reading areas = read(false);
        EXPECT_EQ(areas.state, whole.state) << StateDifferences(areas.state, whole.state);
        EXPECT_EQ(areas.board, whole.board);
        EXPECT_EQ(areas.tokens, whole.tokens);
        EXPECT_EQ(areas.score, whole.score);
        if (!Reader().PassReadPopup()) {
            EXPECT_TRUE(Reader().WindowSnapshot().InAreas());
            EXPECT_LT(areas.copiedPixels * 2, whole.copiedPixels);
        }
    }

    // One move of a player who answers what is shown, at random: a popup, a dialog, the
    // question, the end screen, or a shot (at a pod for its weapon, or mostly where a ship is,
    // so that games end); sometimes nothing.
    void Act(practice::PracticeRandom& random) {
        practice::PracticeGame& game = Game();
        const std::vector<PopupKind> popups = game.OpenPopups();
        if (!popups.empty() && random.Below(3) != 0) {
            const PopupKind kind = popups[random.Below(static_cast<std::uint32_t>(popups.size()))];
            if (random.Below(3) == 0) {
                game.ClosePopup(kind);
            } else {
                const std::size_t buttons = kind == PopupKind::kJoiningPlayer ? 2 : 1;
                game.ClickPopup(kind, PopupButtonCentre(kind, random.Below(buttons)));
            }
            return;
        }
        if (random.Below(8) == 0) return;
        if (game.OpenDialog() != 0) {
            ClickElement(game, game.OpenDialog());
        } else if (game.OutOfTimeAsked()) {
            ClickElement(game, random.Below(2) ? 113 : 112);
        } else if (game.CurrentScreen() == practice::Screen::kEnd) {
            ClickElement(game, 111);
        } else {
            int cell = static_cast<int>(random.Below(100));
            int pod = -1;
            for (int c = 0; c < 100; ++c) pod = game.TargetCell(c).pod ? c : pod;
            if (pod >= 0 && game.HeldWeapon() == practice::Weapon::kNone && random.Below(2)) {
                cell = pod;
            } else if (random.Below(5) != 0) {
                for (int c = 0; c < 100; ++c) {
                    if (game.TargetFleet().ShipAt(c / 10, c % 10) >= 0 &&
                        game.TargetCell(c).base == practice::CellBase::kWater) {
                        cell = c;
                        break;
                    }
                }
            }
            // The pointer over the grid shows weapon previews, over a button its lit shade.
            game.SetPointer(practice::CellClickPoint(static_cast<int>(random.Below(10)),
                                                     static_cast<int>(random.Below(10))));
            if (random.Below(6) != 0) ClickCell(game, cell);
        }
    }

    // A popup's rectangle (window coordinates of the popup) as the reader's rectangles are.
    static screen::Rect InPopup(const PixelRect& r) { return {r.left, r.top, r.right, r.bottom}; }

    std::set<std::size_t> seen_;  // every position some read answered with 'X'
};

// ---------------------------------------------------------------- every screen

TEST_F(GameState, ManyPositionsOfEveryScreenReadAsTheTableShows) {
    int positions = 0;
    bool twoPopups = false;
    bool waitingPassedOver = false;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        OpenTable(BusyConfig(seed));
        NewReader();
        practice::PracticeGame& game = Game();
        practice::PracticeRandom random(seed * 97);
        std::string lastRead;
        for (int step = 0; step < 120; ++step) {
            // Read whenever a popup, a dialog, the question or the end screen comes or goes,
            // and now and then besides (turns, weapons, jams).
            const std::vector<PopupKind> popups = game.OpenPopups();
            std::string screen = game.CurrentScreen() == practice::Screen::kEnd ? "end" : "";
            // Appended piece by piece: gcc 12 at -O3 takes "text" + std::string for an overflow.
            for (const PopupKind kind : popups) {
                screen += 'p';
                screen += std::to_string(static_cast<int>(kind));
            }
            screen += 'd';
            screen += std::to_string(game.OpenDialog());
            if (game.OutOfTimeAsked()) screen += 'q';
            if (screen != lastRead || step % 15 == 0) {
                // The user may change the popup options at any time.
                settings_.JoiningPlayer = random.Below(2) == 0;
                settings_.MissingPlayer = random.Below(3) != 0;
                twoPopups = twoPopups || popups.size() >= 2;
                waitingPassedOver =
                    waitingPassedOver ||
                    (popups == std::vector<PopupKind>{PopupKind::kWaitingForPlayer} &&
                     !settings_.MissingPlayer);
                ExpectReadAsShown("seed " + std::to_string(seed) + " step " + std::to_string(step));
                ++positions;
                lastRead = screen;
                if (HasFailure()) return;
            }
            Act(random);
            desktop_.AdvanceClock(60);
        }
    }
    EXPECT_GE(positions, 200);
    EXPECT_TRUE(twoPopups);
    EXPECT_TRUE(waitingPassedOver);
    // Every element and popup button was on show somewhere (the final-round notice, which
    // needs both fleets down to one ship, has a test of its own).
    for (std::size_t index = 101; index <= 128; ++index) {
        if (index == 114 || index == state::kDialogNa) continue;
        EXPECT_TRUE(seen_.count(index)) << "never read " << index;
    }
}

// The final-round notice comes when both fleets are down to one ship and no other dialog is
// due: sink five of the target's ships, then shoot water until the opponent has sunk five of
// ours. Not every seed gets there (the sink notice may come first); some do.
TEST_F(GameState, TheFinalRoundNoticeReads) {
    int noticesRead = 0;
    for (std::uint64_t seed = 1; seed <= 12 && noticesRead < 2; ++seed) {
        GameConfig config = QuietConfig(seed);
        config.dialogs = Frequency::kSometimes;
        config.sometimesChance = 0.5;
        OpenTable(config);
        NewReader();
        practice::PracticeGame& game = Game();
        auto answerDialogs = [&] {
            while (game.OpenDialog() != 0 && game.OpenDialog() != state::kDialogNa) {
                ClickElement(game, game.OpenDialog());
            }
        };
        answerDialogs();
        for (int ship = 0; ship < practice::kShipCount - 1; ++ship) {
            for (int cell : practice::testing::ShipCells(game, ship)) {
                ClickCell(game, cell);
                answerDialogs();
            }
        }
        for (int cell = 0; cell < 100 && game.CurrentScreen() == practice::Screen::kPlaying;
             ++cell) {
            if (game.OpenDialog() == state::kDialogNa) {
                ExpectReadAsShown("seed " + std::to_string(seed));
                EXPECT_TRUE(seen_.count(state::kDialogNa));
                ++noticesRead;
                break;
            }
            if (game.TargetFleet().ShipAt(cell / 10, cell % 10) >= 0) continue;
            ClickCell(game, cell);
            answerDialogs();
        }
    }
    EXPECT_GE(noticesRead, 1);
}

TEST_F(GameState, PopupsAreReadInTheirOrderAndClickedWhereTheirButtonsAre) {
    struct Case {
        bool joiningAllowed;
        bool robotPlayed;
    };
    const Case cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("joining ") + (c.joiningAllowed ? "allowed" : "denied") +
                     ", robot " + (c.robotPlayed ? "played" : "not played"));
        settings_.JoiningPlayer = c.joiningAllowed;
        settings_.MissingPlayer = c.robotPlayed;
        GameConfig config = QuietConfig();
        config.popups = Frequency::kAlways;
        OpenTable(config);
        NewReader();
        practice::PracticeGame& game = Game();
        game.ClickPopup(PopupKind::kWaitingForPlayer,
                        PopupButtonCentre(PopupKind::kWaitingForPlayer, 0));
        FinishGame(game);
        ASSERT_EQ(game.OpenPopups(),
                  (std::vector<PopupKind>{PopupKind::kPlayAgain, PopupKind::kJoiningPlayer}));

        // Two popups: only Play Again?, the first, is examined, though the button of Joining
        // Player shows too; the pass stays in the popup's window, with its corner as anchor,
        // and Play Again's entry becomes the click box around the button's picture, which is
        // where the table takes clicks.
        Table().Sync();
        const WindowHandle playAgain = Table().PopupWindow(PopupKind::kPlayAgain);
        const WindowHandle joining = Table().PopupWindow(PopupKind::kJoiningPlayer);
        StateString read = ExpectReadAsShown("two popups");
        EXPECT_TRUE(read.IsSet(state::kPlayAgainPopup));
        EXPECT_FALSE(read.IsSet(state::kJoiningYes) || read.IsSet(state::kJoiningNo));
        EXPECT_EQ(Reader().GameWindow(), playAgain);
        EXPECT_EQ(Reader().OriginX(), 1);
        EXPECT_EQ(Reader().OriginY(), 1);
        EXPECT_EQ(Reader().Element(state::kPlayAgainPopup),
                  InPopup(practice::PopupButtons(PopupKind::kPlayAgain)[0]->clickBox));

        // The end screen behind the popup gives the game's numbers, and the pass still answers
        // for the popup: its window, its corner as anchor and every one of its rectangles.
        std::vector<screen::Rect> popupElements;
        for (std::size_t i = 0; i < StateString::kLength; ++i) {
            popupElements.push_back(Reader().Element(i));
        }
        int tokens = -1;
        int score = -1;
        EXPECT_TRUE(Reader().ReadNumbersBehindPopup(tokens, score));
        EXPECT_EQ(tokens, game.LastTokens());
        EXPECT_EQ(score, game.LastScore());
        EXPECT_EQ(Reader().GameWindow(), playAgain);
        EXPECT_EQ(Reader().OriginX(), 1);
        EXPECT_EQ(Reader().OriginY(), 1);
        for (std::size_t i = 0; i < StateString::kLength; ++i) {
            EXPECT_EQ(Reader().Element(i), popupElements[i]) << "element " << i;
        }

        // Joining Player moved over Play Again?: Play Again?'s button is hidden, so its window
        // gives no evidence of being that popup; Joining Player, whose button shows, is read.
        desktop_.SetWindowRect(joining, desktop_.WindowRectOf(playAgain).value());
        desktop_.BringToTop(joining);
        Table().Sync();
        read = ReadLocated();
        EXPECT_FALSE(read.IsSet(state::kPlayAgainPopup));
        EXPECT_EQ(read.IsSet(state::kJoiningYes), c.joiningAllowed);
        EXPECT_EQ(read.IsSet(state::kJoiningNo), !c.joiningAllowed);
        EXPECT_EQ(Reader().GameWindow(), joining);
        desktop_.BringToTop(playAgain);

        // Play Again? closed: Joining Player alone, Yes when joining is allowed, else No.
        game.ClosePopup(PopupKind::kPlayAgain);
        ASSERT_EQ(game.OpenPopups(), std::vector<PopupKind>{PopupKind::kJoiningPlayer});
        read = ExpectReadAsShown("joining");
        EXPECT_EQ(read.IsSet(state::kJoiningYes), c.joiningAllowed);
        EXPECT_EQ(read.IsSet(state::kJoiningNo), !c.joiningAllowed);
        EXPECT_EQ(Reader().GameWindow(), joining);
        const std::size_t joiningIndex = c.joiningAllowed ? state::kJoiningYes : state::kJoiningNo;
        const std::size_t joiningButton = c.joiningAllowed ? 0 : 1;
        EXPECT_EQ(
            Reader().Element(joiningIndex),
            InPopup(practice::PopupButtons(PopupKind::kJoiningPlayer)[joiningButton]->clickBox));

        // A new game while Joining Player is still open: it comes before Waiting for Player.
        ClickElement(game, 111);
        ASSERT_EQ(game.OpenPopups(), (std::vector<PopupKind>{PopupKind::kJoiningPlayer,
                                                             PopupKind::kWaitingForPlayer}));
        read = ExpectReadAsShown("joining and waiting");
        EXPECT_TRUE(read.IsSet(joiningIndex));
        EXPECT_FALSE(read.IsSet(state::kStartGame));
        EXPECT_EQ(Reader().GameWindow(), joining);

        // Waiting for Player alone: read when the robot is played, else passed over.
        game.ClosePopup(PopupKind::kJoiningPlayer);
        read = ExpectReadAsShown("waiting");
        EXPECT_EQ(read.IsSet(state::kStartGame), c.robotPlayed);
        if (c.robotPlayed) {
            EXPECT_EQ(Reader().GameWindow(), Table().PopupWindow(PopupKind::kWaitingForPlayer));
            EXPECT_EQ(Reader().Element(state::kStartGame),
                      InPopup(practice::PopupButtons(PopupKind::kWaitingForPlayer)[0]->clickBox));
        } else {
            EXPECT_EQ(Reader().GameWindow(), Browser());
            EXPECT_EQ(Reader().OriginX(), PlayingAnchor().x);
            // A fleet bar clear of the popup.
            EXPECT_TRUE(read.IsSet(state::kShip4First));
        }
        // The popup's buttons are cleared again by the next pass that sees no popup.
        game.ClickPopup(PopupKind::kWaitingForPlayer,
                        PopupButtonCentre(PopupKind::kWaitingForPlayer, 0));
        read = ExpectReadAsShown("no popup");
        for (std::size_t index = 107; index <= 110; ++index) EXPECT_FALSE(read.IsSet(index));
    }
}

// ---------------------------------------------------------------- Play Again's fallback

class PlayAgainFallback : public GameFixture {
protected:
    // The end screen of a finished quiet game, drawn with the given edge-mark cut, with the
    // large Play Again button painted over.
    RgbImage EndPageWithoutButton(int endMark) {
        GameConfig config = QuietConfig();
        config.endMark = endMark;
        practice::PracticeGame game(config);
        FinishGame(game);
        RgbImage page = practice::RenderPage(game, pictures_);
        FillArea(page, practice::ElementArea(*practice::ElementAt(111)), Rgb(236, 128, 20));
        return page;
    }

    WindowHandle ShowPage(const RgbImage& page) {
        return PageWindow("Chrome_WidgetWin_1", page, {30, 30}, kFrame, practice::kContentWidth,
                          practice::kContentHeight);
    }
    Point InPage(PixelPoint p) const { return {p.x + kFrame.left, p.y + kFrame.top}; }

    static constexpr FrameInset kFrame{8, 88, 8, 8};
    practice::PictureBook pictures_{practice::ResourcePictureSource()};
};

TEST_F(PlayAgainFallback, AnAcceptedEdgeMarkStandsForTheButton) {
    for (const int endMark : {998, 997, 996}) {
        SCOPED_TRACE(endMark);
        NewReader();
        const WindowHandle window = ShowPage(EndPageWithoutButton(endMark));
        const StateString read = ReadLocated();
        ASSERT_TRUE(Reader().IsGameAreaLocated());
        const Point p = InPage(practice::kEndAnchor);
        ASSERT_EQ((Point{Reader().OriginX(), Reader().OriginY()}), p);
        StateString expected;
        expected.Set(state::kPlayAgainLarge, true);
        EXPECT_EQ(read, expected) << StateDifferences(read, expected);
        // The box right of the mark, where the banner starts a new game too.
        EXPECT_EQ(Reader().Element(state::kPlayAgainLarge),
                  (screen::Rect{p.x + 30, p.y - 12, p.x + 152, p.y + 15}));
        desktop_.DestroyWindow(window);
    }
}

// An edge mark whose surroundings are gone cannot be the anchor; with the corner mark 157 left
// of it as the anchor, the pass finds the edge mark in the fallback's box and rejects it.
TEST_F(PlayAgainFallback, ARejectedEdgeMarkIsNoButton) {
    const PixelPoint p = practice::kEndAnchor;
    const PixelPoint a{p.x - 40, p.y};
    const PixelRect band{p.x + 35, p.y - 8, p.x + 140, p.y + 10};
    const PixelRect orangeBoxes[] = {{p.x + 20, p.y + 12, p.x + 30, p.y + 28},
                                     {p.x + 20, p.y - 23, p.x + 30, p.y - 7}};
    const RgbImage mark = ResourcePicture(157);
    ASSERT_FALSE(mark.Empty());
    for (const bool removeBand : {true, false}) {
        SCOPED_TRACE(removeBand ? "no dark band" : "no orange");
        RgbImage page = EndPageWithoutButton(998);
        if (removeBand) {
            FillArea(page, band, Rgb(60, 60, 90));
        } else {
            for (const PixelRect& box : orangeBoxes) FillArea(page, box, Rgb(60, 60, 90));
        }
        Paste(page, mark, a.x - mark.Width() / 2, a.y - mark.Height() / 2);
        NewReader();
        const WindowHandle window = ShowPage(page);
        const StateString read = ReadLocated();
        ASSERT_TRUE(Reader().IsGameAreaLocated());
        const Point anchor = InPage(a);
        ASSERT_EQ((Point{Reader().OriginX(), Reader().OriginY()}), anchor);
        EXPECT_EQ(read, GameScreen::BlankState())
            << StateDifferences(read, GameScreen::BlankState());
        // The entry is left at the box that was searched.
        EXPECT_EQ(Reader().Element(state::kPlayAgainLarge),
                  (screen::Rect{anchor.x - 82, anchor.y - 66, anchor.x + 216, anchor.y + 86}));
        desktop_.DestroyWindow(window);
    }
}

// The popup walk reads the title of a browser's window only, and asks a window's class once
// for as long as the window stays; a popup that opens is still read by the next pass.
TEST_F(GameState, EveryPassLooksForPopupsButAsksOnlyWhatMayHaveChanged) {
    GameConfig config = QuietConfig();
    config.popups = Frequency::kAlways;
    OpenTable(config);
    std::vector<WindowHandle> others;
    for (int i = 0; i < 12; ++i) {
        // Some titled like the game's popups, none of them a browser's.
        const std::string title =
            i % 3 == 0 ? "Play Again? - notes" : "Window " + std::to_string(i);
        others.push_back(PlainWindow(title, "Notepad", {1200, 40 * i, 1500, 40 * i + 30}));
    }
    ReadLocated();
    // The next pass confirms the window (a walk over every window's title and class).
    Reader().Read().flags;
    ASSERT_TRUE(Reader().IsGameAreaLocated());

    RecordingSystem recording(desktop_);
    const platform::ScopedSystem installed(recording);
    for (int pass = 0; pass < 4; ++pass) {
        EXPECT_EQ(Reader().Read().flags, ExpectedState()) << "pass " << pass;
    }
    for (const WindowHandle other : others) {
        EXPECT_EQ(recording.titlesAsked[other], 0);
        EXPECT_EQ(recording.classesAsked[other], 0);
    }
    EXPECT_EQ(recording.classesAsked[Browser()], 0);

    // A window that comes is asked its class once; the game's popup is read at once.
    const WindowHandle late = PlainWindow("Joining Player", "Notepad", {1200, 600, 1500, 700});
    FinishGame(Game());
    Table().Sync();
    ASSERT_FALSE(Game().OpenPopups().empty());
    const StateString read = Reader().Read().flags;
    EXPECT_TRUE(Reader().PassReadPopup());
    EXPECT_EQ(read, ExpectedState()) << StateDifferences(read, ExpectedState());
    for (int pass = 0; pass < 3; ++pass) Reader().Read().flags;
    EXPECT_EQ(recording.classesAsked[late], 1);
    EXPECT_EQ(recording.titlesAsked[late], 0);
    for (const PopupKind kind : Game().OpenPopups()) {
        // Once at most: a popup open before the recording began was asked then.
        EXPECT_LE(recording.classesAsked[Table().PopupWindow(kind)], 1);
        EXPECT_GE(recording.titlesAsked[Table().PopupWindow(kind)], 4);
    }
}

// ---------------------------------------------------------------- pictures for the display

TEST_F(GameState, ElementSnapshotsKeepTheirFirstPicture) {
    GameConfig config = QuietConfig();
    config.dialogs = Frequency::kAlways;
    OpenTable(config);
    practice::PracticeGame& game = Game();
    ASSERT_EQ(game.OpenDialog(), static_cast<int>(state::kDialogAl));
    for (std::size_t i = 0; i < StateString::kLength; ++i) {
        EXPECT_FALSE(Reader().ElementSnapshot(i)) << i;
    }

    const StateString first = ExpectReadAsShown("game mode dialog");
    ASSERT_TRUE(first.IsSet(state::kDialogAl));
    const screen::Rect area = Reader().Element(state::kDialogAl);
    EXPECT_EQ(area, InWindow(practice::ElementArea(*practice::ElementAt(105))));
    const platform::Bitmap& kept = Reader().ElementSnapshot(state::kDialogAl);
    ASSERT_TRUE(kept);
    const std::uintptr_t handle = kept.Handle();
    const RgbImage keptPixels = desktop_.BitmapPixels(kept).value();
    const RgbImage page = desktop_.WindowPixels(Table().ContentWindow());
    const PixelRect content = practice::ElementArea(*practice::ElementAt(105));
    EXPECT_EQ(keptPixels, screen::testing::Crop(page, content.left, content.top, content.Width(),
                                                content.Height()));
    for (std::size_t i = 0; i < StateString::kLength; ++i) {
        EXPECT_EQ(static_cast<bool>(Reader().ElementSnapshot(i)), first.IsSet(i)) << i;
    }

    // The pointer over the button lights it: seen again, the first picture stays.
    game.SetPointer(
        PixelPoint{(content.left + content.right) / 2, (content.top + content.bottom) / 2});
    ASSERT_EQ(game.PictureOf(105), 227);
    ASSERT_TRUE(ExpectReadAsShown("lit button").IsSet(state::kDialogAl));
    EXPECT_EQ(Reader().ElementSnapshot(state::kDialogAl).Handle(), handle);
    EXPECT_EQ(desktop_.BitmapPixels(Reader().ElementSnapshot(state::kDialogAl)).value(),
              keptPixels);
    platform::Bitmap now;
    ASSERT_TRUE(screen::SnapshotWindow(captures_, Browser()));
    ASSERT_TRUE(screen::CaptureRect(captures_, Browser(), area, now));
    EXPECT_NE(desktop_.BitmapPixels(now).value(), keptPixels);

    // Elements seen later get their slots then; the kept ones stay.
    ClickElement(game, 105);
    const StateString next = ExpectReadAsShown("deploy dialog");
    ASSERT_TRUE(next.IsSet(state::kDialogAutoDeploy));
    EXPECT_TRUE(Reader().ElementSnapshot(state::kDialogAutoDeploy));
    EXPECT_EQ(Reader().ElementSnapshot(state::kDialogAl).Handle(), handle);
}

TEST_F(GameState, TheBoardPictureIsTakenOnThePlayersTurnOnly) {
    GameConfig config = QuietConfig();
    config.turnSettleMs = 200;
    config.opponentDelayMs = 300;
    OpenTable(config);
    practice::PracticeGame& game = Game();
    const PixelRect grid{practice::kPlayingAnchor.x + 207, practice::kPlayingAnchor.y + 135,
                         practice::kPlayingAnchor.x + 467, practice::kPlayingAnchor.y + 395};
    auto gridNow = [&] {
        return screen::testing::Crop(desktop_.WindowPixels(Table().ContentWindow()), grid.left,
                                     grid.top, grid.Width(), grid.Height());
    };

    // The turn has begun, the grid is not ready yet.
    StateString read = ExpectReadAsShown("turn begins");
    ASSERT_TRUE(read.IsSet(state::kTurnFirst));
    ASSERT_FALSE(read.IsSet(state::kTurnSecond));
    EXPECT_FALSE(Reader().BoardSnapshot());

    desktop_.AdvanceClock(250);
    read = ExpectReadAsShown("turn settled");
    ASSERT_TRUE(read.IsSet(state::kGridReady) && read.IsSet(state::kTurnFirst) &&
                read.IsSet(state::kTurnSecond));
    ASSERT_TRUE(Reader().BoardSnapshot());
    const Point o{Reader().OriginX(), Reader().OriginY()};
    EXPECT_EQ(Reader().BoardSnapshotRect(),
              (screen::Rect{o.x + 207, o.y + 135, o.x + 467, o.y + 395}));
    const std::uintptr_t handle = Reader().BoardSnapshot().Handle();
    const RgbImage before = gridNow();
    EXPECT_EQ(desktop_.BitmapPixels(Reader().BoardSnapshot()).value(), before);

    // The opponent's turn: the shot shows on the grid, the picture is not retaken.
    ClickCell(game, practice::testing::OpenWater(game));
    read = ExpectReadAsShown("opponent's turn");
    ASSERT_FALSE(read.IsSet(state::kTurnFirst));
    EXPECT_NE(gridNow(), before);
    EXPECT_EQ(Reader().BoardSnapshot().Handle(), handle);
    EXPECT_EQ(desktop_.BitmapPixels(Reader().BoardSnapshot()).value(), before);

    // The next turn, once settled, brings the new picture.
    desktop_.AdvanceClock(350);
    read = ExpectReadAsShown("next turn");
    ASSERT_TRUE(read.IsSet(state::kTurnFirst));
    EXPECT_EQ(Reader().BoardSnapshot().Handle(), handle);
    desktop_.AdvanceClock(250);
    read = ExpectReadAsShown("next turn settled");
    ASSERT_TRUE(read.IsSet(state::kTurnSecond));
    EXPECT_EQ(desktop_.BitmapPixels(Reader().BoardSnapshot()).value(), gridNow());
    EXPECT_NE(desktop_.BitmapPixels(Reader().BoardSnapshot()).value(), before);
}

// Both turn lights without the grid-ready mark (the out-of-time question is open): no picture.
TEST_F(GameState, TheBoardPictureWaitsForTheGridReadyMark) {
    GameConfig config = QuietConfig();
    config.outOfTimeChance = 1.0;
    OpenTable(config);
    StateString read = ExpectReadAsShown("question");
    ASSERT_TRUE(read.IsSet(state::kTurnFirst) && read.IsSet(state::kTurnSecond));
    ASSERT_TRUE(read.IsSet(state::kExtend));
    ASSERT_FALSE(read.IsSet(state::kGridReady));
    EXPECT_FALSE(Reader().BoardSnapshot());

    ClickElement(Game(), state::kExtend);
    read = ExpectReadAsShown("extended");
    ASSERT_TRUE(read.IsSet(state::kGridReady));
    EXPECT_TRUE(Reader().BoardSnapshot());
}

// ---------------------------------------------------------------- the area lost

TEST_F(GameState, WithoutTheGameAreaThePassAnswersTheBlankState) {
    // No window at all.
    EXPECT_EQ(Reader().Read().flags, GameScreen::BlankState());
    EXPECT_TRUE(Reader().LastBoard().empty());

    OpenTable(QuietConfig());
    const StateString playing = ExpectReadAsShown("playing");
    ASSERT_NE(playing, GameScreen::BlankState());
    ASSERT_EQ(Reader().LastBoard().size(), 100u);
    const Board board = Reader().LastBoard();

    // The page hidden: blank, and the board of the last pass is kept.
    desktop_.ShowWindow(Browser(), false);
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(Reader().Read().flags, GameScreen::BlankState());
        EXPECT_FALSE(Reader().IsGameAreaLocated());
    }
    EXPECT_EQ(Reader().LastBoard().size(), board.size());
    EXPECT_FALSE(BoardsDiffer(Reader().LastBoard(), board));

    // A page without the game: blank too.
    desktop_.ShowWindow(Browser(), true);
    const WindowHandle blank =
        PlainWindow("Blank Page", "Chrome_WidgetWin_1", {960, 40, 1560, 700});
    NewReader();
    for (int pass = 0; pass < 8; ++pass) {
        EXPECT_EQ(Reader().Read().flags, GameScreen::BlankState());
        EXPECT_EQ(Reader().GameWindow(), blank);
    }
}

}  // namespace
}  // namespace game::testing
