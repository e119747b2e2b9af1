#pragma once
// The process-wide state the program is built around, fresh for one run and put back as it was
// when the run ends: the settings and the random sequence of click points. Tests, tools and
// simulated runs hold one, so that no run sees what another left behind; the list is kept here
// only. The reader (with its window snapshot) and the engine are objects of their holders,
// fresh with them.

#include <cstdint>

#include "core/settings.h"

namespace game {

// How a fresh run starts.
struct FreshStart {
    std::uint32_t randomSeed = 1;
};

class ProcessStateScope {
public:
    explicit ProcessStateScope(FreshStart start = {});
    ProcessStateScope(const ProcessStateScope&) = delete;
    ProcessStateScope& operator=(const ProcessStateScope&) = delete;
    ~ProcessStateScope();

private:
    SettingsRecord settings_;
};

}  // namespace game
