#include "engine/sampler.h"

#include <algorithm>
#include <cmath>

namespace {

// Cells covered by a ship of `length` at (row, column); orientation 0 runs right, 1 down.
GridBits ShipCells(int length, int row, int column, int vertical) {
    GridBits cells;
    for (int i = 0; i < length; ++i) {
        cells.Set(vertical ? (row + i) * kGridSide + column : row * kGridSide + column + i);
    }
    return cells;
}

// Every ship position of every length, indexed [length][vertical][row * 10 + column]; entries
// whose ship would leave the grid stay empty and are never drawn.
struct PlacementTable {
    std::array<std::array<std::array<GridBits, kBoardSquares>, 2>, 6> cells{};

    PlacementTable() {
        for (int length = 2; length <= 5; ++length) {
            for (int vertical = 0; vertical < 2; ++vertical) {
                for (int row = 0; row < kGridSide; ++row) {
                    for (int column = 0; column < kGridSide; ++column) {
                        if (Fits(length, row, column, vertical)) {
                            cells[length][vertical][row * kGridSide + column] =
                                ShipCells(length, row, column, vertical);
                        }
                    }
                }
            }
        }
    }

    static bool Fits(int length, int row, int column, int vertical) {
        return vertical ? row <= kGridSide - length : column <= kGridSide - length;
    }
};

const PlacementTable& Placements() {
    // Built once, on first use, thread-safely.
    static const PlacementTable table;
    return table;
}

// For every length, orientation and cell, the start cells of the positions that cover the cell.
using ThroughTable = std::array<std::array<std::array<GridBits, kBoardSquares>, 2>, 6>;

const ThroughTable& Through() {
    static const ThroughTable table = [] {
        ThroughTable t{};
        for (int length = 2; length <= 5; ++length) {
            for (int vertical = 0; vertical < 2; ++vertical) {
                const auto& cells = Placements().cells[length][vertical];
                for (int start = 0; start < static_cast<int>(kBoardSquares); ++start) {
                    cells[start].ForEach([&](int cell) { t[length][vertical][cell].Set(start); });
                }
            }
        }
        return t;
    }();
    return table;
}

// A draw of the exact law gives up after this many failed attempts in a row: the picture then
// has no fleet at all, as far as the sampler can tell, or one too rare to sample.
constexpr int kAttemptsPerDraw = 4096;
// A computation tries at most this many fleets per sample it is asked for, beyond one draw's
// attempts, so that a picture whose fleets are rare costs a millisecond or two, not the budget.
constexpr long kAttemptsPerSample = 8;
// Samples between two looks at the clock: a sample takes a microsecond or less, and reading the
// clock costs a good part of one.
constexpr int kSamplesPerClockLook = 8;
// The tree of cover choices keeps at most this many choices (24 bytes each); steps beyond it
// are listed on each visit.
constexpr std::size_t kMaxTreeChoices = std::size_t{1} << 16;

// Pods that can be shot. The reader keeps a pod on a square that only a row highlight marks,
// and a marked square is never shot, so a pod counts only when its square is not marked.
int CountPodsToShoot(const Board& board) {
    return static_cast<int>(std::count_if(board.begin(), board.end(),
                                          [](const Cell& s) { return s.supply && !s.marked; }));
}

// The four neighbours of every cell.
const std::array<GridBits, kBoardSquares>& Neighbours() {
    static const std::array<GridBits, kBoardSquares> table = [] {
        std::array<GridBits, kBoardSquares> t{};
        for (int cell = 0; cell < static_cast<int>(kBoardSquares); ++cell) {
            const int row = cell / kGridSide;
            const int column = cell % kGridSide;
            if (row > 0) t[cell].Set(cell - kGridSide);
            if (row + 1 < kGridSide) t[cell].Set(cell + kGridSide);
            if (column > 0) t[cell].Set(cell - 1);
            if (column + 1 < kGridSide) t[cell].Set(cell + 1);
        }
        return t;
    }();
    return table;
}

// True when both neighbours of a cell in a row, or both in a column, are in `cells`.
bool Between(int cell, const GridBits& cells) {
    const int row = cell / kGridSide;
    const int column = cell % kGridSide;
    const bool across =
        column > 0 && column + 1 < kGridSide && cells.Test(cell - 1) && cells.Test(cell + 1);
    const bool down = row > 0 && row + 1 < kGridSide && cells.Test(cell - kGridSide) &&
                      cells.Test(cell + kGridSide);
    return across || down;
}

}  // namespace

