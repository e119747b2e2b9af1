// The sampler against the truth: on positions small enough to list every fleet that agrees
// with the picture, each cell's share of the sampled fleets must match its share of all of them.
//
// The listing here is written from the game's rules alone, square by square, and shares no
// code with the sampler: every ship afloat lies inside the grid, crosses no miss and no sunk
// square, and has a cell that was not hit (a ship hit on every cell shows as sunk); ships do
// not overlap; together they cover every hit that is not sunk. Every such fleet is equally
// likely.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "board_builder.h"
#include "engine/sampler.h"

namespace {

struct ExactShares {
    double fleets = 0;                          // fleets that agree with the picture
    std::array<double, kBoardSquares> share{};  // of those, the share that covers each cell
};

class FleetLister {
public:
    FleetLister(const Board& board, const StateString& flags) : board_(board) {
        // Ship flags and lengths, as the game's ship bars show them.
        const std::pair<std::size_t, int> ships[] = {
            {state::kShip5, 5},      {state::kShip4First, 4},  {state::kShip4Second, 4},
            {state::kShip3First, 3}, {state::kShip3Second, 3}, {state::kShip2, 2}};
        for (const auto& [flag, length] : ships) {
            if (flags.IsSet(flag)) lengths_.push_back(length);
        }
    }

    ExactShares List() {
        ExactShares result;
        taken_.assign(kBoardSquares, false);
        Place(0, result);
        for (double& s : result.share) s = result.fleets > 0 ? s / result.fleets : 0;
        return result;
    }

private:
    bool OpenHit(int cell) const { return board_[cell].hit && !board_[cell].sunk; }

    void Place(std::size_t ship, ExactShares& result) {
        if (ship == lengths_.size()) {
            for (int cell = 0; cell < static_cast<int>(kBoardSquares); ++cell) {
                if (OpenHit(cell) && !taken_[cell]) return;
            }
            result.fleets += 1;
            for (int cell = 0; cell < static_cast<int>(kBoardSquares); ++cell) {
                if (taken_[cell]) result.share[cell] += 1;
            }
            return;
        }
        const int length = lengths_[ship];
        for (int vertical = 0; vertical < 2; ++vertical) {
            for (int row = 0; row < 10; ++row) {
                for (int column = 0; column < 10; ++column) {
                    std::vector<int> cells;
                    bool fits = true;
                    bool anyCellNotHit = false;
                    for (int i = 0; i < length && fits; ++i) {
                        const int r = vertical ? row + i : row;
                        const int c = vertical ? column : column + i;
                        fits = r < 10 && c < 10;
                        if (!fits) break;
                        const Cell& s = board_[r * 10 + c];
                        fits = !s.miss && !s.sunk && !taken_[r * 10 + c];
                        anyCellNotHit = anyCellNotHit || !s.hit;
                        cells.push_back(r * 10 + c);
                    }
                    if (!fits || !anyCellNotHit) continue;
                    for (int cell : cells) taken_[cell] = true;
                    Place(ship + 1, result);
                    for (int cell : cells) taken_[cell] = false;
                }
            }
        }
    }

    const Board& board_;
    std::vector<int> lengths_;
    std::vector<bool> taken_;  // cells of the ships placed so far
};

StateString Afloat(std::initializer_list<std::size_t> ships) {
    StateString s = TurnState();
    for (const ShipSlot& ship : kFleetOrder) s.Set(ship.flag, false);
    for (std::size_t flag : ships) s.Set(flag, true);
    return s;
}

struct Position {
    const char* name;
    std::array<const char*, 10> rows;
    StateString flags;
};

// Small late-game positions, hunt and target, whose fleets can all be listed: hits of single
// shots and of area weapons, sunk ships, marked cells and pods.
std::vector<Position> LawPositions() {
    // o miss, H hit, S sunk, m marked (a weapon's preview), $ pod.
    return {
        {"two hits side by side, the 2 and a 3 left: the 2 cannot be both",
         {"o.o.o.o.o.", ".o.o.o.o.o", "o.o.o.o.o.", "...HH.o.o.", "o.o.o.o.o.", ".o.o.o.o.o",
          "o.o.o.o.o.", ".o.o.o.o.o", "o.o.o.o.o.", ".o.o.o.o.o"},
         Afloat({state::kShip2, state::kShip3First})},
        {"three hits in a row, the 3 and the 2 left",
         {"ooo.oo.ooo", "oo..o..o.o", "o..HHH..oo", "oo.o...o.o", "o.o.oo.o.o", ".o..o.o.oo",
          "o.o..o.o.o", "oo.o.o..oo", "o.oo..o.o.", "oo.o.oo.oo"},
         Afloat({state::kShip3Second, state::kShip2})},
        {"a row shot's hits and a sunk ship, three ships left, marked cells",
         {"o...o..o..", ".o..SSSS.o", "o...o..o..", "..o...o..o", "oHoooHoHoo", "o..o..o...",
          "..o.mm..o.", ".o..mm.o..", "o...o...o.", "..o...o..o"},
         Afloat({state::kShip4First, state::kShip3First, state::kShip2})},
        {"a 2 x 2 block's hits, the 5 and the 2 left",
         {"o.o..o.o.o", ".o..o..o..", "..o.o..o.o", "o..HH.o...", ".o.oH..o.o", "o....o..o.",
          ".o.o...o..", "o...o.o..o", ".o.o..o.o.", "o..o.o...o"},
         Afloat({state::kShip5, state::kShip2})},
        {"late hunt: no open hit, three ships left among misses and sunk ships",
         {"o.o.o.o.o.", ".o.o.o.o.o", "SSSSSo.o.o", ".o.o.o.o.o", "o.o.o...o.", ".o.o.o.o.o",
          "o.o...o.o.", ".o.o.o.o.o", "o...o.oSSS", ".o.o.o.o.o"},
         Afloat({state::kShip4Second, state::kShip3Second, state::kShip2})},
        {"hunt with a pod and marked cells, two ships left",
         {"o...o...o.", ".o...o...o", "..o...o...", "...o$..o..", "o...o...o.", ".o...o.mm.",
          "..o...o...", "...o...o..", "o...o...o.", ".o...o...o"},
         Afloat({state::kShip4First, state::kShip3First})},
        {"a cross's two hits among its three misses, a sunk ship, the 4 and the 3 left",
         {"o.o.o.o.o.", ".o.o.o.o.o", "o.o.o.o.o.", ".o.o...o.o", "o.o..o..o.", ".o..oHH..o",
          "o.o..o..o.", ".o.o...o.o", "SSS.o.o.o.", ".o.o.o.o.o"},
         Afloat({state::kShip4Second, state::kShip3Second})},
    };
}

}  // namespace

