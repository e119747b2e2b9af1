#pragma once
// zentrel-read --window (Windows only): the same reading against the live browser window through
// the real Win32 backend; GameScreen finds the window itself, as Zentrel does. With `repeat`,
// once the area is located that many more passes are timed.

#include <string>

#include "tools/zentrel_read/reading.h"

namespace zentrel_read {

Reading ReadLiveWindow(const std::string& picturesFolder, int repeat);

}  // namespace zentrel_read
