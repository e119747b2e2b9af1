#include "practice/fleet.h"

namespace practice {

bool Ship::Covers(int cellRow, int cellColumn) const {
    if (vertical) return cellColumn == column && cellRow >= row && cellRow < row + length;
    return cellRow == row && cellColumn >= column && cellColumn < column + length;
}

std::vector<int> Ship::Cells() const {
    std::vector<int> cells;
    for (int i = 0; i < length; ++i) {
        const int r = vertical ? row + i : row;
        const int c = vertical ? column : column + i;
        cells.push_back(r * kGridSize + c);
    }
    return cells;
}

Fleet Fleet::Random(PracticeRandom& random) {
    Fleet fleet;
    fleet.owner_.fill(-1);
    for (int index = 0; index < kShipCount; ++index) {
        const ShipClass& shipClass = kFleetClasses[index];
        Ship ship;
        ship.length = shipClass.length;
        ship.barElement = shipClass.barElement;
        // Drawing the start inside the room the ship needs keeps every try on the grid; only
        // overlaps are redrawn, and a 10 x 10 grid always has room for this fleet.
        for (;;) {
            ship.vertical = random.Below(2) != 0;
            const int span = kGridSize - ship.length + 1;
            ship.row = static_cast<int>(random.Below(ship.vertical ? span : kGridSize));
            ship.column = static_cast<int>(random.Below(ship.vertical ? kGridSize : span));
            bool free = true;
            for (int cell : ship.Cells()) free = free && fleet.owner_[cell] < 0;
            if (free) break;
        }
        for (int cell : ship.Cells()) fleet.owner_[cell] = static_cast<std::int8_t>(index);
        fleet.ships_[index] = ship;
    }
    return fleet;
}

int Fleet::Hit(int row, int column) {
    const int index = ShipAt(row, column);
    if (index >= 0) ++ships_[index].hits;
    return index;
}

bool Fleet::AllSunk() const { return Afloat() == 0; }

int Fleet::Afloat() const {
    int afloat = 0;
    for (const Ship& ship : ships_) afloat += ship.Sunk() ? 0 : 1;
    return afloat;
}

}  // namespace practice
