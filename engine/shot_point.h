#pragma once
// ShotPoint: the click point of a chosen cell, in window coordinates of the game window.
// (-1, -1) means "no shot".

#include <cstdint>

// Aligned to its size: the engine hands it over in a std::atomic, which every compiler can then
// load and store without a lock (clang otherwise calls libatomic).
struct alignas(8) ShotPoint {
    std::int32_t x = -1;
    std::int32_t y = -1;

    bool IsValid() const { return x >= 0 && y >= 0; }
    friend bool operator==(const ShotPoint&, const ShotPoint&) = default;
};
