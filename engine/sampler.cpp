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

// Pods that can be shot. The reader keeps a pod on a square that only a row highlight marks,
// and a marked square is never shot, so a pod counts only when its square is not marked.
int CountPodsToShoot(const Board& board) {
    return static_cast<int>(std::count_if(board.begin(), board.end(),
                                          [](const square& s) { return s.supply && !s.marked; }));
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

const PlacementTable& Placements() {
    // Built once, on first use, thread-safely.
    static const PlacementTable table;
    return table;
}

}  // namespace

ShotSampler::ShotSampler(const Board& board, const SampleContext& context)
    : board_(board), context_(context), random_(context.seed) {
    start_ = std::chrono::steady_clock::now();
    const std::size_t cells = std::min(board_.size(), kBoardSquares);
    for (std::size_t i = 0; i < cells; ++i) {
        const square& s = board_[i];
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
    for (int length = 2; length <= 5; ++length) {
        for (const auto& byStart : Placements().cells[length]) {
            for (const GridBits& ship : byStart) {
                if (ship.Any() && !ship.Intersects(blocked_)) roomy_[length].push_back(ship);
            }
        }
        // Positions by covered cell, in one array: count, then place.
        const std::vector<GridBits>& room = roomy_[length];
        std::array<std::uint16_t, kBoardSquares + 1>& start = coverStart_[length];
        for (const GridBits& ship : room) ship.ForEach([&start](int cell) { ++start[cell + 1]; });
        for (std::size_t cell = 0; cell < kBoardSquares; ++cell) start[cell + 1] += start[cell];
        coverers_[length].resize(start[kBoardSquares]);
        std::array<std::uint16_t, kBoardSquares> next{};
        for (std::size_t i = 0; i < room.size(); ++i) {
            room[i].ForEach([&](int cell) {
                coverers_[length][start[cell] + next[cell]++] = static_cast<std::uint16_t>(i);
            });
        }
    }
    for (int slot : afloatSlots_) {
        if (!roomy_[kFleetOrder[slot].length].empty()) anyShipFits_ = true;
    }
}

bool ShotSampler::Aborted() const {
    return context_.abort != nullptr && context_.abort->load(std::memory_order_acquire);
}

bool ShotSampler::PastBudget() const {
    return std::chrono::steady_clock::now() - start_ > context_.budget;
}

bool ShotSampler::AnyRoomFor(int length) const {
    for (const GridBits& cells : roomy_[length]) {
        if (!cells.Intersects(occupied_)) return true;
    }
    return false;
}

int ShotSampler::RoomFor(int length, const GridBits& taken) const {
    int room = 0;
    for (const GridBits& cells : roomy_[length]) room += cells.Intersects(taken) ? 0 : 1;
    return room;
}

bool ShotSampler::PlaceShip(int length) {
    if (length < 2 || length > 5) return false;
    const auto& table = Placements().cells[length];
    const GridBits taken = blocked_ | occupied_;
    for (unsigned attempt = 1;; ++attempt) {
        if (Aborted()) return false;
        std::uint32_t row = 0;
        std::uint32_t column = 0;
        std::uint32_t vertical = 0;
        do {
            row = random_.Below(10);
            column = random_.Below(10);
            vertical = random_.Below(2) != 0 ? 1 : 0;
        } while (!PlacementTable::Fits(length, static_cast<int>(row), static_cast<int>(column),
                                       static_cast<int>(vertical)));
        const GridBits& cells = table[vertical][row * kGridSide + column];
        if (!cells.Intersects(taken)) {
            occupied_ |= cells;
            return true;
        }
        // Random retries find a free position quickly while there is one; once in a while make
        // sure there still is one, so that a full grid costs microseconds instead of the budget.
        if (attempt % 64 == 0) {
            if (!AnyRoomFor(length)) {
                ++stats_.shipsWithoutRoom;
                return false;
            }
            if (PastBudget()) return false;
        }
    }
}

int ShotSampler::PlaceFleet() {
    ++stats_.fleetPlacements;
    int placed = 0;
    for (const ShipSlot& ship : kFleetOrder) {
        if (IsAfloat(ship) && PlaceShip(ship.length)) ++placed;
    }
    return placed;
}

int ShotSampler::PlaceFleetCovering(bool& hopeless) {
    ++stats_.fleetPlacements;
    int placed = 0;
    int lengthToCome = afloatLength_;
    for (const ShipSlot& ship : kFleetOrder) {
        if (!IsAfloat(ship)) continue;
        if (PlaceShip(ship.length)) ++placed;
        lengthToCome -= ship.length;
        // When the ships still to come are too short to cover the open hits left, this fleet
        // is rejected whatever they do; stopping here rejects exactly the same fleets sooner.
        // Not while no ship has been placed: a fleet of which no ship fits is taken as it is.
        if (placed > 0 && openHits_.Without(occupied_).Count() > lengthToCome) {
            hopeless = true;
            return placed;
        }
    }
    return placed;
}

double ShotSampler::DrawCoveringByRejection() {
    for (;;) {
        if (Aborted()) return 0;
        ClearSample();
        bool hopeless = false;
        const int placed = PlaceFleetCovering(hopeless);
        // A fleet of which no ship fits anywhere is taken as it is: nothing could cover.
        if (!hopeless && (placed == 0 || !openHits_.Without(occupied_).Any())) return 1;
        if (PastBudget()) {
            stats_.outOfTime = true;
            return 0;
        }
    }
}

// Target samples by construction.
//
// The fleets to reproduce are those of PlaceFleet that cover every open hit. PlaceFleet puts
// the ships in kFleetOrder, each uniformly among the positions that cross no blocked square and
// no earlier ship, and skips a ship that has no such position. So a fleet F (a position, or
// "skipped", for each ship afloat) comes out with probability
//
//     P(F) = product over the ships i placed in F of 1 / room_i(F),
//
// room_i(F) being the number of positions for ship i free of the blocked squares and of the
// ships before i in F; P(F) = 0 when F skips a ship that has room by that count. The rejection
// sampler's fleets follow P conditioned on covering the hits, P(F) / P(cover). Uniform over
// covering fleets would be wrong, and so would "place ships through the hits, then the rest"
// taken as it comes: both weigh fleets differently from P.
//
// So every fleet carries an importance weight. BuildCoveringFleet draws F from a proposal Q
// that covers every hit by construction:
//
//   1. While a hit is uncovered, take the lowest uncovered hit and choose one of the pairs
//      (ship not yet placed, its position through that hit free of the ships placed so far),
//      each with known odds (below), normalised over the pairs.
//   2. Place the remaining ships in kFleetOrder, each uniformly among its free positions, or
//      skip it when it has none.
//
// A covering fleet F has exactly one way to come out of Q: step 1 meets the hits in a fixed
// order and the ship of F through the lowest uncovered hit is unique, since ships do not
// overlap; step 2 is fixed. So Q(F) is the product of the chances of the choices made, and the
// weight of F is P(F) / Q(F), P(F) counted afresh in kFleetOrder. Q reaches every covering
// fleet that P does: a ship that P skips finds no room in step 2 either, more ships being
// placed by then. A fleet that P cannot produce (Q skipped a ship that has room in kFleetOrder)
// and a dead end of step 1 weigh 0 and are drawn again, which scales every weight by the same
// factor. Only a picture that no fleet explains keeps drawing until the budget ends.
//
// Counts are then weighted sums. The weighted count of a cell divided by the sum of weights
// estimates the chance under P, given the cover, that the cell holds a ship, as the rejection
// sampler's count divided by its samples does; both converge to that chance, so the best cell
// is the same in expectation. Counts are scaled so that the weights add up to the number of
// samples. Any odds in step 1 keep this exact; good odds keep the weights even, so that 500
// weighted samples are worth nearly as many unweighted ones (SampleStats::effectiveSamples).
// The odds follow P roughly: a position weighs 1 / (positions of its ship), as a uniform
// placement gives it, divided by the chance that the other ships would cover each further
// uncovered hit that the position covers instead. For a hit between two uncovered ones in a
// line that chance is high (0.9), for a hit next to one it is about 1/2 (the ship through the
// neighbour often runs on); otherwise it is the sum, over the ships not yet placed, of the
// share of their positions through the hit, taken as a Poisson chance.
//
// Each attempt costs a bounded number of steps however rarely whole fleets cover the hits:
// microseconds where the rejection sampler could spend the whole budget.
double ShotSampler::BuildCoveringFleet() {
    ++stats_.fleetPlacements;
    ClearSample();
    if (!anyShipFits_) return 1;  // as the rejection sampler: nothing can be placed or covered

    std::array<GridBits, kFleetOrder.size()> ships{};  // empty: not placed
    double proposalChoices = 1;                        // 1 / Q(F), built up step by step
    GridBits uncovered = openHits_;
    int lengthToPlace = afloatLength_;

    struct Choice {
        int slot;
        const GridBits* cells;
        double odds;  // relative chance of this choice in Q
    };
    std::array<Choice, 64> choices{};  // at most 10 + 8 + 8 + 6 + 6 + 4 positions through a cell
    while (uncovered.Any()) {
        // The ships still to place cannot cover that many cells: a dead end.
        if (uncovered.Count() > lengthToPlace) return 0;
        const int hit = uncovered.First();
        // The chance that the ships not yet placed cover a lone cell by themselves, roughly.
        auto coverChance = [&](int cell) {
            double expected = 0;
            for (int slot : afloatSlots_) {
                if (ships[slot].Any()) continue;
                const int length = kFleetOrder[slot].length;
                int through = 0;
                for (int k = coverStart_[length][cell]; k < coverStart_[length][cell + 1]; ++k) {
                    through += roomy_[length][coverers_[length][k]].Intersects(occupied_) ? 0 : 1;
                }
                expected += through / static_cast<double>(roomy_[length].size());
            }
            return 1.0 - std::exp(-expected);
        };
        std::size_t n = 0;
        double oddsSum = 0;
        for (int slot : afloatSlots_) {
            if (ships[slot].Any()) continue;
            const int length = kFleetOrder[slot].length;
            const std::vector<GridBits>& room = roomy_[length];
            // A ship is placed uniformly among its positions: one position is worth 1 / room.
            const double perPosition = 1.0 / static_cast<double>(room.size());
            for (int k = coverStart_[length][hit]; k < coverStart_[length][hit + 1]; ++k) {
                const GridBits& cells = room[coverers_[length][k]];
                if (cells.Intersects(occupied_)) continue;
                // A position through further uncovered hits spares the other ships covering
                // them. Those hits lie beyond `hit` along the ship; taken from the far end, each
                // is judged against the uncovered hits that would be left besides it.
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
                choices[n++] = {slot, &cells, odds};
                oddsSum += odds;
            }
        }
        if (n == 0) return 0;
        double draw = oddsSum * random_.Unit();
        std::size_t pick = 0;
        while (pick + 1 < n && draw >= choices[pick].odds) draw -= choices[pick++].odds;
        const Choice& chosen = choices[pick];
        proposalChoices *= oddsSum / chosen.odds;
        ships[chosen.slot] = *chosen.cells;
        occupied_ |= *chosen.cells;
        uncovered = uncovered.Without(*chosen.cells);
        lengthToPlace -= kFleetOrder[chosen.slot].length;
    }

    for (int slot : afloatSlots_) {
        if (ships[slot].Any()) continue;
        const int length = kFleetOrder[slot].length;
        const int room = RoomFor(length, occupied_);
        if (room == 0) {
            ++stats_.shipsWithoutRoom;  // skipped
            continue;
        }
        int pick = static_cast<int>(random_.Below(static_cast<std::uint32_t>(room)));
        for (const GridBits& cells : roomy_[length]) {
            if (cells.Intersects(occupied_) || pick-- > 0) continue;
            ships[slot] = cells;
            break;
        }
        occupied_ |= ships[slot];
        proposalChoices *= static_cast<double>(room);
    }

    // P(F): the same fleet placed in kFleetOrder.
    double fleetOrderChoices = 1;  // 1 / P(F)
    GridBits earlier;
    for (int slot : afloatSlots_) {
        const int room = RoomFor(kFleetOrder[slot].length, earlier);
        if (!ships[slot].Any()) {
            if (room > 0) return 0;  // kFleetOrder would have placed this ship
            continue;
        }
        fleetOrderChoices *= static_cast<double>(room);
        earlier |= ships[slot];
    }
    return proposalChoices / fleetOrderChoices;
}

double ShotSampler::DrawCoveringFleet() {
    for (;;) {
        if (Aborted()) return 0;
        const double weight = BuildCoveringFleet();
        if (weight > 0) return weight;
        if (PastBudget()) {
            stats_.outOfTime = true;
            return 0;
        }
    }
}

bool ShotSampler::IsAfloat(const ShipSlot& ship) const {
    return ship.flag < context_.state.Length() && context_.state.IsSet(ship.flag);
}

void ShotSampler::CountSample(double weight) {
    occupied_.Without(uncounted_).ForEach([this, weight](int index) { counts_[index] += weight; });
    weightSum_ += weight;
    squaredWeightSum_ += weight * weight;
    ++stats_.samples;
}

void ShotSampler::ScaleCounts() {
    if (weightSum_ <= 0) return;
    // Unweighted samples (weight 1) keep their whole-number counts: the factor is exactly 1.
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

ShotPoint ShotSampler::Fallback() {
    std::vector<std::size_t> candidates;
    const bool preferSupply = podsToShoot_ > 0;
    for (std::size_t i = 0; i < board_.size(); ++i) {
        const square& s = board_[i];
        const bool open = !s.sunk && !s.hit && !s.miss && !s.marked;
        if (preferSupply ? (s.supply && !s.marked) : open) candidates.push_back(i);
    }
    if (candidates.empty()) return {};
    const square& chosen = board_[candidates[random_.Next() % candidates.size()]];
    return {chosen.x, chosen.y};
}

ShotPoint ShotSampler::Run() {
    // With pods to shoot and nothing to target, the pods are the shot (see Fallback). Pods that
    // are all marked are none: the fleet is sampled as usual, or no cell would be left.
    const bool supplyShortcut = podsToShoot_ > 0 && !weaponsUsable_ && context_.collectSupply;
    const bool rejection = context_.targetSampling == TargetSampling::kRejection;
    for (int i = 0; i < context_.maxSamples; ++i) {
        ClearSample();
        if (Aborted()) {
            stats_.aborted = true;
            return {};
        }
        double weight = 1;
        if (!openHits_.Any()) {
            // Hunt: one free placement of the fleet, unless the pods are what to go for.
            if (!supplyShortcut) PlaceFleet();
        } else {
            // Target: a fleet that covers every open hit.
            weight = rejection ? DrawCoveringByRejection() : DrawCoveringFleet();
            if (Aborted()) {
                stats_.aborted = true;
                return {};
            }
            if (weight == 0) {
                // The budget ended the search. The rejection sampler counts its last fleet like
                // any other; a weighted fleet that misses a hit weighs nothing, so it is
                // counted only when there is nothing else to choose from.
                if (!rejection && weightSum_ > 0) break;
                weight = 1;
            }
        }
        CountSample(weight);
        if (PastBudget()) {
            stats_.outOfTime = true;
            break;
        }
    }
    ScaleCounts();
    const int best = ChooseBest();
    const ShotPoint shot = best < 0 ? Fallback() : ShotPoint{board_[best].x, board_[best].y};
    stats_.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count();
    return shot;
}

ShotPoint SampleShot(const Board& board, const SampleContext& context, SampleStats* stats) {
    if (board.size() != kBoardSquares) {
        if (stats != nullptr) *stats = SampleStats{};
        return {};
    }
    ShotSampler sampler(board, context);
    const ShotPoint shot = sampler.Run();
    if (stats != nullptr) *stats = sampler.Stats();
    return shot;
}
