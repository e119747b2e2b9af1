#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "practice/game.h"
#include "tests/practice/practice_fixture.h"

namespace practice {
namespace {

using testing::ClickCell;
using testing::ClickElement;
using testing::OpenWater;
using testing::QuietConfig;
using testing::ShipCells;

int CountShotsAtOwnBoard(const PracticeGame& game) {
    int shots = 0;
    for (int cell = 0; cell < 100; ++cell) shots += game.OwnCell(cell).shot ? 1 : 0;
    return shots;
}

// Plays a game whose config brings pods after every opponent turn until a weapon is held.
std::optional<PracticeGame> GameHolding(Weapon wanted) {
    for (std::uint64_t seed = 1; seed < 200; ++seed) {
        GameConfig config = QuietConfig(seed);
        config.supplyPodChance = 1.0;
        PracticeGame game(config);
        ClickCell(game, OpenWater(game));  // the opponent answers and a pod appears
        for (int cell = 0; cell < 100; ++cell) {
            if (game.TargetCell(cell).pod) {
                ClickCell(game, cell);
                break;
            }
        }
        if (game.HeldWeapon() == wanted && game.CurrentPhase() == Phase::kPlayerTurn) return game;
    }
    return std::nullopt;
}

TEST(PracticeFleet, EverySeedGivesTheSixShipsStraightInsideAndApart) {
    const std::multiset<int> lengths = {5, 4, 4, 3, 3, 2};
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        PracticeRandom random(seed);
        const Fleet fleet = Fleet::Random(random);
        std::multiset<int> seen;
        std::set<int> cells;
        std::set<int> bars;
        for (int index = 0; index < kShipCount; ++index) {
            const Ship& ship = fleet.ShipNumber(index);
            seen.insert(ship.length);
            bars.insert(ship.barElement);
            for (int cell : ship.Cells()) {
                ASSERT_GE(cell, 0);
                ASSERT_LT(cell, 100);
                EXPECT_EQ(fleet.ShipAt(cell / 10, cell % 10), index);
                cells.insert(cell);
            }
            const int endRow = ship.vertical ? ship.row + ship.length - 1 : ship.row;
            const int endColumn = ship.vertical ? ship.column : ship.column + ship.length - 1;
            EXPECT_LT(endRow, 10);
            EXPECT_LT(endColumn, 10);
        }
        EXPECT_EQ(seen, lengths);
        EXPECT_EQ(cells.size(), 21u) << "ships overlap";
        EXPECT_EQ(bars, (std::set<int>{117, 118, 119, 120, 122, 123}));
    }
}

TEST(PracticeFleet, BarsBelongToTheRightLengths) {
    PracticeRandom random(3);
    const Fleet fleet = Fleet::Random(random);
    for (const Ship& ship : fleet.Ships()) {
        SCOPED_TRACE(ship.barElement);
        const int expected = ship.barElement == 123                               ? 5
                             : (ship.barElement == 117 || ship.barElement == 120) ? 4
                             : (ship.barElement == 118 || ship.barElement == 119) ? 3
                                                                                  : 2;
        EXPECT_EQ(ship.length, expected);
    }
}

TEST(PracticeGameTurns, ShotPassesTheTurnAndTheOpponentFiresBack) {
    PracticeGame game(QuietConfig());
    ASSERT_EQ(game.CurrentPhase(), Phase::kPlayerTurn);
    const int water = OpenWater(game);
    ClickCell(game, water);
    EXPECT_EQ(game.TargetCell(water).base, CellBase::kMiss);
    EXPECT_EQ(CountShotsAtOwnBoard(game), 1);
    EXPECT_EQ(game.CurrentPhase(), Phase::kPlayerTurn);
    const std::vector<LogEntry> clicks = game.Log().OfKind(LogKind::kClick);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].target, ClickTarget::kCell);
    EXPECT_EQ(clicks[0].cell, water);
}

TEST(PracticeGameTurns, IndicatorsFollowTheTurnAndTheClock) {
    GameConfig config = QuietConfig();
    config.opponentDelayMs = 500;
    config.turnSettleMs = 100;
    PracticeGame game(config);
    game.Advance(100);
    EXPECT_TRUE(game.Shows(121) && game.Shows(124) && game.Shows(116));
    ClickCell(game, OpenWater(game));
    EXPECT_EQ(game.CurrentPhase(), Phase::kOpponentTurn);
    EXPECT_TRUE(game.Shows(115));
    EXPECT_FALSE(game.Shows(121) || game.Shows(124) || game.Shows(116));
    game.Advance(499);
    EXPECT_EQ(CountShotsAtOwnBoard(game), 0);
    game.Advance(1);
    EXPECT_EQ(CountShotsAtOwnBoard(game), 1);
    EXPECT_TRUE(game.Shows(121));
    EXPECT_FALSE(game.Shows(124) || game.Shows(116)) << "second indicator waits for the settle";
    ClickCell(game, OpenWater(game));
    EXPECT_EQ(game.Log().OfKind(LogKind::kIgnored).size(), 1u) << "grid not ready yet";
    game.Advance(100);
    EXPECT_TRUE(game.Shows(124) && game.Shows(116));
}