TEST(FleetLaw, SampledCellSharesMatchTheShareOfEveryFleetThatFitsThePicture) {
    constexpr int kSamples = 20000;
    // About 600 cells are compared. When the sampler draws every fleet alike, all of them stay
    // within 5 standard errors with probability above 1 - 600 * 5.7e-7; and the seeds are fixed.
    constexpr double kBound = 5.0;
    std::uint64_t seed = 300;
    for (const Position& position : LawPositions()) {
        SCOPED_TRACE(position.name);
        const Board board = BoardFromRows(position.rows);
        const ExactShares exact = FleetLister(board, position.flags).List();
        ASSERT_GT(exact.fleets, 0);

        SampleContext context;
        context.state = position.flags;
        context.seed = seed++;
        context.maxSamples = kSamples;  // the attempts a computation may make scale with it
        context.budget = std::chrono::seconds(60);  // only against a sampler that never finds one
        ShotSampler sampler(board, context);
        std::vector<std::pair<GridBits, double>> drawn;
        double weightSum = 0;
        double squaredWeightSum = 0;
        std::array<double, kBoardSquares> mean{};
        for (int i = 0; i < kSamples; ++i) {
            const double weight = sampler.DrawSample();
            ASSERT_GT(weight, 0) << "sample " << i;
            drawn.emplace_back(sampler.Occupied(), weight);
            weightSum += weight;
            squaredWeightSum += weight * weight;
            sampler.Occupied().ForEach([&](int cell) { mean[cell] += weight; });
        }
        EXPECT_FALSE(sampler.Stats().unexplained);
        for (double& m : mean) m /= weightSum;
        // The variance of a ratio of weighted sums (delta method), and never less than the
        // binomial variance of the samples' worth in unweighted ones.
        std::array<double, kBoardSquares> variance{};
        for (const auto& [ships, weight] : drawn) {
            for (int cell = 0; cell < static_cast<int>(kBoardSquares); ++cell) {
                const double deviation = (ships.Test(cell) ? 1.0 : 0.0) - mean[cell];
                variance[cell] += weight * weight * deviation * deviation;
            }
        }
        const double effective = weightSum * weightSum / squaredWeightSum;
        EXPECT_GT(effective, kSamples / 2);  // weights must not make the samples worthless
        double worst = 0;
        for (int cell = 0; cell < static_cast<int>(kBoardSquares); ++cell) {
            SCOPED_TRACE(testing::Message() << "cell " << cell);
            const double p = exact.share[cell];
            const double difference = std::abs(mean[cell] - p);
            if (p == 0 || p == 1) {
                EXPECT_LT(difference, 1e-9) << "always or never a ship";
                continue;
            }
            const double error = std::sqrt(
                std::max(variance[cell] / (weightSum * weightSum), p * (1 - p) / effective));
            EXPECT_LE(difference, kBound * error) << "exact " << p << ", sampled " << mean[cell];
            worst = std::max(worst, difference / error);
        }
        RecordProperty(position.name, std::to_string(worst));
    }
}

