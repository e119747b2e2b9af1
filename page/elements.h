#pragma once
// The screen elements of the game page: for each, the StateString position it reports, the
// rectangle it lies in and the screen that shows it. The reader searches an element's pictures
// in that rectangle and clicks inside it; the practice table draws the element there. Constant
// data, in the order the reader tests the elements.

#include <array>
#include <cstddef>

#include "engine/state_positions.h"
#include "page/anchor_offsets.h"

namespace page {

struct Element {
    std::size_t position;  // StateString position
    Offsets area;          // from the anchor of the screen that shows the element
    bool onEndScreen;      // the end-of-game screen's anchor; otherwise the playing screen's
};

// The three weapon icons share one place.
// clang-format off
inline constexpr std::array<Element, 23> kElements = {{
    {state::kDontExtend,       {199, 272, 305, 291}, false},
    {state::kExtend,           {80, 269, 155, 292},  false},
    {state::kWeaponRow,        {-80, 36, -70, 46},   false},
    {state::kWeaponCross,      {-80, 36, -70, 46},   false},
    {state::kWeaponSuppressed, {-80, 64, -67, 65},   false},
    {state::kWeaponSquare,     {-80, 36, -70, 46},   false},
    {state::kTurnSecond,       {-97, 146, -91, 152}, false},
    {state::kDialogOkay,       {154, 217, 229, 244}, false},
    {state::kTurnFirst,        {130, 60, 136, 66},   false},
    {state::kShip4Second,      {355, 70, 398, 73},   false},
    {state::kShip4First,       {281, 46, 324, 49},   false},
    {state::kShip3First,       {281, 70, 318, 73},   false},
    {state::kShip3Second,      {360, 46, 393, 49},   false},
    {state::kShip2,            {369, 23, 383, 26},   false},
    {state::kShip5,            {273, 22, 337, 26},   false},
    {state::kGridReady,        {377, -4, 389, 8},    false},
    {state::kDialogNa,         {153, 292, 229, 321}, false},
    {state::kDialogOkayLower,  {152, 226, 230, 256}, false},
    {state::kDialogFire,       {158, 56, 216, 82},   false},
    {state::kFurtherIndicator, {153, 71, 219, 87},   false},
    {state::kDialogAl,         {-13, 42, 66, 73},    false},
    {state::kDialogAutoDeploy, {-31, 1, 68, 23},     false},
    {state::kPlayAgainLarge,   {64, 35, 160, 54},    true},
}};
// clang-format on

// The element that reports `position`, or nullptr.
constexpr const Element* FindElement(std::size_t position) {
    for (const Element& element : kElements) {
        if (element.position == position) return &element;
    }
    return nullptr;
}

}  // namespace page