ShotSampler::ShotSampler(const Board& board, const SampleContext& context)
    : board_(board), context_(context), random_(context.seed) {
    start_ = std::chrono::steady_clock::now();
    const std::size_t cells = std::min(board_.size(), kBoardSquares);
    for (std::size_t i = 0; i < cells; ++i) {
        const Cell& s = board_[i];
        const int index = static_cast<int>(i);
        // A sunk square counts as hit whatever its hit flag says.
        const bool hit = s.hit || s.sunk;
        if (s.miss || s.sunk) blocked_.Set(index);
        if (hit && !s.sunk) openHits_.Set(index);
        if (s.marked || hit) uncounted_.Set(index);
    }

    const StateString& flags = context_.state;
    auto isSet = [&flags](std::size_t position) {
        return position < flags.Length() && flags.IsSet(position);
    };
    const bool anyWeapon =
        isSet(state::kWeaponSquare) || isSet(state::kWeaponCross) || isSet(state::kWeaponRow);
    weaponsUsable_ = anyWeapon && !(isSet(state::kWeaponSuppressed) && CountMarked(board_) > 0);
    podsToShoot_ = CountPodsToShoot(board_);

    for (int slot = 0; slot < static_cast<int>(kFleetOrder.size()); ++slot) {
        if (!IsAfloat(kFleetOrder[slot])) continue;
        afloatSlots_.push_back(slot);
        afloatLength_ += kFleetOrder[slot].length;
    }
    // A ship afloat has a cell that was not hit: with every cell hit it would show as sunk. So
    // a position on open hits alone is no position for it.
    for (int length = 2; length <= 5; ++length) {
        for (int vertical = 0; vertical < 2; ++vertical) {
            const auto& byStart = Placements().cells[length][vertical];
            for (int start = 0; start < static_cast<int>(kBoardSquares); ++start) {
                const GridBits& ship = byStart[start];
                if (!ship.Any() || ship.Intersects(blocked_) ||
                    ship.Without(openHits_) == GridBits{}) {
                    continue;
                }
                roomyStarts_[length][vertical].Set(start);
                roomy_[length].push_back(ship);
            }
        }
    }
    bool someShipWithoutRoom = false;
    for (int slot : afloatSlots_) {
        const bool fits = !roomy_[kFleetOrder[slot].length].empty();
        anyShipFits_ = anyShipFits_ || fits;
        someShipWithoutRoom = someShipWithoutRoom || !fits;
    }
    // A ship with no position at all: no whole fleet agrees with the picture.
    unexplained_ = anyShipFits_ && someShipWithoutRoom;
    stats_.unexplained = unexplained_;
}

bool ShotSampler::Aborted() const {
    return context_.abort != nullptr && context_.abort->load(std::memory_order_acquire);
}

bool ShotSampler::PastBudget() const {
    return std::chrono::steady_clock::now() - start_ > context_.budget;
}

GridBits ShotSampler::FreeStarts(int length, int orientation, const GridBits& taken) const {
    // A start is free when the start cell and the length - 1 cells after it (to the right, or
    // below) are: one AND of the free cells moved by each step.
    const GridBits free = GridBits::All().Without(taken);
    const int step = orientation == 0 ? 1 : kGridSide;
    GridBits starts = roomyStarts_[length][orientation] & free;
    for (int i = 1; i < length; ++i) starts &= free.Shifted(i * step);
    return starts;
}

int ShotSampler::PlaceAmongFree(int length, GridBits& placed) {
    const GridBits across = FreeStarts(length, 0, occupied_);
    const GridBits down = FreeStarts(length, 1, occupied_);
    const int acrossRoom = across.Count();
    const int room = acrossRoom + down.Count();
    if (room == 0) return 0;
    const int pick = static_cast<int>(random_.Below(static_cast<std::uint32_t>(room)));
    const auto& table = Placements().cells[length];
    placed = pick < acrossRoom ? table[0][across.Nth(pick)] : table[1][down.Nth(pick - acrossRoom)];
    occupied_ |= placed;
    return room;
}

