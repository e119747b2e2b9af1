#pragma once
// Fleet: six straight ships of lengths 5, 4, 4, 3, 3, 2 on a 10 x 10 grid, each tied to the
// fleet bar that shows it afloat. Ships may touch; they never overlap and never leave the grid.
// A value type owned by the game, one for each side.

#include <array>
#include <cstdint>
#include <vector>

#include "practice/page_layout.h"
#include "practice/random.h"

namespace practice {

inline constexpr int kGridSize = 10;
inline constexpr int kShipCount = 6;

struct ShipClass {
    int length;
    int barElement;  // the flag index of the bar that shows this ship afloat
};

// The fleet in placement order, longest first.
inline constexpr std::array<ShipClass, kShipCount> kFleetClasses = {{
    {5, ElementIndex(state::kShip5)},
    {4, ElementIndex(state::kShip4First)},
    {4, ElementIndex(state::kShip4Second)},
    {3, ElementIndex(state::kShip3First)},
    {3, ElementIndex(state::kShip3Second)},
    {2, ElementIndex(state::kShip2)},
}};

struct Ship {
    int length = 0;
    int barElement = 0;
    int row = 0;
    int column = 0;
    bool vertical = false;
    int hits = 0;

    bool Sunk() const { return hits >= length; }
    bool Covers(int cellRow, int cellColumn) const;
    // Cell indices (row * 10 + column) the ship covers.
    std::vector<int> Cells() const;
};

class Fleet {
public:
    // Places the six ships at random.
    static Fleet Random(PracticeRandom& random);

    const std::array<Ship, kShipCount>& Ships() const { return ships_; }
    // The ship on cell (row, column), or -1.
    int ShipAt(int row, int column) const { return owner_[row * kGridSize + column]; }
    // Records a shot on a cell holding a ship; returns the ship's index or -1.
    int Hit(int row, int column);
    bool AllSunk() const;
    int Afloat() const;
    const Ship& ShipNumber(int index) const { return ships_[index]; }

private:
    std::array<Ship, kShipCount> ships_{};
    std::array<std::int8_t, kGridSize * kGridSize> owner_{};
};

}  // namespace practice