TEST(PracticeGameTurns, ClicksThatCannotBeAnsweredAreLoggedAsIgnored) {
    GameConfig config = QuietConfig();
    config.opponentDelayMs = 1000;
    PracticeGame game(config);
    const int water = OpenWater(game);
    struct Case {
        const char* name;
        PixelPoint point;
    };
    ClickCell(game, water);  // now the opponent's turn
    const Case cases[] = {
        {"cell in the opponent's turn", CellClickPoint(5, 5)},
        {"page background", {5, 5}},
        {"home icon", {kHomeIconTopLeft.x + 5, kHomeIconTopLeft.y + 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = game.Log().OfKind(LogKind::kIgnored).size();
        game.ClickContent(c.point);
        const std::vector<LogEntry> ignored = game.Log().OfKind(LogKind::kIgnored);
        ASSERT_EQ(ignored.size(), before + 1);
        EXPECT_EQ(ignored.back().x, c.point.x);
        EXPECT_EQ(ignored.back().y, c.point.y);
    }
    game.Advance(1000);
    ClickCell(game, water);
    EXPECT_EQ(game.Log().OfKind(LogKind::kIgnored).back().cell, water) << "already shot";
}

TEST(PracticeGameTurns, SinkingAShipShowsItSunkAndRemovesOnlyItsBar) {
    PracticeGame game(QuietConfig(11));
    for (int index = 0; index < kShipCount - 1; ++index) {
        SCOPED_TRACE(index);
        const std::vector<int> cells = ShipCells(game, index);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            ClickCell(game, cells[i]);
            const CellBase expected = i + 1 == cells.size() ? CellBase::kSunk : CellBase::kHit;
            EXPECT_EQ(game.TargetCell(cells[i]).base, expected);
        }
        for (int cell : cells) EXPECT_EQ(game.TargetCell(cell).base, CellBase::kSunk);
        for (int other = 0; other < kShipCount; ++other) {
            const int bar = game.TargetFleet().ShipNumber(other).barElement;
            EXPECT_EQ(game.Shows(bar), other > index) << "bar " << bar;
        }
    }
}

TEST(PracticeGameEnd, WinningShowsTheEndScreenAndLogsShotsTokensAndScore) {
    PracticeGame game(QuietConfig(5));
    ClickCell(game, OpenWater(game));
    for (int index = 0; index < kShipCount; ++index) {
        for (int cell : ShipCells(game, index)) ClickCell(game, cell);
    }
    ASSERT_EQ(game.CurrentScreen(), Screen::kEnd);
    EXPECT_TRUE(game.Shows(111));
    EXPECT_FALSE(game.Shows(121) || game.Shows(123) || game.Shows(116));
    const std::vector<LogEntry> ends = game.Log().OfKind(LogKind::kGameEnd);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].won);
    EXPECT_EQ(ends[0].shots, 22);
    EXPECT_EQ(ends[0].tokens, game.LastTokens());
    EXPECT_EQ(ends[0].score, game.LastScore());
    EXPECT_GT(ends[0].score, 0);
    EXPECT_GT(ends[0].tokens, 0);

    ClickElement(game, 111);
    EXPECT_EQ(game.CurrentPhase(), Phase::kPlayerTurn);
    EXPECT_EQ(game.ShotsThisGame(), 0);
    EXPECT_EQ(game.Log().OfKind(LogKind::kClick).back().element, 111);
}

TEST(PracticeGameEnd, TheOpponentSinkingTheOwnFleetLosesTheGame) {
    PracticeGame game(QuietConfig(9));
    for (int guard = 0; guard < 100 && game.CurrentScreen() == Screen::kPlaying; ++guard) {
        const int water = OpenWater(game);
        ASSERT_GE(water, 0) << "ran out of water before the opponent won";
        ClickCell(game, water);
    }
    ASSERT_EQ(game.CurrentScreen(), Screen::kEnd);
    EXPECT_TRUE(game.OwnFleet().AllSunk());
    const std::vector<LogEntry> ends = game.Log().OfKind(LogKind::kGameEnd);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].won);
}