bool ShotSampler::PlaceShip(int length) {
    if (length < 2 || length > 5 || Aborted()) return false;
    GridBits placed;
    if (PlaceAmongFree(length, placed) > 0) return true;
    ++stats_.shipsWithoutRoom;
    return false;
}

int ShotSampler::PlaceFleet() {
    ++stats_.fleetPlacements;
    int placed = 0;
    for (int slot : afloatSlots_) {
        if (PlaceShip(kFleetOrder[slot].length)) ++placed;
    }
    return placed;
}

// Every fleet alike.
//
// A fleet F gives each ship afloat a position that crosses no miss and no sunk square and does
// not lie wholly on open hits; its ships do not overlap and together they cover every open hit.
// Every such fleet is equally likely: nothing on the board favours one over another, and the
// shot is the cell that most of them cover. (Placing the ships one by one, each uniformly among
// the positions left to it, is not that law: a fleet would weigh the product of 1 / (positions
// left) over its ships, which favours ships that leave each other little room.)
//
// Whole fleets drawn independently, each ship uniformly among its positions, and kept only
// when they overlap nowhere and cover every hit, follow the law exactly: every fleet has the
// same chance of being drawn. That is the rejection sampler, and the hunt sample, where no hit
// needs covering and about one fleet in five is kept on an open grid. With open hits to cover
// it would keep few, so target samples are built through the hits instead.
//
// BuildCoveringFleet draws F from a proposal Q that covers every hit by construction:
//
//   1. While a hit is uncovered, take the lowest uncovered hit and choose one of the pairs
//      (ship not yet placed, its position through that hit free of the ships placed so far),
//      each with known odds (below), normalised over the pairs.
//   2. Place the remaining ships in kFleetOrder, each uniformly among its free positions. A
//      ship with none ends the attempt.
//
// A covering fleet F has exactly one way to come out of Q: step 1 meets the hits in a fixed
// order and the ship of F through the lowest uncovered hit is unique, since ships do not
// overlap; step 2 is fixed. So Q(F) is the product of the chances of the choices made, and the
// weight of F is 1 / Q(F). An attempt that ends early weighs 0 and is drawn again, which scales
// every weight by the same factor.
//
// Counts are weighted sums. The weighted count of a cell divided by the sum of weights
// estimates the share of the fleets that cover the cell. Counts are scaled so that the weights
// add up to the number of samples. Any odds in step 1 keep this exact; good odds keep the
// weights even, so that 500 weighted samples are worth nearly as many unweighted ones
// (SampleStats::effectiveSamples). The odds follow the fleets' share roughly: a position weighs
// 1 / (positions of its ship), since the fleets that give the hit to that ship are about the
// product of the other ships' positions, divided by the chance that the other ships would
// cover each further uncovered hit that the position covers instead. For a hit between two
// uncovered ones in a line that chance is high (0.9), for a hit next to one it is about 1/2
// (the ship through the neighbour often runs on); otherwise it is the sum, over the ships not
// yet placed, of the share of their positions through the hit, taken as a Poisson chance.
//
// Each attempt costs a bounded number of steps however rarely whole fleets cover the hits.
//
// A picture that no fleet explains (a misread, say) has no law to follow: the attempts are
// then taken as far as they go (a hit that no ship can reach is left open, a ship with no room
// left out), each weighing 1, so that the shot still goes near the hits.
void ShotSampler::ListCoverChoices(int hit, const GridBits& uncovered, const PlacedSlots& placed,
                                   CoverChoices& choices) const {
    const auto& table = Placements().cells;
    const ThroughTable& through = Through();
    // Free starts of the ships not yet placed, by length and orientation.
    std::array<std::array<GridBits, 2>, 6> free{};
    std::array<bool, 6> listed{};
    for (int slot : afloatSlots_) {
        const int length = kFleetOrder[slot].length;
        if (placed[slot] || listed[length]) continue;
        listed[length] = true;
        free[length][0] = FreeStarts(length, 0, occupied_);
        free[length][1] = FreeStarts(length, 1, occupied_);
    }
    // The chance that the ships not yet placed cover a lone cell by themselves, roughly; the
    // few cells asked about are asked again and again, so each is worked out once.
    std::array<std::pair<int, double>, 8> known{};
    std::size_t knownCount = 0;
    auto coverChance = [&](int cell) {
        for (std::size_t i = 0; i < knownCount; ++i) {
            if (known[i].first == cell) return known[i].second;
        }
        double expected = 0;
        for (int slot : afloatSlots_) {
            if (placed[slot]) continue;
            const int length = kFleetOrder[slot].length;
            const int room = (free[length][0] & through[length][0][cell]).Count() +
                             (free[length][1] & through[length][1][cell]).Count();
            expected += room / static_cast<double>(roomy_[length].size());
        }
        const double chance = 1.0 - std::exp(-expected);
        if (knownCount < known.size()) known[knownCount++] = {cell, chance};
        return chance;
    };
    choices.count = 0;
    choices.oddsSum = 0;
    for (int slot : afloatSlots_) {
        if (placed[slot]) continue;
        const int length = kFleetOrder[slot].length;
        // A ship is placed uniformly among its positions: one position is worth 1 / room.
        const double perPosition = 1.0 / static_cast<double>(roomy_[length].size());
        for (int vertical = 0; vertical < 2; ++vertical) {
            (free[length][vertical] & through[length][vertical][hit]).ForEach([&](int start) {
                const GridBits& cells = table[length][vertical][start];
                // A position through further uncovered hits spares the other ships covering
                // them. Those hits lie beyond `hit` along the ship; taken from the far end,
                // each is judged against the uncovered hits that would be left besides it.
                double odds = perPosition;
                std::array<int, 4> further{};
                int furtherCount = 0;
                (cells & uncovered).ForEach([&](int other) {
                    if (other != hit) further[furtherCount++] = other;
                });
                GridBits left = uncovered.Without(cells);
                for (int f = furtherCount - 1; f >= 0; --f) {
                    const int cell = further[f];
                    const double chance = Between(cell, left)                   ? 0.9
                                          : Neighbours()[cell].Intersects(left) ? 0.5
                                                                                : coverChance(cell);
                    odds /= std::max(chance, 1e-3);
                    left.Set(cell);
                }
                choices.list[choices.count++] = {slot, &cells, odds};
                choices.oddsSum += odds;
            });
        }
    }
}

