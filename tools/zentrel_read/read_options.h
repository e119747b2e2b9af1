#pragma once
// The command line of zentrel-read:
//
//   zentrel-read [--json] [--pictures DIR] FILE
//   zentrel-read --window [--json] [--pictures DIR] [--repeat N]     (Windows)
//
// Parsed into a plain record; nothing is opened or checked on disk here.

#include <string>
#include <string_view>
#include <vector>

namespace zentrel_read {

struct ReadOptions {
    bool json = false;
    bool window = false;
    bool picturesGiven = false;
    std::string pictures;  // --pictures DIR
    std::string file;      // the screenshot, without --window
    int repeat = 0;        // --repeat N, with --window: timed passes after the area is found
};

// The most timed passes one run makes.
inline constexpr int kMaxRepeat = 100000;

// Fills `options` from the arguments (the program name not included). False with a message
// in `error` for an unknown option, a missing or extra value, a bad number, or a combination
// that makes no sense (no FILE, FILE with --window, --repeat without --window).
bool ParseReadOptions(const std::vector<std::string_view>& args, ReadOptions& options,
                      std::string& error);

// The usage text, several lines.
std::string_view ReadUsage();

}  // namespace zentrel_read
