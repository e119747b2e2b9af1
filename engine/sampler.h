#pragma once
// ShotSampler: one Monte-Carlo computation of the next shot. It draws fleets of the ships still
// afloat that agree with the misses, hits and sunk ships of a board, every such fleet equally
// likely, counts how often each open cell is covered and picks the best cell (or the best area
// for a special weapon). Fleets that must cover open hits are built through them and weighted
// (see sampler.cpp).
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
#include "engine/state_string.h"

// How a target sample (a fleet that must cover every open hit) is drawn. Both give the same
// distribution of fleets; sampler.cpp explains how.
enum class TargetSampling {
    kConstructive,  // ships through the open hits first, each fleet carrying a weight
    kRejection,     // whole fleets drawn until one fits and covers every open hit: the reference
};

// What one computation is given besides the board.
struct SampleContext {
    StateString state;          // fleet and weapon flags
    bool collectSupply = true;  // get power-up pods when no ship is to be targeted
    std::uint64_t seed = 0;
    const std::atomic<bool>* abort = nullptr;  // may be null: never aborted
    std::chrono::milliseconds budget{2000};
    int maxSamples = 500;
    // Samples at most when no hit is open. A hunt sample spreads every ship over the positions
    // the other ships leave it (see sampler.cpp): it costs about three fleets counted where they
    // lie, and a shot chosen from 250 of them is on average better than one from 2000 such.
    int maxHuntSamples = 250;
    TargetSampling targetSampling = TargetSampling::kConstructive;
};

// What one computation did, for tools and tests.
struct SampleStats {
    int samples = 0;              // samples counted
    double effectiveSamples = 0;  // what the weighted samples are worth in unweighted ones
    long fleetPlacements = 0;     // fleets built ship by ship, and whole fleets drawn and kept
    long fleetsRedrawn = 0;       // whole fleets drawn at once and thrown away (overlap, open hit)
    int shipsWithoutRoom = 0;     // placements given up because no position was left
    // No whole fleet was found that agrees with the picture (a misread, say): the samples are
    // fleets built as far as they go, each counted alike.
    bool unexplained = false;
    bool outOfTime = false;  // the budget ended the computation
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

    // Runs the whole computation: samples, scores, falls back. Answers the chosen cell, or -1
    // when aborted or when no cell can be chosen.
    int Run();

    // Places one ship of every flagged length on the current sample, in kFleetOrder, each
    // uniformly among its free positions; returns how many fitted.
    int PlaceFleet();
    // Places one ship of the given length uniformly among the positions that cross no miss, no
    // sunk square and no ship of this sample, and do not lie wholly on open hits (a ship on hits
    // alone would have been sunk). False when aborted or when no such position is left.
    bool PlaceShip(int length);

    // One sample as Run draws it: a hunt sample when no hit is open, else a target sample of
    // the context's way. Its weight as below.
    double DrawSample();
    // Samples. Each draws one fleet of every ship afloat that agrees with the picture and covers
    // every open hit onto the current sample, and returns its weight, relative to the other
    // samples': weighted so, every such fleet is equally likely. 0 when aborted or when the
    // budget ran out first; the current sample then holds the last fleet tried.
    // Constructive: ships through the hits first, then the rest; any weight above 0.
    double DrawCoveringFleet();
    // Rejection: each ship anywhere it fits, whole fleets until one neither overlaps nor leaves
    // a hit open (or no ship fits at all); weight 1. The reference: slow on crowded pictures.
    double DrawCoveringByRejection();