int ShotSampler::ChoiceNodeAt(int slot, int hit, const GridBits& uncovered,
                              const PlacedSlots& placed) {
    const auto at = static_cast<std::size_t>(slot);
    if (childSlots_[at] >= 0) return childSlots_[at];
    ListCoverChoices(hit, uncovered, placed, laterChoices_);
    const int count = laterChoices_.count;
    if (choiceArena_.size() + static_cast<std::size_t>(count) > kMaxTreeChoices) return -1;
    ChoiceNode node;
    node.firstChoice = static_cast<int>(choiceArena_.size());
    node.count = count;
    node.oddsSum = laterChoices_.oddsSum;
    node.firstChild = static_cast<int>(childSlots_.size());
    choiceArena_.insert(choiceArena_.end(), laterChoices_.list.begin(),
                        laterChoices_.list.begin() + count);
    childSlots_.resize(childSlots_.size() + static_cast<std::size_t>(std::max(count, 1)), -1);
    choiceNodes_.push_back(node);
    const int index = static_cast<int>(choiceNodes_.size()) - 1;
    childSlots_[at] = index;
    return index;
}

double ShotSampler::BuildCoveringFleet(bool asFarAsItGoes) {
    ++stats_.fleetPlacements;
    ClearSample();
    if (!anyShipFits_) return 1;  // nothing can be placed or covered: the empty fleet

    PlacedSlots placed{};
    double inverseProposal = 1;  // 1 / Q(F), built up step by step
    GridBits uncovered = openHits_;
    int lengthToPlace = afloatLength_;
    if (childSlots_.empty()) childSlots_.push_back(-1);
    int treeSlot = 0;  // the current step's child slot in the tree; -1 once off it
    while (uncovered.Any()) {
        // The ships still to place cannot cover that many cells: a dead end.
        if (!asFarAsItGoes && uncovered.Count() > lengthToPlace) return 0;
        const int hit = uncovered.First();
        const int nodeIndex = treeSlot < 0 ? -1 : ChoiceNodeAt(treeSlot, hit, uncovered, placed);
        if (nodeIndex < 0) ListCoverChoices(hit, uncovered, placed, laterChoices_);
        // A node's fields, copied: listing further steps may move the tree's storage.
        const ChoiceNode node = nodeIndex >= 0
                                    ? choiceNodes_[static_cast<std::size_t>(nodeIndex)]
                                    : ChoiceNode{0, laterChoices_.count, laterChoices_.oddsSum, 0};
        const CoverChoice* choices =
            nodeIndex >= 0 ? choiceArena_.data() + node.firstChoice : laterChoices_.list.data();
        if (node.count == 0) {
            if (!asFarAsItGoes) return 0;
            uncovered = uncovered.Without(GridBits::Cell(hit));  // no ship reaches it
            treeSlot = nodeIndex >= 0 ? node.firstChild : -1;
            continue;
        }
        double draw = node.oddsSum * random_.Unit();
        int pick = 0;
        while (pick + 1 < node.count && draw >= choices[pick].odds) {
            draw -= choices[pick++].odds;
        }
        const CoverChoice chosen = choices[pick];
        treeSlot = nodeIndex >= 0 ? node.firstChild + pick : -1;
        inverseProposal *= node.oddsSum / chosen.odds;
        placed[chosen.slot] = true;
        occupied_ |= *chosen.cells;
        shipCells_[static_cast<std::size_t>(chosen.slot)] = *chosen.cells;
        uncovered = uncovered.Without(*chosen.cells);
        lengthToPlace -= kFleetOrder[chosen.slot].length;
    }

    for (int slot : afloatSlots_) {
        if (placed[slot]) continue;
        const int room =
            PlaceAmongFree(kFleetOrder[slot].length, shipCells_[static_cast<std::size_t>(slot)]);
        if (room == 0) {
            ++stats_.shipsWithoutRoom;
            if (!asFarAsItGoes) return 0;
            continue;
        }
        inverseProposal *= static_cast<double>(room);
    }
    if (asFarAsItGoes) return 1;
    shipsKnown_ = true;
    return inverseProposal;
}