// A computation counts each ship spread over the places the other ships leave it. With one ship
// afloat nothing else moves, so every sample counts that ship's exact shares, whatever was
// drawn: the counts are the exact shares however few the samples.
TEST(FleetLaw, WithOneShipAfloatEveryComputationCountsTheExactShares) {
    const Position positions[] = {
        {"hunt, the 3 left among misses",
         {"o.o.o.o.o.", ".o.o.o.o.o", "o.o...o.o.", ".o.o.o.o.o", "o.o.o.o...", ".o.o.o.o.o",
          "o...o.o.o.", ".o.o.o.o.o", "o.o.o.o.o.", ".o.o.o...o"},
         Afloat({state::kShip3First})},
        {"hunt, the 2 left, marked cells",
         {"o.o.o.o.o.", ".o.o.o.o.o", "o.o..mm.o.", ".o.o.o.o.o", "o.o.o.o.o.", ".o.o.o.o.o",
          "o.o.o.o...", ".o.o.o.o.o", "o.o.o.o.o.", ".o.o.o.o.o"},
         Afloat({state::kShip2})},
        {"one hit, the 4 left",
         {"o.o.o.o.o.", ".o.o.o.o.o", "o.o.o.o.o.", ".o.o.....o", "o.o...H.o.", ".o.o.o...o",
          "o.o.o...o.", ".o.o.o.o.o", "o.o.o.o.o.", ".o.o.o.o.o"},
         Afloat({state::kShip4Second})},
        {"two hits side by side, the 3 left: it runs on past one end",
         {"o.o.o.o.o.", ".o.o.o.o.o", "o.o.o.o.o.", ".o.o.HH..o", "o.o.o.o.o.", ".o.o.o.o.o",
          "o.o.o.o.o.", ".o.o.o.o.o", "o.o.o.o.o.", ".o.o.o.o.o"},
         Afloat({state::kShip3Second})},
    };
    std::uint64_t seed = 500;
    for (const Position& position : positions) {
        SCOPED_TRACE(position.name);
        const Board board = BoardFromRows(position.rows);
        const ExactShares exact = FleetLister(board, position.flags).List();
        ASSERT_GT(exact.fleets, 0);
        for (const int samples : {1, 7}) {
            SCOPED_TRACE(testing::Message() << samples << " samples");
            SampleContext context;
            context.state = position.flags;
            context.seed = seed++;
            context.maxSamples = samples;
            context.maxHuntSamples = samples;
            ShotSampler sampler(board, context);
            sampler.Run();
            ASSERT_EQ(sampler.Stats().samples, samples);
            for (int cell = 0; cell < static_cast<int>(kBoardSquares); ++cell) {
                const Cell& s = board[cell];
                if (s.hit || s.marked) continue;  // never scored
                SCOPED_TRACE(testing::Message() << "cell " << cell);
                EXPECT_NEAR(sampler.Counts()[cell] / samples, exact.share[cell], 1e-9);
            }
        }
    }
}

// The counts of whole computations, with several ships afloat, against the exact shares: each
// count is an average over samples whose ships are spread over their places, so its error is
// measured from the spread of many computations' counts.
TEST(FleetLaw, ComputedCountsMatchTheShareOfEveryFleetThatFitsThePicture) {
    constexpr int kComputations = 50;
    constexpr int kSamples = 500;
    // About 600 cells are compared. A mean of 50 computations over its standard error follows
    // Student's t with 49 degrees of freedom, beyond 6 with probability under 1e-6 per cell; and
    // the seeds are fixed.
    constexpr double kBound = 6.0;
    std::uint64_t seed = 700;
    for (const Position& position : LawPositions()) {
        SCOPED_TRACE(position.name);
        const Board board = BoardFromRows(position.rows);
        const ExactShares exact = FleetLister(board, position.flags).List();
        ASSERT_GT(exact.fleets, 0);
        std::array<double, kBoardSquares> sum{};
        std::array<double, kBoardSquares> squaredSum{};
        for (int run = 0; run < kComputations; ++run) {
            SampleContext context;
            context.state = position.flags;
            context.collectSupply = false;  // sample the fleet, not the pod
            context.seed = seed++;
            context.maxSamples = kSamples;
            context.maxHuntSamples = kSamples;
            ShotSampler sampler(board, context);
            sampler.Run();
            ASSERT_EQ(sampler.Stats().samples, kSamples);
            for (int cell = 0; cell < static_cast<int>(kBoardSquares); ++cell) {
                const double share = sampler.Counts()[cell] / kSamples;
                sum[cell] += share;
                squaredSum[cell] += share * share;
            }
        }
        double worst = 0;
        for (int cell = 0; cell < static_cast<int>(kBoardSquares); ++cell) {
            const Cell& s = board[cell];
            if (s.hit || s.marked) continue;  // never scored
            SCOPED_TRACE(testing::Message() << "cell " << cell);
            const double mean = sum[cell] / kComputations;
            const double variance = std::max(0.0, squaredSum[cell] / kComputations - mean * mean) *
                                    kComputations / (kComputations - 1);
            const double error = std::sqrt(variance / kComputations);
            const double difference = std::abs(mean - exact.share[cell]);
            if (error < 1e-9) {
                EXPECT_LT(difference, 1e-9) << "counted alike by every computation";
                continue;
            }
            EXPECT_LE(difference, kBound * error)
                << "exact " << exact.share[cell] << ", counted " << mean;
            worst = std::max(worst, difference / error);
        }
        RecordProperty(position.name, std::to_string(worst));
    }
}
