#pragma once
// AimInterposer: a platform::System for tests that passes every call on to another one and
// lets the world change at the worst moment of a click: right after the program has moved the
// pointer onto its aim (an absolute move without a button), before anything else of the click
// is sent. The change runs once, on the first such move after it is armed; a change armed for
// the read-back instead runs when the program next asks where the pointer is after that move.
// Install it over the desktop with a platform::ScopedSystem of its own.

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/forwarding_system.h"

class AimInterposer final : public platform::ForwardingSystem {
public:
    using ForwardingSystem::ForwardingSystem;

    // `change` runs once, just after the next aiming move.
    void AfterAim(std::function<void()> change) {
        afterAim_ = std::move(change);
        afterReadBack_ = nullptr;
    }
    // `change` runs once, just after the pointer is read back following the next aiming move.
    void AfterReadBack(std::function<void()> change) {
        afterReadBack_ = std::move(change);
        afterAim_ = nullptr;
    }
    int Changes() const { return changes_; }
    // While set, the system accepts no mouse input (as SendInput refuses input to a window of
    // a higher integrity level).
    bool refuseInput = false;

    unsigned SendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) override {
        if (refuseInput) return 0;
        const unsigned accepted = Inner().SendMouseInput(dx, dy, flags);
        constexpr std::uint32_t kAim =
            platform::mouse::kMove | platform::mouse::kAbsolute | platform::mouse::kVirtualDesk;
        if (flags == kAim) {
            aimed_ = true;
            Run(afterAim_);
        }
        return accepted;
    }
    platform::Point CursorPos() override {
        const platform::Point at = Inner().CursorPos();
        if (aimed_) Run(afterReadBack_);
        return at;
    }

private:
    void Run(std::function<void()>& change) {
        if (!change) return;
        const std::function<void()> once = std::move(change);
        change = nullptr;
        aimed_ = false;
        ++changes_;
        once();
    }

    std::function<void()> afterAim_;
    std::function<void()> afterReadBack_;
    bool aimed_ = false;
    int changes_ = 0;
};
