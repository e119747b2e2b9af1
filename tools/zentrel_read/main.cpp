// zentrel-read: shows what Zentrel sees on a screenshot of the game page (or, on Windows, in the
// live browser window): the anchor and its mark, the home icon, every screen element, the board,
// the end-of-game numbers, the pictures in use, and how near each missing element came.
//
//   zentrel-read [--json] [--pictures DIR] FILE
//   zentrel-read --window [--json] [--pictures DIR] [--repeat N]     (Windows)
//
// Exit status: 0 the anchor was found, 1 it was not, 2 a bad file or bad arguments.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/zentrel_read/pictures_in_use.h"
#include "tools/zentrel_read/read_options.h"
#include "tools/zentrel_read/read_screenshot.h"
#include "tools/zentrel_read/report_output.h"

#if defined(_WIN32)
#include "platform/win32/win32_system.h"
#include "tools/zentrel_read/live_window.h"
#endif

namespace {

int BadArguments(const std::string& error) {
    std::fprintf(stderr, "zentrel-read: %s\n%s", error.c_str(),
                 std::string(zentrel_read::ReadUsage()).c_str());
    return zentrel_read::kStatusBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zentrel_read;
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    ReadOptions options;
    std::string error;
    if (!ParseReadOptions(args, options, error)) return BadArguments(error);

    const std::string pictures = options.picturesGiven ? options.pictures : DefaultPicturesFolder();
    Findings reading;
    if (options.window) {
#if defined(_WIN32)
        platform::win32::Win32System os;
        reading = ReadLiveWindow(os, pictures, options.repeat);
#else
        return BadArguments("--window reads a live browser window; it works on Windows only");
#endif
    } else {
        reading = ReadScreenshotFile(options.file, pictures);
    }
    if (reading.status == kStatusBadInput) {
        std::fprintf(stderr, "zentrel-read: %s\n", reading.error.c_str());
        return kStatusBadInput;
    }
    const std::string text = options.json ? JsonReport(reading) : TextReport(reading);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    return reading.status;
}
