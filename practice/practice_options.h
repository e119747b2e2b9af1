#pragma once
// PracticeOptions: what Practice.exe takes from its command line (seed, event frequencies,
// delays, zoom, log file). Portable parsing of already-split arguments; the exe's entry point
// hands them over.

#include <string>
#include <vector>

#include "practice/game_config.h"
#include "practice/table_host.h"

namespace practice {

struct PracticeOptions {
    GameConfig game;
    // The zoom, the zoom Ctrl+0 returns to, the display's scale and the resampling filter.
    PageDisplay display;
    std::string logPath;  // empty: "Practice.log" beside the exe
    std::string error;    // set when an argument was not understood
};

// Arguments: --seed N, --popups never|sometimes|always, --popup-place clear|anywhere,
// --dialogs never|sometimes|always,
// --out-of-time P, --pods P, --jam P (chances 0 to 1), --opponent-ms N, --turn-limit-ms N,
// --zoom N, --default-zoom N (percent, 25 to 500), --device-scale N (percent, 50 to 400),
// --resample nearest|bilinear|bicubic|area, --colours exact|+N|-N|565 (N 1 to 8), --log PATH.
PracticeOptions ParsePracticeOptions(const std::vector<std::string>& args);

}  // namespace practice
