#pragma once
// The positions of the StateString, one name for each screen element of the game that a read
// reports. The game reader, the engine and the
// practice table all use these names (the table keeps its own geometry); this header depends
// on nothing, so that any of them can include it.

#include <cstddef>

namespace state {
// 100..111: buttons, answered as action codes. 100 itself belongs to no element.
inline constexpr std::size_t kFirstButton = 100;
inline constexpr std::size_t kDialogOkay = 101;       // notice after a ship of ours sank
inline constexpr std::size_t kDialogNa = 102;         // final-round notice
inline constexpr std::size_t kDialogOkayLower = 103;  // notice after a weapon was collected
inline constexpr std::size_t kDialogFire = 104;       // FIRE to begin
inline constexpr std::size_t kDialogAl = 105;         // the game-mode choice
inline constexpr std::size_t kDialogAutoDeploy = 106;
inline constexpr std::size_t kJoiningNo = 107;
inline constexpr std::size_t kPlayAgainPopup = 108;
inline constexpr std::size_t kJoiningYes = 109;
inline constexpr std::size_t kStartGame = 110;
inline constexpr std::size_t kPlayAgainLarge = 111;
inline constexpr std::size_t kLastButton = 111;
inline constexpr std::size_t kDontExtend = 112;
inline constexpr std::size_t kExtend = 113;
inline constexpr std::size_t kFurtherIndicator = 115;
inline constexpr std::size_t kGridReady = 116;
inline constexpr std::size_t kShip4First = 117;
inline constexpr std::size_t kShip3First = 118;
inline constexpr std::size_t kShip3Second = 119;
inline constexpr std::size_t kShip4Second = 120;
inline constexpr std::size_t kTurnFirst = 121;
inline constexpr std::size_t kShip2 = 122;
inline constexpr std::size_t kShip5 = 123;
inline constexpr std::size_t kTurnSecond = 124;
inline constexpr std::size_t kWeaponSquare = 125;  // 2 x 2 block
inline constexpr std::size_t kWeaponSuppressed = 126;
inline constexpr std::size_t kWeaponCross = 127;
inline constexpr std::size_t kWeaponRow = 128;
}  // namespace state
