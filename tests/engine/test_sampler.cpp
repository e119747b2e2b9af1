#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board_builder.h"
#include "engine/sampler.h"

namespace {

SampleContext ContextFor(StateString state, std::uint64_t seed = 7,
                         TargetSampling mode = TargetSampling::kConstructive) {
    SampleContext context;
    context.state = std::move(state);
    context.seed = seed;
    context.targetSampling = mode;
    return context;
}

constexpr TargetSampling kBothModes[] = {TargetSampling::kConstructive, TargetSampling::kRejection};

const char* NameOf(TargetSampling mode) {
    return mode == TargetSampling::kConstructive ? "constructive" : "rejection";
}

// Weighted counts are scaled sums of doubles: sums that hold exactly for every sample hold for
// the counts up to rounding.
constexpr double kRounding = 1e-6;

// The samples of a computation with no open hit.
const int kHuntSamples = SampleContext{}.maxHuntSamples;

}  // namespace

TEST(SampleShot, EmptyBoardShootsTheMostCoveredCellLowestIndexFirst) {
    const Board board = OpenBoard();
    const SampleContext context = ContextFor(TurnState());
    ShotSampler sampler(board, context);
    const int shot = sampler.Run();
    EXPECT_EQ(sampler.Stats().samples, kHuntSamples);
    EXPECT_EQ(sampler.Stats().fleetPlacements, kHuntSamples);   // one fleet per hunt sample
    EXPECT_EQ(sampler.Stats().effectiveSamples, kHuntSamples);  // hunt samples are not weighted
    const auto& counts = sampler.Counts();
    const auto best = std::max_element(counts.begin(), counts.end()) - counts.begin();
    EXPECT_EQ(shot, best);
    // Every sample places the whole fleet, 21 cells, each ship spread over its places: every
    // cell gets a part of some samples, and no more than one per sample.
    double total = 0;
    for (double c : counts) {
        EXPECT_GT(c, 0);
        EXPECT_LE(c, kHuntSamples + kRounding);
        total += c;
    }
    EXPECT_NEAR(total, kHuntSamples * 21, kRounding);
}

TEST(SampleShot, EverySampleCoversAnOpenHitWhichNeverScores) {
    const Board board =
        BoardFromRows({"..........", "..........", "..........", "..........", ".....H....",
                       "..........", "..........", "..........", "..........", ".........."});
    for (TargetSampling mode : kBothModes) {
        SCOPED_TRACE(NameOf(mode));
        const SampleContext context = ContextFor(TurnState(), 7, mode);
        ShotSampler sampler(board, context);
        const int shot = sampler.Run();
        const auto& counts = sampler.Counts();
        const double samples = sampler.Stats().samples;
        EXPECT_EQ(samples, 500);
        EXPECT_EQ(counts[45], 0);
        // A ship through the hit covers at least one of its four neighbours in every sample.
        EXPECT_GE(counts[35] + counts[55] + counts[44] + counts[46], samples - kRounding);
        EXPECT_TRUE(shot == 35 || shot == 55 || shot == 44 || shot == 46) << shot;
    }
}

TEST(SampleShot, EverySampleCoversEveryOpenHitWhenShipsMustSpreadOut) {
    // Two lone hits far apart and only short ships left: most whole fleets miss a hit, and
    // none that is counted may leave a hit uncovered.
    const Board board =
        BoardFromRows({"..........", "..........", "..H.......", "..........", "..........",
                       "..........", "..........", ".......H..", "..........", ".........."});
    StateString flags = TurnState();
    for (std::size_t sunk :
         {state::kShip5, state::kShip4First, state::kShip4Second, state::kShip3First}) {
        flags.Set(sunk, false);
    }
    for (TargetSampling mode : kBothModes) {
        SCOPED_TRACE(NameOf(mode));
        const SampleContext context = ContextFor(flags, 7, mode);
        ShotSampler sampler(board, context);
        sampler.Run();
        const auto& c = sampler.Counts();
        const double samples = sampler.Stats().samples;
        EXPECT_EQ(samples, 500);
        EXPECT_GE(c[12] + c[32] + c[21] + c[23], samples - kRounding);
        EXPECT_GE(c[67] + c[87] + c[76] + c[78], samples - kRounding);
        // The ships of three and two cells are all used on the two hits: nothing else is
        // covered.
        double total = 0;
        for (double count : c) total += count;
        EXPECT_NEAR(total, 3 * samples, kRounding);
    }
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
    EXPECT_EQ(sampler.Stats().fleetPlacements, kHuntSamples);  // no open hit: hunt samples only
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
        const int pod = SampleShot(withSupply, ContextFor(noFleet, seed));
        EXPECT_TRUE(pod == 1 || pod == 43) << pod;  // the marked pod at 10 is never chosen
        EXPECT_EQ(SampleShot(plain, ContextFor(noFleet, seed)), 35);
    }
}