bool ShotSampler::TryIndependentFleet() {
    ClearSample();
    if (anyShipFits_) {  // else nothing can be placed or covered: the empty fleet
        int lengthToCome = afloatLength_;
        for (int slot : afloatSlots_) {
            const int length = kFleetOrder[slot].length;
            const std::vector<GridBits>& room = roomy_[length];
            lengthToCome -= length;
            const GridBits cells =
                room.empty() ? GridBits::All()  // overlaps whatever
                             : room[random_.Below(static_cast<std::uint32_t>(room.size()))];
            // Overlapping ships, or ships still to come too short to cover the open hits left.
            if (cells.Intersects(occupied_) || room.empty() ||
                openHits_.Without(occupied_ | cells).Count() > lengthToCome) {
                ++stats_.fleetsRedrawn;
                return false;
            }
            occupied_ |= cells;
            shipCells_[static_cast<std::size_t>(slot)] = cells;
        }
        shipsKnown_ = true;  // the last ship's check leaves no open hit uncovered
    }
    ++stats_.fleetPlacements;
    return true;
}

double ShotSampler::Draw(double (ShotSampler::*attempt)(), bool limited) {
    const long attemptLimit =
        kAttemptsPerDraw + kAttemptsPerSample * std::max(context_.maxSamples, 1);
    for (int failed = 0;; ++failed) {
        if (Aborted()) return 0;
        if (unexplained_) return BuildCoveringFleet(true);
        const double weight = (this->*attempt)();
        if (weight > 0) {
            fleetFound_ = true;
            return weight;
        }
        const long attempts = stats_.fleetPlacements + stats_.fleetsRedrawn;
        if (limited && (failed + 1 >= kAttemptsPerDraw || attempts >= attemptLimit)) {
            // Fleets exist but are too rare to sample further: what was counted decides.
            if (fleetFound_) return 0;
            unexplained_ = true;
            stats_.unexplained = true;
            continue;
        }
        if (failed % 64 == 63 && PastBudget()) {
            stats_.outOfTime = true;
            return 0;
        }
    }
}

