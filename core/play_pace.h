#pragma once
// The pause between two actions of auto-play, the one pace that the play tick and a run of
// several clicks both keep.

#include <algorithm>
#include <cstdint>

#include "core/setting_fields.h"

// PlaySpeed x 301 ms (301, not 300). A speed outside its range (1..10) counts as the nearest
// end.
inline std::uint32_t PlayPace(int playSpeed) {
    const int speed = std::clamp(playSpeed, kPlaySpeedRange.lowest, kPlaySpeedRange.highest);
    return static_cast<std::uint32_t>(speed) * 301U;
}
