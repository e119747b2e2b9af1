#include "practice/opponent.h"

#include <vector>

namespace practice {

int Opponent::ChooseShot(const Fleet& target, PracticeRandom& random) const {
    std::vector<int> follow;
    std::vector<int> open;
    for (int cell = 0; cell < kGridSize * kGridSize; ++cell) {
        if (!shot_[cell]) {
            open.push_back(cell);
            continue;
        }
        const int ship = target.ShipAt(cell / kGridSize, cell % kGridSize);
        if (ship < 0 || target.ShipNumber(ship).Sunk()) continue;
        // An unsunk hit: its open neighbours are worth a shot.
        const int row = cell / kGridSize;
        const int column = cell % kGridSize;
        const int neighbours[4][2] = {
            {row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
        for (const auto& n : neighbours) {
            if (n[0] < 0 || n[0] >= kGridSize || n[1] < 0 || n[1] >= kGridSize) continue;
            const int next = n[0] * kGridSize + n[1];
            if (!shot_[next]) follow.push_back(next);
        }
    }
    const std::vector<int>& pool = follow.empty() ? open : follow;
    if (pool.empty()) return -1;
    return pool[random.Below(static_cast<std::uint32_t>(pool.size()))];
}

}  // namespace practice
