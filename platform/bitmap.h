#pragma once
// Bitmap: an owned platform bitmap (an HBITMAP on Windows, a pixel block on the simulated
// desktop). Move-only; the destructor hands it back to the system that made it.

#include <cstdint>
#include <utility>

namespace platform {

class System;

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(System* owner, std::uintptr_t handle) : owner_(owner), handle_(handle) {}
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    Bitmap(Bitmap&& other) noexcept
        : owner_(std::exchange(other.owner_, nullptr)), handle_(std::exchange(other.handle_, 0)) {}
    Bitmap& operator=(Bitmap&& other) noexcept {
        if (this != &other) {
            Reset();
            owner_ = std::exchange(other.owner_, nullptr);
            handle_ = std::exchange(other.handle_, 0);
        }
        return *this;
    }
    ~Bitmap() { Reset(); }

    explicit operator bool() const { return handle_ != 0; }
    std::uintptr_t Handle() const { return handle_; }
    System* Owner() const { return owner_; }

    // Frees the bitmap now; the value becomes null.
    void Reset();

private:
    System* owner_ = nullptr;
    std::uintptr_t handle_ = 0;
};

}  // namespace platform
