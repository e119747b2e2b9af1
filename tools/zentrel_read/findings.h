#pragma once
// Findings: everything one run of zentrel-read found out, from a screenshot file or the live
// window, ready to be printed as text or JSON; and the run's exit status.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/zentrel_read/pass_timing.h"
#include "tools/zentrel_read/pictures_in_use.h"
#include "tools/zentrel_read/read_report.h"
#include "tools/zentrel_read/screenshot_file.h"

namespace zentrel_read {

inline constexpr int kStatusAnchorFound = 0;
inline constexpr int kStatusAnchorNotFound = 1;
inline constexpr int kStatusBadInput = 2;

// The screenshot a reading came from.
struct ScreenshotSource {
    std::string file;
    PictureFormat format = PictureFormat::kUnknown;
    std::int32_t width = 0;  // the picture's own size
    std::int32_t height = 0;
    bool padded = false;  // shown in a larger window, black at the right and bottom
};

struct Findings {
    int status = kStatusBadInput;
    std::string error;  // for kStatusBadInput: what is wrong, naming the file

    std::optional<ScreenshotSource> screenshot;  // none for the live window
    PicturesFolderInfo pictures;
    std::vector<std::string> pictureProblems;
    ReadReport report;
    std::optional<PassTiming> timing;  // --repeat
};

}  // namespace zentrel_read
