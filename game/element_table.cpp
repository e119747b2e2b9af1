#include "game/element_table.h"

#include <algorithm>

#include "engine/state_positions.h"
#include "page/elements.h"
#include "resources/resource_ids.h"

namespace game {
namespace {

using namespace resources;

// What the reader knows of an element besides the page's rectangle: its name and its pictures.
struct ElementPictures {
    std::size_t index;
    std::string_view name;
    std::array<int, kMaxElementPictures> pictures;
};

// clang-format off
constexpr ElementPictures kElementPictures[] = {
    {state::kDontExtend,        "Don't Extend",        {kBmpDontExtend, kBmpDontExtendLit, 0}},
    {state::kExtend,            "Extend",              {kBmpExtend, kBmpExtendLit, 0}},
    {state::kWeaponRow,         "row weapon",          {kBmpRowWeapon, 0, 0}},
    {state::kWeaponCross,       "cross weapon",        {kBmpCrossWeapon, 0, 0}},
    {state::kWeaponSuppressed,  "weapon suppressed",   {kBmpAreaSuppressedMagenta, kBmpAreaSuppressedCyan, kBmpAreaSuppressedPink}},
    {state::kWeaponSquare,      "2x2 weapon",          {kBmpAreaWeapon, 0, 0}},
    {state::kTurnSecond,        "second turn light",   {kBmpSecondTurn, 0, 0}},
    {state::kDialogOkay,        "Okay",                {kBmpOkay, kBmpOkayLit, 0}},
    {state::kTurnFirst,         "first turn light",    {kBmpFirstTurn, 0, 0}},
    {state::kShip4Second,       "ship 4 (second)",     {kBmpFleetBarFourSecond, 0, 0}},
    {state::kShip4First,        "ship 4 (first)",      {kBmpFleetBarFourFirst, 0, 0}},
    {state::kShip3First,        "ship 3 (first)",      {kBmpFleetBarThreeFirst, 0, 0}},
    {state::kShip3Second,       "ship 3 (second)",     {kBmpFleetBarThreeSecond, 0, 0}},
    {state::kShip2,             "ship 2",              {kBmpFleetBarTwo, 0, 0}},
    {state::kShip5,             "ship 5",              {kBmpFleetBarFive, 0, 0}},
    {state::kGridReady,         "grid ready",          {kBmpGridReady, 0, 0}},
    {state::kDialogNa,          "final round (na)",    {kBmpDialogButtonNa, kBmpDialogButtonNaLit, 0}},
    {state::kDialogOkayLower,   "Okay (lower)",        {kBmpOkayLower, kBmpOkayLowerLit, 0}},
    {state::kDialogFire,        "FIRE",                {kBmpFireButton, kBmpFireButtonLit, 0}},
    {state::kFurtherIndicator,  "further indicator",   {kBmpStrokesIndicator, kBmpStrokesIndicatorLit, 0}},
    {state::kDialogAl,          "game mode (al)",      {kBmpDialogButtonAl, kBmpDialogButtonAlLit, 0}},
    {state::kDialogAutoDeploy,  "Auto Deploy",         {kBmpAutoDeploy, kBmpAutoDeployLit, 0}},
    {state::kPlayAgainLarge,    "Play Again (large)",  {kBmpPlayAgainLarge, kBmpPlayAgainLargeLit, 0}},
};

constexpr PopupCheck kPopupChecks[] = {
    {kPlayAgainTitle,        PopupCondition::kAlways,         state::kPlayAgainPopup, "Play Again (popup)", kBmpPopupPlayAgain, {10, 70, 189, 105},  {-35, -15, 35, 12}},
    {kJoiningPlayerTitle,    PopupCondition::kJoiningAllowed, state::kJoiningYes,     "Joining: Yes",       kBmpPopupYes,       {138, 88, 186, 120}, {-15, -12, 15, 12}},
    {kJoiningPlayerTitle,    PopupCondition::kJoiningDenied,  state::kJoiningNo,      "Joining: No",        kBmpPopupNo,        {179, 88, 229, 121}, {-15, -12, 15, 12}},
    {kWaitingForPlayerTitle, PopupCondition::kMissingPlayed,  state::kStartGame,      "Start Game",         kBmpPopupStartGame, {99, 133, 199, 171}, {-35, -12, 35, 12}},
};
// clang-format on

// The checks in the order above, each searched in the page's rectangle of its element (a
// position the page has no element for does not compile).
constexpr auto kElementChecks = [] {
    std::array<ElementCheck, std::size(kElementPictures)> checks{};
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const ElementPictures& element = kElementPictures[i];
        checks[i] = {element.index, element.name, element.pictures,
                     page::FindElement(element.index)->area};
    }
    return checks;
}();

// Every element of the page has its check.
static_assert(std::ranges::all_of(page::kElements, [](const page::Element& element) {
    return std::ranges::any_of(kElementChecks, [&element](const ElementCheck& check) {
        return check.index == element.position;
    });
}));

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
