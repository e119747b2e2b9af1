#pragma once
// Action: what the engine answers for a reading: click one of the game's buttons, fire at one
// cell of the grid, or nothing. The clicker maps it to the screen.

#include <cstddef>

struct Action {
    enum class Kind { kNone, kClick, kFire };
    Kind kind = Kind::kNone;
    std::size_t element = 0;  // kClick: the button's StateString position (100..113)
    int cell = -1;            // kFire: row * 10 + column

    static Action None() { return {}; }
    static Action Click(std::size_t element) { return {Kind::kClick, element, -1}; }
    static Action Fire(int cell) { return {Kind::kFire, 0, cell}; }

    bool IsNone() const { return kind == Kind::kNone; }
    bool IsClick(std::size_t which) const { return kind == Kind::kClick && element == which; }
    friend bool operator==(const Action&, const Action&) = default;
};
