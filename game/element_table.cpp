#include "game/element_table.h"

#include "engine/state_positions.h"
#include "resources/resource_ids.h"

namespace game {
namespace {

using namespace resources;

// clang-format off
constexpr ElementCheck kElementChecks[] = {
    {state::kDontExtend,        "Don't Extend",        {kBmpDontExtend, kBmpDontExtendLit, 0},          {199, 272, 305, 291}},
    {state::kExtend,            "Extend",              {kBmpExtend, kBmpExtendLit, 0},                  {80, 269, 155, 292}},
    {state::kWeaponRow,         "row weapon",          {kBmpRowWeapon, 0, 0},                           {-80, 36, -70, 46}},
    {state::kWeaponCross,       "cross weapon",        {kBmpCrossWeapon, 0, 0},                         {-80, 36, -70, 46}},
    {state::kWeaponSuppressed,  "weapon suppressed",   {kBmpAreaSuppressedMagenta, kBmpAreaSuppressedCyan, kBmpAreaSuppressedPink}, {-80, 64, -67, 65}},
    {state::kWeaponSquare,      "2x2 weapon",          {kBmpAreaWeapon, 0, 0},                          {-80, 36, -70, 46}},
    {state::kTurnSecond,        "second turn light",   {kBmpSecondTurn, 0, 0},                          {-97, 146, -91, 152}},
    {state::kDialogOkay,        "Okay",                {kBmpOkay, kBmpOkayLit, 0},                      {154, 217, 229, 244}},
    {state::kTurnFirst,         "first turn light",    {kBmpFirstTurn, 0, 0},                           {130, 60, 136, 66}},
    {state::kShip4Second,       "ship 4 (second)",     {kBmpFleetBarFourSecond, 0, 0},                  {355, 70, 398, 73}},
    {state::kShip4First,        "ship 4 (first)",      {kBmpFleetBarFourFirst, 0, 0},                   {281, 46, 324, 49}},
    {state::kShip3First,        "ship 3 (first)",      {kBmpFleetBarThreeFirst, 0, 0},                  {281, 70, 318, 73}},
    {state::kShip3Second,       "ship 3 (second)",     {kBmpFleetBarThreeSecond, 0, 0},                 {360, 46, 393, 49}},
    {state::kShip2,             "ship 2",              {kBmpFleetBarTwo, 0, 0},                         {369, 23, 383, 26}},
    {state::kShip5,             "ship 5",              {kBmpFleetBarFive, 0, 0},                        {273, 22, 337, 26}},
    {state::kGridReady,         "grid ready",          {kBmpGridReady, 0, 0},                           {377, -4, 389, 8}},
    {state::kDialogNa,          "final round (na)",    {kBmpDialogButtonNa, kBmpDialogButtonNaLit, 0},  {153, 292, 229, 321}},
    {state::kDialogOkayLower,   "Okay (lower)",        {kBmpOkayLower, kBmpOkayLowerLit, 0},            {152, 226, 230, 256}},
    {state::kDialogFire,        "FIRE",                {kBmpFireButton, kBmpFireButtonLit, 0},          {158, 56, 216, 82}},
    {state::kFurtherIndicator,  "further indicator",   {kBmpStrokesIndicator, kBmpStrokesIndicatorLit, 0}, {153, 71, 219, 87}},
    {state::kDialogAl,          "game mode (al)",      {kBmpDialogButtonAl, kBmpDialogButtonAlLit, 0},  {-13, 42, 66, 73}},
    {state::kDialogAutoDeploy,  "Auto Deploy",         {kBmpAutoDeploy, kBmpAutoDeployLit, 0},          {-31, 1, 68, 23}},
    {state::kPlayAgainLarge,    "Play Again (large)",  {kBmpPlayAgainLarge, kBmpPlayAgainLargeLit, 0},  {64, 35, 160, 54}},
};

constexpr PopupCheck kPopupChecks[] = {
    {kPlayAgainTitle,        PopupCondition::kAlways,         state::kPlayAgainPopup, "Play Again (popup)", kBmpPopupPlayAgain, {10, 70, 189, 105},  {-35, -15, 35, 12}},
    {kJoiningPlayerTitle,    PopupCondition::kJoiningAllowed, state::kJoiningYes,     "Joining: Yes",       kBmpPopupYes,       {138, 88, 186, 120}, {-15, -12, 15, 12}},
    {kJoiningPlayerTitle,    PopupCondition::kJoiningDenied,  state::kJoiningNo,      "Joining: No",        kBmpPopupNo,        {179, 88, 229, 121}, {-15, -12, 15, 12}},
    {kWaitingForPlayerTitle, PopupCondition::kMissingPlayed,  state::kStartGame,      "Start Game",         kBmpPopupStartGame, {99, 133, 199, 171}, {-35, -12, 35, 12}},
};
// clang-format on

}  // namespace

std::span<const ElementCheck> ElementChecks() { return kElementChecks; }

const ElementCheck* ElementCheckFor(std::size_t index) {
    for (const ElementCheck& check : kElementChecks) {
        if (check.index == index) return &check;
    }
    return nullptr;
}

std::span<const PopupCheck> PopupChecks() { return kPopupChecks; }

std::string_view ElementName(std::size_t index) {
    if (const ElementCheck* check = ElementCheckFor(index)) return check->name;
    for (const PopupCheck& popup : kPopupChecks) {
        if (popup.index == index) return popup.name;
    }
    return {};
}

}  // namespace game
