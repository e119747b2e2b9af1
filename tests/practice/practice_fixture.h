#pragma once
// Helpers shared by the practice table's tests: quiet configurations, clicks on cells and
// elements, and shooting with knowledge of the hidden fleet.

#include <vector>

#include "practice/game.h"
#include "practice/page_layout.h"

namespace practice::testing {

// No events, no delays: every click is answered at once.
inline GameConfig QuietConfig(std::uint64_t seed = 7) { return QuietGameConfig(seed); }

inline void ClickCell(PracticeGame& game, int cell) {
    game.ClickContent(CellClickPoint(cell % 10, cell / 10));
}

inline void ClickElement(PracticeGame& game, int element) {
    const PixelRect area = ElementArea(*ElementAt(element));
    game.ClickContent({(area.left + area.right) / 2, (area.top + area.bottom) / 2});
}

// Cells of the target fleet's ship `index`.
inline std::vector<int> ShipCells(const PracticeGame& game, int index) {
    return game.TargetFleet().ShipNumber(index).Cells();
}

// The first open water cell of the target grid, or -1.
inline int OpenWater(const PracticeGame& game) {
    for (int cell = 0; cell < 100; ++cell) {
        if (game.TargetFleet().ShipAt(cell / 10, cell % 10) < 0 &&
            game.TargetCell(cell).base == CellBase::kWater) {
            return cell;
        }
    }
    return -1;
}

}  // namespace practice::testing
