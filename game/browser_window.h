#pragma once
// Which windows are a web browser's: the browsers the game runs in, recognised by their
// top-level window class (the Edge frame only with its "Microsoft Edge" child). The zoom reset
// goes only to such a window, and only such a window may be one of the game's popups.

#include "platform/types.h"

namespace game {

bool IsBrowserWindow(platform::WindowHandle window);

}  // namespace game
