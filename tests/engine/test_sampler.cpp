#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "board_builder.h"
#include "engine/sampler.h"

namespace {

SampleContext ContextFor(StateString state, std::uint64_t seed = 7) {
    SampleContext context;
    context.state = std::move(state);
    context.seed = seed;
    return context;
}

}  // namespace

TEST(SampleShot, EmptyBoardShootsTheMostCoveredCellLowestIndexFirst) {
    const Board board = OpenBoard();
    const SampleContext context = ContextFor(TurnState());
    ShotSampler sampler(board, context);
    const ShotPoint shot = sampler.Run();
    EXPECT_EQ(sampler.Stats().samples, 500);
    EXPECT_EQ(sampler.Stats().fleetPlacements, 500);  // one fleet per hunt sample
    const auto& counts = sampler.Counts();
    const auto best = std::max_element(counts.begin(), counts.end()) - counts.begin();
    EXPECT_EQ(shot, (ShotPoint{board[best].x, board[best].y}));
    // Every sample places the whole fleet: 21 cells.
    int total = 0;
    for (int c : counts) total += c;
    EXPECT_EQ(total, 500 * 21);
}

TEST(SampleShot, EverySampleCoversAnOpenHitWhichNeverScores) {
    const Board board =
        BoardFromRows({"..........", "..........", "..........", "..........", ".....H....",
                       "..........", "..........", "..........", "..........", ".........."});
    const SampleContext context = ContextFor(TurnState());
    ShotSampler sampler(board, context);
    const ShotPoint point = sampler.Run();
    const int shot = CellAtPoint(board, point.x, point.y);
    const auto& counts = sampler.Counts();
    EXPECT_EQ(counts[45], 0);
    // A ship through the hit covers at least one of its four neighbours in every sample.
    EXPECT_GE(counts[35] + counts[55] + counts[44] + counts[46], sampler.Stats().samples);
    EXPECT_TRUE(shot == 35 || shot == 55 || shot == 44 || shot == 46) << shot;
}

TEST(SampleShot, EverySampleCoversEveryOpenHitWhenShipsMustSpreadOut) {
    // Two lone hits far apart and only short ships left: most fleets are rejected early, and
    // none that is counted may leave a hit uncovered.
    const Board board =
        BoardFromRows({"..........", "..........", "..H.......", "..........", "..........",
                       "..........", "..........", ".......H..", "..........", ".........."});
    StateString flags = TurnState();
    for (std::size_t sunk :
         {state::kShip5, state::kShip4First, state::kShip4Second, state::kShip3First}) {
        flags.Set(sunk, false);
    }
    const SampleContext context = ContextFor(flags);
    ShotSampler sampler(board, context);
    sampler.Run();
    const auto& c = sampler.Counts();
    const int samples = sampler.Stats().samples;
    EXPECT_EQ(samples, 500);
    EXPECT_GE(c[12] + c[32] + c[21] + c[23], samples);
    EXPECT_GE(c[67] + c[87] + c[76] + c[78], samples);
    // The ships of three and two cells are all used on the two hits: nothing else is covered.
    int total = 0;
    for (int count : c) total += count;
    EXPECT_EQ(total, 3 * samples);
}

TEST(SampleShot, SunkShipsBlockPlacementAndDoNotAttract) {
    const Board board =
        BoardFromRows({"SSSSS.....", "..........", "..........", "..........", "..........",
                       "..........", "..........", "..........", "..........", ".........."});
    StateString flags = TurnState();
    flags.Set(state::kShip5, false);
    const SampleContext context = ContextFor(flags);
    ShotSampler sampler(board, context);
    sampler.Run();
    EXPECT_EQ(sampler.Stats().fleetPlacements, 500);  // no open hit: hunt samples only
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sampler.Counts()[i], 0);
}

TEST(SampleShot, NoShipAfloatFallsBackToSupplyThenToAnOpenCell) {
    StateString noFleet = TurnState();
    for (const ShipSlot& ship : kFleetOrder) noFleet.Set(ship.flag, false);
    const Board withSupply =
        BoardFromRows({"o$........", "M.........", "..........", "..........", "...$......",
                       "..........", "..........", "..........", "..........", ".........."});
    const Board plain =
        BoardFromRows({"oooooooooo", "oooooooooo", "oooooooooo", "ooooo.oooo", "oooooooooo",
                       "oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo", "ooooooooHS"});
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        const ShotPoint podShot = SampleShot(withSupply, ContextFor(noFleet, seed));
        const int pod = CellAtPoint(withSupply, podShot.x, podShot.y);
        EXPECT_TRUE(pod == 1 || pod == 43) << pod;  // the marked pod at 10 is never chosen
        const ShotPoint open = SampleShot(plain, ContextFor(noFleet, seed));
        EXPECT_EQ(CellAtPoint(plain, open.x, open.y), 35);
    }
}

