#include "engine/sampler.h"

#include <algorithm>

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

    for (const ShipSlot& ship : kFleetOrder) {
        if (IsAfloat(ship)) afloatLength_ += ship.length;
    }
    for (int length = 2; length <= 5; ++length) {
        for (const auto& byStart : Placements().cells[length]) {
            for (const GridBits& ship : byStart) {
                if (ship.Any() && !ship.Intersects(blocked_)) roomy_[length].push_back(ship);
            }
        }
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
        if (openHits_.Without(occupied_).Count() > lengthToCome) {
            hopeless = true;
            return placed;
        }
    }
    return placed;
}

bool ShotSampler::IsAfloat(const ShipSlot& ship) const {
    return ship.flag < context_.state.Length() && context_.state.IsSet(ship.flag);
}

void ShotSampler::CountSample() {
    occupied_.Without(uncounted_).ForEach([this](int index) { ++counts_[index]; });
    ++stats_.samples;
}

int ShotSampler::ScoreOf(int k) const {
    const auto& c = counts_;
    const int column = k % kGridSide;
    const StateString& flags = context_.state;
    if (weaponsUsable_ && flags.IsSet(state::kWeaponSquare)) {  // 2 x 2, k at top-left
        int score = c[k];
        if (column + 1 < kGridSide) score += c[k + 1];
        if (k + 10 < 100) score += c[k + 10];
        if (k + 11 < 100 && column + 1 < kGridSide) score += c[k + 11];
        return score;
    }
    if (weaponsUsable_ && flags.IsSet(state::kWeaponCross)) {  // cross centred on k
        int score = c[k];
        if (column + 1 < kGridSide) score += c[k + 1];
        if (column > 0) score += c[k - 1];
        if (k + 10 < 100) score += c[k + 10];
        if (k - 10 >= 0) score += c[k - 10];
        return score;
    }
    if (weaponsUsable_ && flags.IsSet(state::kWeaponRow)) {  // whole row
        int score = 0;
        const int rowStart = k - column;
        for (int i = rowStart; i < rowStart + kGridSide; ++i) score += c[i];
        return score;
    }
    return c[k];
}

int ShotSampler::ChooseBest() const {
    // The first cell with the highest score wins; a score of 0 is never chosen.
    int best = -1;
    int bestScore = 0;
    for (int k = 0; k < static_cast<int>(kBoardSquares); ++k) {
        const int score = ScoreOf(k);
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
    for (int i = 0; i < context_.maxSamples; ++i) {
        ClearSample();
        if (Aborted()) {
            stats_.aborted = true;
            return {};
        }
        if (!openHits_.Any()) {
            // Hunt: one free placement of the fleet, unless the pods are what to go for.
            if (!supplyShortcut) PlaceFleet();
        } else {
            // Target: place fleets until one covers every open hit.
            for (;;) {
                if (Aborted()) {
                    stats_.aborted = true;
                    return {};
                }
                ClearSample();
                bool hopeless = false;
                const int placed = PlaceFleetCovering(hopeless);
                if (!hopeless && (placed == 0 || !openHits_.Without(occupied_).Any())) break;
                if (PastBudget()) {
                    stats_.outOfTime = true;
                    break;
                }
            }
        }
        CountSample();
        if (PastBudget()) {
            stats_.outOfTime = true;
            break;
        }
    }
    const int best = ChooseBest();
    if (best < 0) return Fallback();
    return {board_[best].x, board_[best].y};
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
