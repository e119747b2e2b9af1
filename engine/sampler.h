#pragma once
// ShotSampler: one Monte-Carlo computation of the next shot. It places the ships still afloat
// at random, consistent with the misses, hits and sunk ships of a board, counts how often each
// open cell is covered and picks the best cell (or the best area for a special weapon). Fleets
// that must cover open hits are built through them and weighted (see sampler.cpp).
//
// A sampler lives on the engine's worker thread for one computation and owns everything it
// touches except the abort flag, which the UI thread may set at any time.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/board.h"
#include "engine/grid_bits.h"
#include "engine/sample_random.h"
#include "engine/shot_point.h"
#include "engine/state_string.h"

// How a target sample (a fleet that must cover every open hit) is drawn. Both give the same
// distribution of fleets; sampler.cpp explains how.
enum class TargetSampling {
    kConstructive,  // ships through the open hits first, each fleet carrying a weight
    kRejection,     // whole fleets drawn until one covers every open hit: the reference
};

// What one computation is given besides the board.
struct SampleContext {
    StateString state;          // fleet and weapon flags
    bool collectSupply = true;  // get power-up pods when no ship is to be targeted
    std::uint64_t seed = 0;
    const std::atomic<bool>* abort = nullptr;  // may be null: never aborted
    std::chrono::milliseconds budget{2000};
    int maxSamples = 500;
    TargetSampling targetSampling = TargetSampling::kConstructive;
};

// What one computation did, for tools and tests.
struct SampleStats {
    int samples = 0;              // samples counted
    double effectiveSamples = 0;  // what the weighted samples are worth in unweighted ones
    long fleetPlacements = 0;     // fleets built, target fleets discarded and drawn again included
    int shipsWithoutRoom = 0;     // placements given up because no position was left
    bool outOfTime = false;       // the budget ended the computation
    bool aborted = false;
    double milliseconds = 0;  // from the start of the computation to its shot
};

// The ships in placement order: their StateString flag and length.
struct ShipSlot {
    std::size_t flag;
    int length;
};
inline constexpr std::array<ShipSlot, 6> kFleetOrder{{{state::kShip5, 5},
                                                      {state::kShip4Second, 4},
                                                      {state::kShip4First, 4},
                                                      {state::kShip3First, 3},
                                                      {state::kShip3Second, 3},
                                                      {state::kShip2, 2}}};

class ShotSampler {
public:
    // The board must hold exactly 100 squares.
    ShotSampler(const Board& board, const SampleContext& context);

    // Runs the whole computation: samples, scores, falls back. (-1, -1) when aborted or when
    // no cell can be chosen.
    ShotPoint Run();

    // Places one ship of every flagged length on the current sample; returns how many fitted.
    // One call is one hunt sample.
    int PlaceFleet();
    // PlaceFleet for a target sample: stops early, setting `hopeless`, once the ships still to
    // place are too short to cover the open hits left uncovered.
    int PlaceFleetCovering(bool& hopeless);
    // Places one ship of the given length at a random position that crosses no miss, no sunk
    // square and no ship of this sample. Gives up (false) when aborted, when no such position
    // is left, or when the budget has run out.
    bool PlaceShip(int length);

    // Target samples. Each draws one fleet that covers every open hit onto the current sample
    // and returns its weight, relative to the other samples': weighted so, the fleets follow
    // those of PlaceFleet that cover the hits. 0 when aborted or when the budget ran out
    // first; the current sample then holds the last fleet tried.
    // Constructive: ships through the hits first, then the rest; any weight above 0.
    double DrawCoveringFleet();
    // Rejection: whole fleets until one covers the hits (or no ship fits at all); weight 1.
    double DrawCoveringByRejection();

    void ClearSample() { occupied_ = GridBits{}; }
    const GridBits& Occupied() const { return occupied_; }
    // After Run: how often each cell was covered, in samples (weighted samples are scaled so
    // that their weights add up to the number of samples). Marked and hit cells stay 0.
    const std::array<double, kBoardSquares>& Counts() const { return counts_; }
    const SampleStats& Stats() const { return stats_; }
    bool AreaWeaponsUsable() const { return weaponsUsable_; }
    // The score of cell k from the counts: the weapon's area with k at its anchor, or k alone.
    double ScoreOf(int index) const;

private:
    bool IsAfloat(const ShipSlot& ship) const;
    bool Aborted() const;
    bool PastBudget() const;
    bool AnyRoomFor(int length) const;
    int RoomFor(int length, const GridBits& taken) const;
    double BuildCoveringFleet();
    void CountSample(double weight);
    void ScaleCounts();
    int ChooseBest() const;  // index of the best cell, or -1
    ShotPoint Fallback();

    const Board& board_;
    const SampleContext& context_;
    SampleRandom random_;
    std::chrono::steady_clock::time_point start_;

    GridBits blocked_;    // misses and sunk ships: no ship may cross them
    GridBits openHits_;   // hit, not sunk: every target sample must cover them
    GridBits uncounted_;  // marked or hit: never scored
    GridBits occupied_;   // ships of the current sample
    bool weaponsUsable_ = false;
    int podsToShoot_ = 0;   // pods on squares that are not marked
    int afloatLength_ = 0;  // cells of all the ships still afloat
    // For each ship length, every position that crosses no blocked square.
    std::array<std::vector<GridBits>, 6> roomy_;
    // For each ship length and cell, the positions of roomy_ that cover the cell: indices into
    // roomy_[length] from coverStart_[length][cell] up to coverStart_[length][cell + 1].
    std::array<std::vector<std::uint16_t>, 6> coverers_;
    std::array<std::array<std::uint16_t, kBoardSquares + 1>, 6> coverStart_{};
    // Places in kFleetOrder of the ships afloat, in that order.
    std::vector<int> afloatSlots_;
    bool anyShipFits_ = false;  // some ship afloat has a position on the empty sample

    std::array<double, kBoardSquares> counts_{};
    double weightSum_ = 0;
    double squaredWeightSum_ = 0;
    SampleStats stats_;
};

// One computation on a board. A board that does not hold exactly 100 squares is a partial
// read: no cell is chosen from it, and the next full read starts a new computation.
ShotPoint SampleShot(const Board& board, const SampleContext& context,
                     SampleStats* stats = nullptr);