TEST(SampleShot, SupplyShortcutGoesForAPodWhenNothingIsToBeTargeted) {
    const Board board =
        BoardFromRows({"..........", "..$.......", "..........", "..........", "..........",
                       "..........", "......M...", "..........", "..........", "........$."});
    SampleContext context = ContextFor(TurnState());
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
        context.seed = seed;
        const ShotPoint shot = SampleShot(board, context);
        const int cell = CellAtPoint(board, shot.x, shot.y);
        EXPECT_TRUE(cell == 12 || cell == 98) << cell;
    }
    context.collectSupply = false;  // without the option the fleet is sampled as usual
    ShotSampler sampler(board, context);
    sampler.Run();
    EXPECT_EQ(sampler.Stats().fleetPlacements, 500);
}

TEST(SampleShot, PodsThatAreAllMarkedLeaveTheShotToTheFleet) {
    // The reader keeps a pod on a square that a row highlight marks ('M'); such a pod cannot
    // be shot, so it neither stops the fleet from being sampled nor is a fallback candidate.
    const Board rowMarked =
        BoardFromRows({"..........", "..........", "..M....M..", "..........", "..........",
                       "..........", "..........", "..........", "..........", ".........."});
    const Board markedPodsNearlyFull =
        BoardFromRows({"oooooooooo", "oooooooooo", "ooMooooMoo", "oooooooooo", "oooooooooo",
                       "oooooooooo", "ooooo.oooo", "oooooooooo", "oooooooooo", "oooooooooo"});
    StateString noFleet = TurnState();
    for (const ShipSlot& ship : kFleetOrder) noFleet.Set(ship.flag, false);
    struct Case {
        const char* name;
        const Board& board;
        StateString flags;
    };
    const Case cases[] = {
        {"fleet afloat: sampled as without pods", rowMarked, TurnState()},
        {"no ship afloat: the one open cell", markedPodsNearlyFull, noFleet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint64_t seed = 0; seed < 5; ++seed) {
            SCOPED_TRACE(seed);
            SampleStats stats;
            const ShotPoint shot = SampleShot(c.board, ContextFor(c.flags, seed), &stats);
            const int cell = CellAtPoint(c.board, shot.x, shot.y);
            ASSERT_GE(cell, 0);
            const square& s = c.board[cell];
            EXPECT_FALSE(s.marked || s.miss || s.hit) << cell;
            // No shortcut: every iteration samples the fleet (which may have no ship afloat).
            EXPECT_EQ(stats.fleetPlacements, 500);
        }
    }
}

TEST(SampleShot, AreaWeaponsScoreTheirArea) {
    const Board board = OpenBoard();
    {
        SCOPED_TRACE("row weapon: the leftmost cell of the best row");
        const SampleContext context = ContextFor(TurnState({state::kWeaponRow}));
        ShotSampler sampler(board, context);
        const ShotPoint shot = sampler.Run();
        EXPECT_EQ(CellAtPoint(board, shot.x, shot.y) % 10, 0);
    }
    {
        SCOPED_TRACE("2 x 2 block: column 9 adds itself and the cell below");
        const SampleContext context = ContextFor(TurnState({state::kWeaponSquare}));
        ShotSampler sampler(board, context);
        sampler.Run();
        const auto& c = sampler.Counts();
        EXPECT_EQ(sampler.ScoreOf(19), c[19] + c[29]);
        EXPECT_EQ(sampler.ScoreOf(99), c[99]);
        EXPECT_EQ(sampler.ScoreOf(44), c[44] + c[45] + c[54] + c[55]);
    }
    {
        SCOPED_TRACE("cross: clipped at the edges");
        const SampleContext context = ContextFor(TurnState({state::kWeaponCross}));
        ShotSampler sampler(board, context);
        sampler.Run();
        const auto& c = sampler.Counts();
        EXPECT_EQ(sampler.ScoreOf(0), c[0] + c[1] + c[10]);
        EXPECT_EQ(sampler.ScoreOf(50), c[50] + c[51] + c[40] + c[60]);
        EXPECT_EQ(sampler.ScoreOf(55), c[55] + c[54] + c[56] + c[45] + c[65]);
    }
}

