#pragma once
// Rect: a rectangle of pixels whose four edges all belong to it, as the capture and search
// operations take them: right - left + 1 columns, bottom - top + 1 rows. A plain value.

#include <cstdint>

namespace screen {

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    // Computed in 64 bits: the edges may be any 32-bit values.
    std::int64_t Width() const { return std::int64_t{right} - left + 1; }
    std::int64_t Height() const { return std::int64_t{bottom} - top + 1; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace screen