    void ClearSample() {
        occupied_ = GridBits{};
        shipsKnown_ = false;
    }
    const GridBits& Occupied() const { return occupied_; }
    // After Run: how often each cell was covered, in samples (weighted samples are scaled so
    // that their weights add up to the number of samples). A whole fleet counts each of its
    // ships spread over every position the other ships leave it (see CountShipsOverTheirRoom).
    // Marked and hit cells stay 0.
    const std::array<double, kBoardSquares>& Counts() const { return counts_; }
    const SampleStats& Stats() const { return stats_; }
    bool AreaWeaponsUsable() const { return weaponsUsable_; }
    // The score of cell k from the counts: the weapon's area with k at its anchor, or k alone.
    double ScoreOf(int index) const;

private:
    bool IsAfloat(const ShipSlot& ship) const;
    bool Aborted() const;
    bool PastBudget() const;
    // Start cells of the positions of a ship of `length` (horizontal: orientation 0, vertical:
    // 1) that are roomy and free of `taken`.
    GridBits FreeStarts(int length, int orientation, const GridBits& taken) const;
    // Places a ship of `length` uniformly among its free positions; returns how many there were
    // (0: none, nothing placed). `placed` gets the ship's cells.
    int PlaceAmongFree(int length, GridBits& placed);
    bool TryIndependentFleet();
    // One way to cover a hit: a ship not yet placed, at a position through the hit.
    struct CoverChoice {
        int slot;
        const GridBits* cells;
        double odds;  // relative chance of this choice in the proposal
    };
    struct CoverChoices {
        // At most 10 + 8 + 8 + 6 + 6 + 4 positions pass through a cell.
        std::array<CoverChoice, 64> list{};
        int count = 0;
        double oddsSum = 0;
    };
    using PlacedSlots = std::array<bool, kFleetOrder.size()>;
    void ListCoverChoices(int hit, const GridBits& uncovered, const PlacedSlots& placed,
                          CoverChoices& choices) const;
    double BuildCoveringFleet(bool asFarAsItGoes);
    double Draw(double (ShotSampler::*attempt)(), bool limited);
    double IndependentAttempt() { return TryIndependentFleet() ? 1.0 : 0.0; }
    double ConstructiveAttempt() { return BuildCoveringFleet(false); }
    void CountSample(double weight);
    void CountShipsOverTheirRoom(double weight);
    void AddStartCounts();
    void ScaleCounts();
    int ChooseBest() const;  // index of the best cell, or -1
    int Fallback();

    const Board& board_;
    const SampleContext& context_;
    SampleRandom random_;
    std::chrono::steady_clock::time_point start_;

    GridBits blocked_;    // misses and sunk ships: no ship may cross them
    GridBits openHits_;   // hit, not sunk: every sample must cover them
    GridBits uncounted_;  // marked or hit: never scored
    GridBits occupied_;   // ships of the current sample
    // The current sample is a whole fleet that agrees with the picture, and shipCells_ holds
    // each of its ships.
    bool shipsKnown_ = false;
    std::array<GridBits, kFleetOrder.size()> shipCells_{};  // by place in kFleetOrder
    bool weaponsUsable_ = false;
    int podsToShoot_ = 0;   // pods on squares that are not marked
    int afloatLength_ = 0;  // cells of all the ships still afloat
    // For each ship length and orientation, the start cells of the roomy positions: inside the
    // grid, crossing no blocked square, not wholly on open hits.
    std::array<std::array<GridBits, 2>, 6> roomyStarts_{};
    // For each ship length, the cells of every roomy position.
    std::array<std::vector<GridBits>, 6> roomy_;
    // Places in kFleetOrder of the ships afloat, in that order.
    std::vector<int> afloatSlots_;
    bool anyShipFits_ = false;  // some ship afloat has a position on the empty sample
    bool fleetFound_ = false;   // some whole fleet that agrees with the picture was drawn
    // No whole fleet agrees with the picture, as far as the sampler can tell: fleets are built as
    // far as they go instead.
    bool unexplained_ = false;
    // The cover choices of every step that attempts have reached, as a tree: the state of a
    // step follows from the choices made before it, so each step is listed once per
    // computation and later attempts walk the tree. A node's children are the steps after each
    // of its choices; a node without choices has one child, the step after leaving its hit open
    // (fleets built as far as they go). Child slots hold a node index, or -1 until reached.
    struct ChoiceNode {
        int firstChoice = 0;  // in choiceArena_
        int count = 0;
        double oddsSum = 0;
        int firstChild = 0;  // in childSlots_
    };
    // The node in child slot `slot` (listed on first use), or -1 when the tree is full: the
    // step is then listed into laterChoices_ on each visit.
    int ChoiceNodeAt(int slot, int hit, const GridBits& uncovered, const PlacedSlots& placed);
    std::vector<ChoiceNode> choiceNodes_;
    std::vector<CoverChoice> choiceArena_;
    std::vector<int> childSlots_;  // slot 0 holds the root, the first step of every attempt
    // Scratch for a step listed outside the tree, kept here so that an attempt does not clear
    // a list of 64 choices on each step.
    CoverChoices laterChoices_;

    std::array<double, kBoardSquares> counts_{};
    // Weighted counts of ship positions, by length, orientation and start cell, that Run turns
    // into counts of the cells they cover.
    std::array<std::array<std::array<double, kBoardSquares>, 2>, 6> startCounts_{};
    double weightSum_ = 0;
    double squaredWeightSum_ = 0;
    SampleStats stats_;
};

// One computation on a board. A board that does not hold exactly 100 squares is a partial
// read: no cell is chosen from it (-1), and the next full read starts a new computation.
int SampleShot(const Board& board, const SampleContext& context, SampleStats* stats = nullptr);
