#pragma once
// The target grid of the game page: 10 x 10 cells at one pitch. A cell is read from the
// colours of a 21 x 21 sampling square and clicked at that square's centre. The first cell's
// (column 0, row 0) square and click point are offsets from the playing screen's anchor; cell
// (column k, row r) lies k pitches right of it and r pitches below.

#include <cstdint>

#include "page/anchor_offsets.h"

namespace page {

inline constexpr int kGridColumns = 10;
inline constexpr int kGridRows = 10;
inline constexpr std::int32_t kCellPitch = 26;

inline constexpr Offsets kFirstCellSample = {210, 138, 230, 158};
inline constexpr PointOffset kFirstCellClick = {
    (kFirstCellSample.left + kFirstCellSample.right) / 2,
    (kFirstCellSample.top + kFirstCellSample.bottom) / 2};

}  // namespace page
