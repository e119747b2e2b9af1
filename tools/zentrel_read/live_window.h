#pragma once
// zentrel-read --window: the same reading against a live desktop, through whichever platform
// system is given (the real Win32 backend in zentrel-read.exe; a simulated desktop in tests).
// GameScreen finds the browser window itself, as Zentrel does, so the passes may also reset the
// browser's zoom and correct its size as Zentrel would. With `repeat`, once the area is located
// that many more passes are timed.

#include <string>

#include "platform/system.h"
#include "tools/zentrel_read/findings.h"

namespace zentrel_read {

Findings ReadLiveWindow(platform::System& os, const std::string& picturesFolder, int repeat);

}  // namespace zentrel_read