double ShotSampler::DrawSample() {
    // Hunt: nothing to cover, and whole fleets drawn at once follow the law unweighted.
    if (!openHits_.Any()) return Draw(&ShotSampler::IndependentAttempt, true);
    return context_.targetSampling == TargetSampling::kRejection ? DrawCoveringByRejection()
                                                                 : DrawCoveringFleet();
}

double ShotSampler::DrawCoveringFleet() { return Draw(&ShotSampler::ConstructiveAttempt, true); }

double ShotSampler::DrawCoveringByRejection() {
    return Draw(&ShotSampler::IndependentAttempt, false);
}

bool ShotSampler::IsAfloat(const ShipSlot& ship) const {
    return ship.flag < context_.state.Length() && context_.state.IsSet(ship.flag);
}

void ShotSampler::CountSample(double weight) {
    if (shipsKnown_) {
        CountShipsOverTheirRoom(weight);
    } else {
        occupied_.Without(uncounted_).ForEach([this, weight](int index) {
            counts_[index] += weight;
        });
    }
    weightSum_ += weight;
    squaredWeightSum_ += weight * weight;
    ++stats_.samples;
}

// A ship's place given the others.
//
// With the other ships of a fleet fixed, the fleets that agree with the picture differ only in
// where this ship lies: at any position of its length that is roomy, free of the others and
// covers the open hits that they leave uncovered, each equally likely. So the chance that the
// ship covers a cell, given the others, is the share of those positions through the cell.
// Counting that share instead of the one position drawn keeps every count's expectation and
// takes away the noise of where the ship happened to fall (a Rao-Blackwell estimate).
//
// A hunt sample spreads every ship so: its 21 cells become the places each ship could have had,
// worth several fleets counted cell by cell. A target sample spreads the ships that must cover
// a hit the others leave open, which have a few positions each and carry most of the noise
// near the hits; a ship free of the hits would have a hundred positions, which would double
// the cost of a target sample for little, so it is counted where it lies. Whether a ship is
// spread depends on the other ships alone, which keeps the expectation.
//
// Positions are counted by start cell, and Run turns them into cells once.
void ShotSampler::CountShipsOverTheirRoom(double weight) {
    const ThroughTable& through = Through();
    const bool hunt = !openHits_.Any();
    for (int slot : afloatSlots_) {
        const int length = kFleetOrder[slot].length;
        const GridBits& cells = shipCells_[static_cast<std::size_t>(slot)];
        const GridBits others = occupied_.Without(cells);
        const GridBits mustCover = openHits_.Without(others);
        if (!hunt && !mustCover.Any()) {
            cells.Without(uncounted_).ForEach([&](int cell) { counts_[cell] += weight; });
            continue;
        }
        std::array<GridBits, 2> starts{FreeStarts(length, 0, others),
                                       FreeStarts(length, 1, others)};
        mustCover.ForEach([&](int hit) {
            starts[0] &= through[length][0][hit];
            starts[1] &= through[length][1][hit];
        });
        // At least the ship's own position.
        const double share = weight / static_cast<double>(starts[0].Count() + starts[1].Count());
        for (int vertical = 0; vertical < 2; ++vertical) {
            auto& counts = startCounts_[length][vertical];
            starts[vertical].ForEach([&](int start) { counts[start] += share; });
        }
    }
}

void ShotSampler::AddStartCounts() {
    const auto& table = Placements().cells;
    for (int length = 2; length <= 5; ++length) {
        for (int vertical = 0; vertical < 2; ++vertical) {
            const auto& counts = startCounts_[length][vertical];
            for (int start = 0; start < static_cast<int>(kBoardSquares); ++start) {
                const double count = counts[start];
                if (count == 0) continue;
                table[length][vertical][start].Without(uncounted_).ForEach([&](int cell) {
                    counts_[cell] += count;
                });
            }
        }
    }
}

void ShotSampler::ScaleCounts() {
    if (weightSum_ <= 0) return;
    // Unweighted samples (weight 1) keep their counts as they are: the factor is exactly 1.
    const double scale = static_cast<double>(stats_.samples) / weightSum_;
    if (scale != 1.0) {
        for (double& count : counts_) count *= scale;
    }
    stats_.effectiveSamples = weightSum_ * weightSum_ / squaredWeightSum_;
}

