#pragma once
// The core of zentrel-read on a screenshot: the file is loaded, shown as the one window of a
// simulated desktop and read by a GameScreen as Zentrel would read the browser. Everything
// process-wide that it touches (the installed platform, the picture folder) is as before when it
// returns.

#include <string>

#include "tools/zentrel_read/findings.h"

namespace zentrel_read {

// `picturesFolder`: the folder of replacement pictures ("" for none).
Findings ReadScreenshotFile(const std::string& path, const std::string& picturesFolder);

// The same for a picture already decoded; `name` stands for the file in the reading.
Findings ReadScreenshotPicture(const LoadedPicture& picture, const std::string& name,
                               const std::string& picturesFolder);

}  // namespace zentrel_read