TEST(SampleShot, SupplyShortcutGoesForAPodWhenNothingIsToBeTargeted) {
    const Board board =
        BoardFromRows({"..........", "..$.......", "..........", "..........", "..........",
                       "..........", "......M...", "..........", "..........", "........$."});
    SampleContext context = ContextFor(TurnState());
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
        context.seed = seed;
        const int cell = SampleShot(board, context);
        EXPECT_TRUE(cell == 12 || cell == 98) << cell;
    }
    context.collectSupply = false;  // without the option the fleet is sampled as usual
    ShotSampler sampler(board, context);
    sampler.Run();
    EXPECT_EQ(sampler.Stats().fleetPlacements, kHuntSamples);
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
            const int cell = SampleShot(c.board, ContextFor(c.flags, seed), &stats);
            ASSERT_GE(cell, 0);
            const Cell& s = c.board[cell];
            EXPECT_FALSE(s.marked || s.miss || s.hit) << cell;
            // No shortcut: every iteration samples the fleet (which may have no ship afloat).
            EXPECT_EQ(stats.fleetPlacements, kHuntSamples);
        }
    }
}

TEST(SampleShot, AreaWeaponsScoreTheirArea) {
    const Board board = OpenBoard();
    {
        SCOPED_TRACE("row weapon: the leftmost cell of the best row");
        const SampleContext context = ContextFor(TurnState({state::kWeaponRow}));
        ShotSampler sampler(board, context);
        EXPECT_EQ(sampler.Run() % 10, 0);
    }
    {
        SCOPED_TRACE("2 x 2 block: column 9 adds itself and the cell below");
        const SampleContext context = ContextFor(TurnState({state::kWeaponSquare}));
        ShotSampler sampler(board, context);
        sampler.Run();
        const auto& c = sampler.Counts();
        EXPECT_DOUBLE_EQ(sampler.ScoreOf(19), c[19] + c[29]);
        EXPECT_DOUBLE_EQ(sampler.ScoreOf(99), c[99]);
        EXPECT_DOUBLE_EQ(sampler.ScoreOf(44), c[44] + c[45] + c[54] + c[55]);
    }
    {
        SCOPED_TRACE("cross: clipped at the edges");
        const SampleContext context = ContextFor(TurnState({state::kWeaponCross}));
        ShotSampler sampler(board, context);
        sampler.Run();
        const auto& c = sampler.Counts();
        EXPECT_DOUBLE_EQ(sampler.ScoreOf(0), c[0] + c[1] + c[10]);
        EXPECT_DOUBLE_EQ(sampler.ScoreOf(50), c[50] + c[51] + c[40] + c[60]);
        EXPECT_DOUBLE_EQ(sampler.ScoreOf(55), c[55] + c[54] + c[56] + c[45] + c[65]);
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
    EXPECT_DOUBLE_EQ(sampler.ScoreOf(31), sampler.Counts()[31]);
}

TEST(SampleShot, NothingLeftToShootAnswersNoShot) {
    const Board board =
        BoardFromRows({"oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo",
                       "oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo", "ooooooommm"});
    EXPECT_EQ(SampleShot(board, ContextFor(TurnState())), -1);
}

TEST(SampleShot, PartialBoardIsNeverSampled) {
    Board board = OpenBoard();
    board.resize(99);
    SampleStats stats;
    EXPECT_EQ(SampleShot(board, ContextFor(TurnState()), &stats), -1);
    EXPECT_EQ(stats.samples, 0);
    EXPECT_EQ(SampleShot(Board{}, ContextFor(TurnState())), -1);
}

TEST(SampleShot, AbortStopsAtOnceWithNoShot) {
    std::atomic<bool> abort{true};
    SampleContext context = ContextFor(TurnState());
    context.abort = &abort;
    SampleStats stats;
    EXPECT_EQ(SampleShot(OpenBoard(), context, &stats), -1);
    EXPECT_TRUE(stats.aborted);
    EXPECT_EQ(stats.samples, 0);
}

TEST(SampleShot, SampleCutShortByTheBudgetStillCounts) {
    SampleContext context = ContextFor(TurnState());
    context.budget = std::chrono::milliseconds(0);
    SampleStats stats;
    EXPECT_GE(SampleShot(OpenBoard(), context, &stats), 0);
    EXPECT_TRUE(stats.outOfTime);
    EXPECT_EQ(stats.samples, 1);
}

namespace {

// How often each cell holds a ship under one way of drawing target samples: the weighted mean
// of the indicator and the variance of that mean. For unweighted samples this is the binomial
// p(1 - p) / n; for weighted ones the delta-method variance of a ratio of sums.
struct CellFrequencies {
    std::array<double, kBoardSquares> mean{};
    std::array<double, kBoardSquares> variance{};
    double effectiveSamples = 0;
};

CellFrequencies Frequencies(ShotSampler& sampler, double (ShotSampler::*draw)(), int samples) {
    std::vector<std::pair<GridBits, double>> drawn;
    double weightSum = 0;
    double squaredWeightSum = 0;
    CellFrequencies f;
    int unweighted = 0;  // every draw must bring a fleet with a weight
    for (int i = 0; i < samples; ++i) {
        const double weight = (sampler.*draw)();
        if (weight <= 0) ++unweighted;
        drawn.emplace_back(sampler.Occupied(), weight);
        weightSum += weight;
        squaredWeightSum += weight * weight;
        sampler.Occupied().ForEach([&](int cell) { f.mean[cell] += weight; });
    }
    EXPECT_EQ(unweighted, 0);
    for (double& m : f.mean) m /= weightSum;
    for (const auto& [ships, weight] : drawn) {
        for (int cell = 0; cell < static_cast<int>(kBoardSquares); ++cell) {
            const double deviation = (ships.Test(cell) ? 1.0 : 0.0) - f.mean[cell];
            f.variance[cell] += weight * weight * deviation * deviation;
        }
    }
    for (double& v : f.variance) v /= weightSum * weightSum;
    f.effectiveSamples = weightSum * weightSum / squaredWeightSum;
    return f;
}

}  // namespace

// The constructive sampler must draw the fleets of the rejection sampler: for every cell, the
// weighted frequency of a ship there agrees with the rejection sampler's frequency within
// sampling error. The positions cover one ship or two through adjacent hits, runs of hits
// that one ship or several may hold, lone hits that need ships of their own, sunk ships and misses,
// a fleet short of a ship, and crowded grids with few positions left.
TEST(TargetSamples, ConstructiveFleetsFollowTheRejectionSamplersDistribution) {
    StateString lateFleet = TurnState();
    lateFleet.Set(state::kShip4Second, false);
    StateString threeShips = TurnState();
    for (std::size_t sunk : {state::kShip4First, state::kShip4Second, state::kShip3First}) {
        threeShips.Set(sunk, false);
    }
    struct Position {
        const char* name;
        std::array<const char*, 10> rows;
        StateString flags;
    };
    const Position positions[] = {
        {"one hit among misses",
         {"..........", "...o......", "..........", "......o...", "....H.....", "..........",
          ".o........", "..........", ".......o..", ".........."},
         TurnState()},
        {"two hits in a corner",
         {"HH........", "..........", "..........", "..........", "..........", "..........",
          "..........", "..........", "..........", ".........."},
         TurnState()},
        {"three hits in an L: two ships at least",
         {"..........", "..........", "..........", "..........", "....HH....", "....H.....",
          "..........", "..........", "..........", ".........."},
         TurnState()},
        {"four hits in a row",
         {"..........", "..........", "..........", "...HHHH...", "..........", "..........",
          "..........", "..........", "..........", ".........."},
         TurnState()},
        {"four hits in an L",
         {"..........", "..........", "..........", "...HHH....", "...H......", "..........",
          "..........", "..........", "..........", ".........."},
         TurnState()},
        {"four hits in a T",
         {"..........", "..........", "...H......", "..HHH.....", "..........", "..........",
          "..........", "..........", "..........", ".........."},
         TurnState()},
        {"two lone hits",
         {"..........", "..........", "..H.......", "..........", "..........", "..........",
          "..........", ".......H..", "..........", ".........."},
         TurnState()},
        {"three lone hits",
         {"..........", ".H........", "..........", "..........", "....o.....", "......H...",
          "..........", "..........", "...H......", ".........."},
         TurnState()},
        {"late game with a sunk ship",
         {"o..o..o...", "...o.o..o.", "o.SSSS..o.", "..o...o...", ".o..HH..o.", "o.......o.",
          "..o.o.H...", ".o....H.o.", "..o.o...o.", "o...o..o.."},
         lateFleet},
        {"two open rows, three ships: few positions left",
         {"oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo", "..H.......", "...o......",
          "oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo"},
         threeShips},
        {"three open rows, two hits",
         {"oooooooooo", "oooooooooo", "oooooooooo", "..........", ".H....H...", "..........",
          "oooooooooo", "oooooooooo", "oooooooooo", "oooooooooo"},
         TurnState()},
    };
    constexpr int kRejectionSamples = 8000;
    constexpr int kConstructiveSamples = 16000;
    // 1100 cells are compared. When both samplers draw the same fleets, all of them stay within
    // 5 standard errors with probability above 1 - 1100 * 5.7e-7; and the seeds are fixed.
    constexpr double kBound = 5.0;
    std::uint64_t seed = 100;
    for (const Position& position : positions) {
        SCOPED_TRACE(position.name);
        const Board board = BoardFromRows(position.rows);
        SampleContext context = ContextFor(position.flags, seed++);
        // The sample counts decide, not the clock; the budget only turns a sampler that never
        // finds a fleet into failures instead of a test that never ends.
        context.budget = std::chrono::seconds(60);
        // The attempts a computation may make scale with the samples it is asked for.
        context.maxSamples = kConstructiveSamples;
        ShotSampler rejection(board, context);
        const CellFrequencies expected =
            Frequencies(rejection, &ShotSampler::DrawCoveringByRejection, kRejectionSamples);
        context.seed = seed++;
        ShotSampler constructive(board, context);
        const CellFrequencies drawn =
            Frequencies(constructive, &ShotSampler::DrawCoveringFleet, kConstructiveSamples);
        // Weights must not make the samples worthless.
        EXPECT_GT(drawn.effectiveSamples, kConstructiveSamples / 2);
        double worst = 0;
        for (int cell = 0; cell < static_cast<int>(kBoardSquares); ++cell) {
            SCOPED_TRACE(testing::Message() << "cell " << cell);
            // Under equal distributions both estimate one p: bound the binomial error from the
            // pooled estimate, so that a cell that one side never saw still has an error.
            const double pooled = (expected.mean[cell] + drawn.mean[cell]) / 2;
            const double binomial = pooled * (1 - pooled);
            const double error =
                std::sqrt(binomial / kRejectionSamples +
                          std::max(drawn.variance[cell], binomial / drawn.effectiveSamples));
            const double difference = std::abs(drawn.mean[cell] - expected.mean[cell]);
            if (error == 0) {
                EXPECT_EQ(difference, 0);  // always or never a ship, in both
                continue;
            }
            EXPECT_LE(difference, kBound * error)
                << "rejection " << expected.mean[cell] << ", constructive " << drawn.mean[cell];
            worst = std::max(worst, difference / error);
        }
        // The margin of each position, in standard errors: see --gtest_output=xml.
        RecordProperty(position.name, std::to_string(worst));
    }
}

TEST(TargetSamples, ScatteredHitsAreCoveredWithoutDrawingWholeFleetsAgain) {
    // Six and eight open hits of five or six ships, as area weapons and a row shot leave them:
    // whole fleets almost never cover them all, fleets built through the hits always do.
    const std::array<const char*, 10> pictures[] = {
        {".......oH.", ".......oH.", "......o...", "...o..o...", "..........", "oHoooHoHoo",
         ".........o", "o.........", "......H...", ".........o"},
        {".......oH.", ".......oH.", ".H....o...", "...o..o...", "..........", "oHoooHoHoo",
         ".........o", "o.........", "....H.H...", ".........o"},
    };
    for (const auto& rows : pictures) {
        SCOPED_TRACE(rows[8]);
        const Board board = BoardFromRows(rows);
        GridBits openHits;
        for (int i = 0; i < 100; ++i) {
            if (board[i].hit) openHits.Set(i);
        }
        const SampleContext context = ContextFor(TurnState());
        ShotSampler sampler(board, context);
        constexpr int kSamples = 500;
        for (int i = 0; i < kSamples; ++i) {
            ASSERT_GT(sampler.DrawCoveringFleet(), 0);
            ASSERT_FALSE(openHits.Without(sampler.Occupied()).Any()) << "sample " << i;
        }
        // A fleet is built again only after a dead end, and dead ends are few.
        EXPECT_LT(sampler.Stats().fleetPlacements, 2 * kSamples);
    }
}

TEST(TargetSamples, OpenHitsWithNoShipThatFitsTakeTheEmptyFleet) {
    // Every ship is sunk but a hit is still open (a misread, say), or no ship fits anywhere:
    // both samplers take the empty fleet at once instead of searching until the budget.
    StateString noFleet = TurnState();
    for (const ShipSlot& ship : kFleetOrder) noFleet.Set(ship.flag, false);
    StateString onlyFive = noFleet;
    onlyFive.Set(state::kShip5, true);
    const Board hitInOpenWater =
        BoardFromRows({"..........", "..........", "..........", "....H.....", "..........",
                       "..........", "..........", "..........", "..........", ".........."});
    const Board fourCellRuns =
        BoardFromRows({"....o....o", "oooooooooo", "..H.o....o", "oooooooooo", "....o....o",
                       "oooooooooo", "....o....o", "oooooooooo", "....o....o", "oooooooooo"});
    struct Case {
        const char* name;
        const Board& board;
        StateString flags;
    };
    const Case cases[] = {
        {"no ship afloat", hitInOpenWater, noFleet},
        {"the five has no room", fourCellRuns, onlyFive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleContext context = ContextFor(c.flags);
        ShotSampler sampler(c.board, context);
        EXPECT_EQ(sampler.DrawCoveringFleet(), 1);
        EXPECT_FALSE(sampler.Occupied().Any());
        EXPECT_EQ(sampler.DrawCoveringByRejection(), 1);
        EXPECT_FALSE(sampler.Occupied().Any());
        EXPECT_FALSE(sampler.Stats().outOfTime);
    }
}

TEST(TargetSamples, AGridNoFleetExplainsStillGetsAShotNextToAHitWithinTheAttempts) {
    // A misread leaves a picture that no fleet explains: more open hits than the ships afloat
    // can cover. Fleets are then built as far as they go, the lowest hit first, so the shot
    // goes next to a hit, and the computation ends after its attempts instead of searching
    // until the budget.
    StateString onlyTwo = TurnState();
    for (const ShipSlot& ship : kFleetOrder) onlyTwo.Set(ship.flag, ship.flag == state::kShip2);
    const Board threeLoneHits =
        BoardFromRows({"..........", "..........", "..H.......", "..........", "..........",
                       ".......H..", "..........", "..........", ".....H....", ".........."});
    const Board longerThanTheShip =
        BoardFromRows({"..........", "..........", "..........", "..........", "....HHH...",
                       "..........", "..........", "..........", "..........", ".........."});
    struct Case {
        const char* name;
        const Board& board;
        StateString flags;
        std::vector<int> nextToTheHit;
    };
    const Case cases[] = {
        {"three lone hits, only the 2 afloat", threeLoneHits, onlyTwo, {12, 21, 23, 32}},
        {"three hits in a row, only the 2 afloat", longerThanTheShip, onlyTwo, {34, 43, 54}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleContext context = ContextFor(c.flags);
        context.budget = std::chrono::seconds(60);
        SampleStats stats;
        const int cell = SampleShot(c.board, context, &stats);
        const bool nextToTheHit =
            std::find(c.nextToTheHit.begin(), c.nextToTheHit.end(), cell) != c.nextToTheHit.end();
        EXPECT_TRUE(nextToTheHit) << cell;
        EXPECT_TRUE(stats.unexplained);
        EXPECT_FALSE(stats.outOfTime);
        EXPECT_EQ(stats.samples, 500);
    }
}

TEST(TargetSamples, AShipAfloatNeverLiesWhollyOnOpenHits) {
    // The game shows a ship sunk once all its cells are hit, so a ship afloat has a cell that
    // was not hit. A run of hits as long as the only ship afloat is then no fleet at all; and
    // with the 3 and the 2 afloat, three hits in a row need both ships, each running past the
    // hits by a cell or two, so no ship lies farther from them.
    const Board twoHits =
        BoardFromRows({"..........", "..........", "..........", "..........", "....HH....",
                       "..........", "..........", "..........", "..........", ".........."});
    const Board threeHitsDown =
        BoardFromRows({"..........", "..........", "......H...", "......H...", "......H...",
                       "..........", "..........", "..........", "..........", ".........."});
    const Board threeHitsAcross =
        BoardFromRows({"..........", "..........", "..........", "..........", "...HHH....",
                       "..........", "..........", "..........", "..........", ".........."});
    StateString onlyTwo = TurnState();
    StateString onlyThree = TurnState();
    StateString threeAndTwo = TurnState();
    for (const ShipSlot& ship : kFleetOrder) {
        onlyTwo.Set(ship.flag, ship.flag == state::kShip2);
        onlyThree.Set(ship.flag, ship.flag == state::kShip3First);
        threeAndTwo.Set(ship.flag, ship.flag == state::kShip2 || ship.flag == state::kShip3First);
    }
    struct Case {
        const char* name;
        const Board& board;
        StateString flags;
        bool explained;  // some fleet agrees with the picture
    };
    const Case cases[] = {
        {"two hits, only the 2 afloat", twoHits, onlyTwo, false},
        {"three hits, only the 3 afloat", threeHitsDown, onlyThree, false},
        {"three hits, the 3 and the 2 afloat", threeHitsAcross, threeAndTwo, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> hits;
        for (int i = 0; i < 100; ++i) {
            if (c.board[i].hit) hits.push_back(i);
        }
        if (!c.explained) {
            SampleContext context = ContextFor(c.flags);
            context.budget = std::chrono::seconds(60);
            SampleStats stats;
            SampleShot(c.board, context, &stats);
            EXPECT_TRUE(stats.unexplained);
            EXPECT_FALSE(stats.outOfTime);
            continue;
        }
        for (TargetSampling mode : kBothModes) {
            SCOPED_TRACE(NameOf(mode));
            SampleContext context = ContextFor(c.flags, 7, mode);
            context.budget = std::chrono::seconds(60);
            ShotSampler sampler(c.board, context);
            for (int i = 0; i < 300; ++i) {
                SCOPED_TRACE(testing::Message() << "sample " << i);
                ASSERT_GT(sampler.DrawSample(), 0);
                const GridBits ships = sampler.Occupied();
                for (int hit : hits) ASSERT_TRUE(ships.Test(hit)) << hit;
                ships.ForEach([&](int cell) {
                    const auto near = [cell](int hit) {
                        return std::abs(cell / 10 - hit / 10) + std::abs(cell % 10 - hit % 10) <= 2;
                    };
                    EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), near)) << cell;
                });
            }
            EXPECT_FALSE(sampler.Stats().unexplained);
        }
    }
}

TEST(TargetSamples, PicturesWhoseFleetsAreRareCostABoundedNumberOfAttempts) {
    // Runs of hits that only the long ships can hold without lying wholly on hits, and lone
    // hits beyond what the fleet can cover: most attempts end in a dead end. The computation
    // stops after a few attempts per sample asked for, not at the budget, and still shoots next
    // to a hit.
    const Board fiveRuns =
        BoardFromRows({"HHH.......", "..........", "....HHH...", "..........", "HHH.......",
                       "..........", ".....HHHH.", "..........", "HH........", ".........."});
    const Board elevenLoneHits =
        BoardFromRows({"H...H...H.", "..........", "..H...H...", "..........", "H...H...H.",
                       "..........", "..H...H...", "..........", "H...H.....", ".........."});
    struct Case {
        const char* name;
        const Board& board;
        bool explained;  // some whole fleet agrees with the picture
    };
    const Case cases[] = {
        {"five runs of hits", fiveRuns, true},
        {"eleven lone hits", elevenLoneHits, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleContext context = ContextFor(TurnState());
        context.budget = std::chrono::seconds(60);
        SampleStats stats;
        const int cell = SampleShot(c.board, context, &stats);
        EXPECT_FALSE(stats.outOfTime);
        EXPECT_EQ(stats.unexplained, !c.explained);
        EXPECT_GT(stats.samples, 0);
        EXPECT_LT(stats.fleetPlacements + stats.fleetsRedrawn, 20L * context.maxSamples);
        ASSERT_GE(cell, 0);
        const Cell& shot = c.board[cell];
        EXPECT_FALSE(shot.hit || shot.miss);
        bool nextToAHit = false;
        for (const int step : {-10, -1, 1, 10}) {
            const int neighbour = cell + step;
            const bool sameRowOrColumn =
                (step == -1 || step == 1) ? neighbour / 10 == cell / 10 : true;
            if (neighbour >= 0 && neighbour < 100 && sameRowOrColumn && c.board[neighbour].hit) {
                nextToAHit = true;
            }
        }
        EXPECT_TRUE(nextToAHit) << cell;
    }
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
    EXPECT_EQ(stats.samples, kHuntSamples);
}