TEST(SampleShot, SuppressionWithAMarkedCellDisablesAreaWeapons) {
    const Board marked =
        BoardFromRows({"..........", "..........", "....m.....", "..........", "..........",
                       "..........", "..........", "..........", "..........", ".........."});
    const SampleContext suppressed =
        ContextFor(TurnState({state::kWeaponRow, state::kWeaponSuppressed}));
    EXPECT_FALSE(ShotSampler(marked, suppressed).AreaWeaponsUsable());
    EXPECT_TRUE(ShotSampler(OpenBoard(), suppressed).AreaWeaponsUsable());
    EXPECT_FALSE(ShotSampler(OpenBoard(), ContextFor(TurnState())).AreaWeaponsUsable());
    ShotSampler sampler(marked, suppressed);
    sampler.Run();
    EXPECT_EQ(sampler.ScoreOf(31), sampler.Counts()[31]);
}

TEST(SampleShot, NothingLeftToShootAnswersNoShot) {
    const Board board =
        BoardFromRows({"oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo",
                       "oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo", "ooooooommm"});
    EXPECT_FALSE(SampleShot(board, ContextFor(TurnState())).IsValid());
}

TEST(SampleShot, PartialBoardIsNeverSampled) {
    Board board = OpenBoard();
    board.resize(99);
    SampleStats stats;
    EXPECT_FALSE(SampleShot(board, ContextFor(TurnState()), &stats).IsValid());
    EXPECT_EQ(stats.samples, 0);
    EXPECT_FALSE(SampleShot(Board{}, ContextFor(TurnState())).IsValid());
}

TEST(SampleShot, AbortStopsAtOnceWithNoShot) {
    std::atomic<bool> abort{true};
    SampleContext context = ContextFor(TurnState());
    context.abort = &abort;
    SampleStats stats;
    EXPECT_FALSE(SampleShot(OpenBoard(), context, &stats).IsValid());
    EXPECT_TRUE(stats.aborted);
    EXPECT_EQ(stats.samples, 0);
}

TEST(SampleShot, SampleCutShortByTheBudgetStillCounts) {
    SampleContext context = ContextFor(TurnState());
    context.budget = std::chrono::milliseconds(0);
    SampleStats stats;
    EXPECT_TRUE(SampleShot(OpenBoard(), context, &stats).IsValid());
    EXPECT_TRUE(stats.outOfTime);
    EXPECT_EQ(stats.samples, 1);
}

TEST(PlaceShip, NeverCrossesMissesSunkSquaresOrEarlierShips) {
    const Board board =
        BoardFromRows({"o.o.o.o.o.", ".S.S.S.S.S", "o.o.o.o.o.", "..........", "..........",
                       "..........", "..........", "..........", "..........", ".........."});
    const SampleContext context = ContextFor(TurnState());
    ShotSampler sampler(board, context);
    GridBits blocked;
    for (int i = 0; i < 100; ++i) {
        if (board[i].miss || board[i].sunk) blocked.Set(i);
    }
    for (int round = 0; round < 200; ++round) {
        sampler.ClearSample();
        EXPECT_EQ(sampler.PlaceFleet(), 6);
        EXPECT_FALSE(sampler.Occupied().Intersects(blocked));
        EXPECT_EQ(sampler.Occupied().Count(), 21);  // six ships, none overlapping
    }
}

TEST(PlaceShip, GivesUpWhenNoPositionIsLeft) {
    // Only 4-cell runs are open: a ship of five has nowhere to go.
    const Board board =
        BoardFromRows({"....o....o", "oooooooooo", "....o....o", "oooooooooo", "....o....o",
                       "oooooooooo", "....o....o", "oooooooooo", "....o....o", "oooooooooo"});
    const SampleContext context = ContextFor(TurnState());
    ShotSampler sampler(board, context);
    EXPECT_FALSE(sampler.PlaceShip(5));
    EXPECT_EQ(sampler.Stats().shipsWithoutRoom, 1);
    EXPECT_TRUE(sampler.PlaceShip(4));
    // Whole computation: every sample gives up the five quickly instead of using the budget.
    SampleStats stats;
    SampleShot(board, context, &stats);
    EXPECT_FALSE(stats.outOfTime);
    EXPECT_EQ(stats.samples, 500);
}
