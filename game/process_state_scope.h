#pragma once
// The process-wide state the program is built around, fresh for one run and put back as it was
// when the run ends: the settings, liveBoard, the engine's memory and seed, the colour match
// tolerance, the whole-window snapshot and the random sequence of click points. Tests, tools and
// simulated runs hold one, so that no run sees what another left behind; the list is kept here
// only.

#include <cstdint>
#include <optional>

#include "core/settings.h"
#include "engine/board.h"

namespace game {

// How a fresh run starts.
struct FreshStart {
    // The engine's base seed (computation n uses seed + n); none: seeded from the clock.
    std::optional<std::uint64_t> engineSeed = 11;
    std::uint32_t randomSeed = 1;
};

class ProcessStateScope {
public:
    // Waits until no computation runs; a run on virtual time also carries out those it holds.
    using EngineWait = void (*)();

    explicit ProcessStateScope(FreshStart start = {}, EngineWait waitForEngine = nullptr);
    ProcessStateScope(const ProcessStateScope&) = delete;
    ProcessStateScope& operator=(const ProcessStateScope&) = delete;
    // Holders free the windows and pictures of the run first: the snapshot is dropped here.
    ~ProcessStateScope();

private:
    void WaitForEngine() const;

    EngineWait waitForEngine_;
    SettingsRecord settings_;
    Board board_;
    int matchTolerance_;
    std::optional<std::uint64_t> engineSeed_;
};

}  // namespace game
