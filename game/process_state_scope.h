#pragma once
// The process-wide state the program is built around, fresh for one run and put back as it was
// when the run ends: the settings, the colour match tolerance, the whole-window snapshot and
// the random sequence of click points. Tests, tools and simulated runs hold one, so that no run
// sees what another left behind; the list is kept here only. The reader and the engine are
// objects of their holders, fresh with them.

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
    // Holders free the windows and pictures of the run first: the snapshot is dropped here.
    ~ProcessStateScope();

private:
    SettingsRecord settings_;
    int matchTolerance_;
};

}  // namespace game