double ShotSampler::ScoreOf(int k) const {
    const auto& c = counts_;
    const int column = k % kGridSide;
    const StateString& flags = context_.state;
    if (weaponsUsable_ && flags.IsSet(state::kWeaponSquare)) {  // 2 x 2, k at top-left
        double score = c[k];
        if (column + 1 < kGridSide) score += c[k + 1];
        if (k + 10 < 100) score += c[k + 10];
        if (k + 11 < 100 && column + 1 < kGridSide) score += c[k + 11];
        return score;
    }
    if (weaponsUsable_ && flags.IsSet(state::kWeaponCross)) {  // cross centred on k
        double score = c[k];
        if (column + 1 < kGridSide) score += c[k + 1];
        if (column > 0) score += c[k - 1];
        if (k + 10 < 100) score += c[k + 10];
        if (k - 10 >= 0) score += c[k - 10];
        return score;
    }
    if (weaponsUsable_ && flags.IsSet(state::kWeaponRow)) {  // whole row
        double score = 0;
        const int rowStart = k - column;
        for (int i = rowStart; i < rowStart + kGridSide; ++i) score += c[i];
        return score;
    }
    return c[k];
}

int ShotSampler::ChooseBest() const {
    // The first cell with the highest score wins; a score of 0 is never chosen.
    int best = -1;
    double bestScore = 0;
    for (int k = 0; k < static_cast<int>(kBoardSquares); ++k) {
        const double score = ScoreOf(k);
        if (score > bestScore) {
            bestScore = score;
            best = k;
        }
    }
    return best;
}

int ShotSampler::Fallback() {
    std::vector<std::size_t> candidates;
    const bool preferSupply = podsToShoot_ > 0;
    for (std::size_t i = 0; i < board_.size(); ++i) {
        const Cell& s = board_[i];
        const bool open = !s.sunk && !s.hit && !s.miss && !s.marked;
        if (preferSupply ? (s.supply && !s.marked) : open) candidates.push_back(i);
    }
    if (candidates.empty()) return -1;
    return static_cast<int>(candidates[random_.Next() % candidates.size()]);
}

int ShotSampler::Run() {
    // With pods to shoot and nothing to target, the pods are the shot (see Fallback). Pods that
    // are all marked are none: the fleet is sampled as usual, or no cell would be left.
    const bool supplyShortcut = podsToShoot_ > 0 && !weaponsUsable_ && context_.collectSupply;
    const bool rejection = context_.targetSampling == TargetSampling::kRejection;
    const bool hunt = !openHits_.Any();
    const int samples =
        hunt ? std::min(context_.maxSamples, context_.maxHuntSamples) : context_.maxSamples;
    for (int i = 0; i < samples; ++i) {
        ClearSample();
        if (Aborted()) {
            stats_.aborted = true;
            return -1;
        }
        double weight = 1;
        // With pods to go for and nothing to target, no ship is placed.
        if (!(hunt && supplyShortcut)) {
            const bool reference = rejection && !hunt;
            weight = DrawSample();
            if (Aborted()) {
                stats_.aborted = true;
                return -1;
            }
            if (weight == 0) {
                // The budget or the attempts ran out. The reference counts its last fleet like
                // any other; otherwise a fleet that does not fit weighs nothing, so it is
                // counted only when there is nothing else to choose from.
                if (!reference && weightSum_ > 0) break;
                weight = 1;
            }
        }
        CountSample(weight);
        if (i % kSamplesPerClockLook == 0 && PastBudget()) {
            stats_.outOfTime = true;
            break;
        }
    }
    AddStartCounts();
    ScaleCounts();
    const int best = ChooseBest();
    const int shot = best < 0 ? Fallback() : best;
    stats_.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count();
    return shot;
}

int SampleShot(const Board& board, const SampleContext& context, SampleStats* stats) {
    if (board.size() != kBoardSquares) {
        if (stats != nullptr) *stats = SampleStats{};
        return -1;
    }
    ShotSampler sampler(board, context);
    const int shot = sampler.Run();
    if (stats != nullptr) *stats = sampler.Stats();
    return shot;
}