TEST(PracticeGameWeapons, EachWeaponShootsItsAreaOnce) {
    struct Case {
        Weapon weapon;
        int icon;
        int target;
        std::vector<int> area;
    };
    const Case cases[] = {
        {Weapon::kBlock, 125, 44, {44, 45, 54, 55}},
        {Weapon::kCross, 127, 44, {34, 43, 44, 45, 54}},
        {Weapon::kRow, 128, 47, {40, 41, 42, 43, 44, 45, 46, 47, 48, 49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        std::optional<PracticeGame> game = GameHolding(c.weapon);
        ASSERT_TRUE(game.has_value());
        EXPECT_TRUE(game->Shows(c.icon));
        for (int other : {125, 127, 128}) EXPECT_EQ(game->Shows(other), other == c.icon);
        std::set<int> before;
        for (int cell = 0; cell < 100; ++cell) {
            if (game->TargetCell(cell).base != CellBase::kWater) before.insert(cell);
        }
        for (int cell : c.area) ASSERT_EQ(before.count(cell), 0u) << "area already shot";
        ClickCell(*game, c.target);
        std::set<int> shot;
        for (int cell = 0; cell < 100; ++cell) {
            if (game->TargetCell(cell).base != CellBase::kWater && !before.count(cell)) {
                shot.insert(cell);
            }
        }
        EXPECT_EQ(shot, std::set<int>(c.area.begin(), c.area.end()));
        EXPECT_FALSE(game->Shows(c.icon)) << "the weapon is used up";
    }
}

TEST(PracticeGameWeapons, PreviewMarksTheAreaUnderThePointer) {
    struct Case {
        Weapon weapon;
        int hover;
        std::set<int> marked;
        int rowMarker;
    };
    const Case cases[] = {
        {Weapon::kBlock, 44, {44, 45, 54, 55}, -1},
        {Weapon::kCross, 44, {34, 43, 44, 45, 54}, -1},
        {Weapon::kRow, 47, {40}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hover);
        std::optional<PracticeGame> game = GameHolding(c.weapon);
        ASSERT_TRUE(game.has_value());
        game->SetPointer(CellClickPoint(c.hover % 10, c.hover / 10));
        std::set<int> marked;
        for (int cell = 0; cell < 100; ++cell) {
            const CellLook look = game->TargetCell(cell);
            if (look.marked) marked.insert(cell);
            EXPECT_EQ(look.rowMarker, cell == c.rowMarker) << cell;
        }
        EXPECT_EQ(marked, c.marked);
        game->SetPointer(std::nullopt);
        for (int cell = 0; cell < 100; ++cell) EXPECT_FALSE(game->TargetCell(cell).marked);
    }
}

TEST(PracticeGameWeapons, JammedWeaponShowsTheIndicatorAndFiresSingleShots) {
    std::optional<PracticeGame> found;
    for (std::uint64_t seed = 1; seed < 200 && !found; ++seed) {
        GameConfig config = QuietConfig(seed);
        config.supplyPodChance = 1.0;
        config.jamChance = 1.0;
        PracticeGame game(config);
        ClickCell(game, OpenWater(game));
        for (int cell = 0; cell < 100; ++cell) {
            if (game.TargetCell(cell).pod) {
                ClickCell(game, cell);
                break;
            }
        }
        if (game.HeldWeapon() != Weapon::kNone && game.Jammed()) found.emplace(game);
    }
    ASSERT_TRUE(found.has_value());
    PracticeGame& game = *found;
    EXPECT_TRUE(game.Shows(126));
    int marked = 0;
    for (int cell = 0; cell < 100; ++cell) marked += game.TargetCell(cell).marked ? 1 : 0;
    EXPECT_EQ(marked, 4) << "the jammed area is shown";
    const Weapon held = game.HeldWeapon();
    int water = -1;
    for (int cell = 0; cell < 100 && water < 0; ++cell) {
        if (game.TargetCell(cell).base == CellBase::kWater && !game.TargetCell(cell).pod)
            water = cell;
    }
    const int shotBefore = game.ShotsThisGame();
    int openBefore = 0;
    for (int cell = 0; cell < 100; ++cell)
        openBefore += game.TargetCell(cell).base == CellBase::kWater;
    ClickCell(game, water);
    int openAfter = 0;
    for (int cell = 0; cell < 100; ++cell)
        openAfter += game.TargetCell(cell).base == CellBase::kWater;
    EXPECT_EQ(openBefore - openAfter, 1);
    EXPECT_EQ(game.ShotsThisGame(), shotBefore + 1);
    EXPECT_EQ(game.HeldWeapon(), held) << "a jammed weapon is kept";
}

TEST(PracticeGamePods, PodsAppearAtMostTwoAtATimeAndGrantAWeapon) {
    GameConfig config = QuietConfig(21);
    config.supplyPodChance = 1.0;
    PracticeGame game(config);
    for (int turn = 0; turn < 4; ++turn) {
        int pods = 0;
        for (int cell = 0; cell < 100; ++cell) pods += game.TargetCell(cell).pod ? 1 : 0;
        EXPECT_EQ(pods, std::min(turn, 2));
        int water = -1;
        for (int cell = 0; cell < 100 && water < 0; ++cell) {
            const CellLook look = game.TargetCell(cell);
            if (look.base == CellBase::kWater && !look.pod) water = cell;
        }
        ClickCell(game, water);
    }
    int pod = -1;
    for (int cell = 0; cell < 100 && pod < 0; ++cell) pod = game.TargetCell(cell).pod ? cell : -1;
    ASSERT_GE(pod, 0);
    EXPECT_EQ(game.HeldWeapon(), Weapon::kNone);
    ClickCell(game, pod);
    EXPECT_FALSE(game.TargetCell(pod).pod);
    EXPECT_NE(game.HeldWeapon(), Weapon::kNone);
}

TEST(PracticeGameDialogs, AlwaysShowsTheStartDialogsInOrderAndBlocksTheGrid) {
    GameConfig config = QuietConfig();
    config.dialogs = Frequency::kAlways;
    PracticeGame game(config);
    for (int button : {105, 106, 104}) {
        SCOPED_TRACE(button);
        ASSERT_EQ(game.OpenDialog(), button);
        EXPECT_TRUE(game.Shows(button));
        EXPECT_FALSE(game.Shows(116));
        ClickCell(game, 0);
        EXPECT_EQ(game.Log().OfKind(LogKind::kIgnored).back().target, ClickTarget::kNothing);
        ClickElement(game, button);
        EXPECT_EQ(game.Log().OfKind(LogKind::kClick).back().element, button);
    }
    EXPECT_EQ(game.OpenDialog(), 0);
    EXPECT_EQ(game.CurrentPhase(), Phase::kPlayerTurn);
    EXPECT_TRUE(game.Shows(116));
}

TEST(PracticeGameDialogs, NeverShowsNoDialogThroughAWholeGame) {
    GameConfig config = QuietConfig(4);
    config.supplyPodChance = 0.5;
    PracticeGame game(config);
    for (int guard = 0; guard < 200 && game.CurrentScreen() == Screen::kPlaying; ++guard) {
        for (int b = 101; b <= 106; ++b) ASSERT_FALSE(game.Shows(b));
        int water = OpenWater(game);
        if (water < 0) break;
        ClickCell(game, water);
    }
}

TEST(PracticeGamePopups, AlwaysOpensWaitingAtStartAndPlayAgainAndJoiningAtTheEnd) {
    GameConfig config = QuietConfig(6);
    config.popups = Frequency::kAlways;
    PracticeGame game(config);
    EXPECT_EQ(game.OpenPopups(), std::vector<PopupKind>{PopupKind::kWaitingForPlayer});
    ClickCell(game, 0);
    EXPECT_EQ(game.Log().OfKind(LogKind::kIgnored).size(), 1u);
    const auto start = PopupButtons(PopupKind::kWaitingForPlayer)[0];
    game.ClickPopup(PopupKind::kWaitingForPlayer, {start->clickBox.left, start->clickBox.bottom});
    EXPECT_TRUE(game.OpenPopups().empty());
    EXPECT_EQ(game.CurrentPhase(), Phase::kPlayerTurn);

    for (int index = 0; index < kShipCount; ++index) {
        for (int cell : ShipCells(game, index)) ClickCell(game, cell);
    }
    ASSERT_EQ(game.CurrentScreen(), Screen::kEnd);
    EXPECT_EQ(game.OpenPopups(),
              (std::vector<PopupKind>{PopupKind::kPlayAgain, PopupKind::kJoiningPlayer}));

    // Off the buttons: logged, nothing happens.
    game.ClickPopup(PopupKind::kJoiningPlayer, {5, 5});
    EXPECT_EQ(game.Log().OfKind(LogKind::kIgnored).back().popup, "Joining Player");
    const auto no = PopupButtons(PopupKind::kJoiningPlayer)[1];
    game.ClickPopup(PopupKind::kJoiningPlayer, {no->clickBox.right, no->clickBox.top});
    EXPECT_FALSE(game.PopupOpen(PopupKind::kJoiningPlayer));
    const auto again = PopupButtons(PopupKind::kPlayAgain)[0];
    game.ClickPopup(PopupKind::kPlayAgain, {again->clickBox.left + 3, again->clickBox.top + 3});
    EXPECT_EQ(game.CurrentScreen(), Screen::kPlaying);
    EXPECT_EQ(game.OpenPopups(), std::vector<PopupKind>{PopupKind::kWaitingForPlayer});
    const std::vector<LogEntry> clicks = game.Log().OfKind(LogKind::kClick);
    EXPECT_EQ(clicks.back().target, ClickTarget::kPopupButton);
    EXPECT_EQ(clicks.back().popup, "Play Again?");
}

TEST(PracticeGamePopups, NeverOpensNoPopupOverSeveralGames) {
    PracticeGame game(QuietConfig(8));
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(game.OpenPopups().empty());
        for (int index = 0; index < kShipCount; ++index) {
            for (int cell : ShipCells(game, index)) ClickCell(game, cell);
        }
        ASSERT_EQ(game.CurrentScreen(), Screen::kEnd);
        EXPECT_TRUE(game.OpenPopups().empty());
        ClickElement(game, 111);
    }
    EXPECT_EQ(game.GamesFinished(), 3);
}

TEST(PracticeGameClock, OutOfTimeQuestionExtendsOrLosesTheTurn) {
    GameConfig config = QuietConfig();
    config.outOfTimeChance = 1.0;
    PracticeGame game(config);
    ASSERT_TRUE(game.Shows(113) && game.Shows(112));
    ClickCell(game, OpenWater(game));
    EXPECT_EQ(CountShotsAtOwnBoard(game), 0) << "cells wait for the answer";
    ClickElement(game, 113);
    EXPECT_FALSE(game.Shows(113) || game.Shows(112));
    EXPECT_EQ(game.CurrentPhase(), Phase::kPlayerTurn);

    ClickCell(game, OpenWater(game));  // the next turn asks again
    ASSERT_TRUE(game.Shows(112));
    const int shotsBefore = game.ShotsThisGame();
    ClickElement(game, 112);
    EXPECT_EQ(game.ShotsThisGame(), shotsBefore);
    EXPECT_EQ(CountShotsAtOwnBoard(game), 2) << "the lost turn goes to the opponent";
}

TEST(PracticeGameClock, TheTurnClockAsksWhenTheLimitIsReached) {
    GameConfig config = QuietConfig();
    config.turnTimeLimitMs = 1000;
    PracticeGame game(config);
    game.Advance(999);
    EXPECT_FALSE(game.Shows(113));
    game.Advance(1);
    EXPECT_TRUE(game.Shows(113));
}

TEST(PracticeGameLog, SameSeedAndClicksReplayTheSameLogAndTheSinkSeesEveryLine) {
    GameConfig config;
    config.seed = 99;
    config.popups = Frequency::kSometimes;
    config.dialogs = Frequency::kSometimes;
    config.supplyPodChance = 0.3;
    config.outOfTimeChance = 0.1;
    auto play = [&](std::vector<std::string>* lines) {
        GameLog::Sink sink;
        if (lines) sink = [lines](const std::string& line) { lines->push_back(line); };
        PracticeGame game(config, sink);
        for (int step = 0; step < 300; ++step) {
            for (PopupKind kind : game.OpenPopups()) {
                const auto place = PopupButtons(kind)[0];
                game.ClickPopup(kind, {place->clickBox.left, place->clickBox.top});
            }
            if (game.OpenDialog() != 0) ClickElement(game, game.OpenDialog());
            if (game.OutOfTimeAsked()) ClickElement(game, 113);
            if (game.CurrentScreen() == Screen::kEnd) ClickElement(game, 111);
            ClickCell(game, (step * 37) % 100);
            game.Advance(200);
        }
        std::vector<std::string> texts;
        for (const LogEntry& entry : game.Log().Entries()) texts.push_back(entry.text);
        return texts;
    };
    std::vector<std::string> sunk;
    const std::vector<std::string> first = play(&sunk);
    EXPECT_EQ(first, play(nullptr));
    EXPECT_EQ(sunk.size(), first.size());
    EXPECT_GT(first.size(), 300u);
}

}  // namespace
}  // namespace practice
