#pragma once
// Which windows are a web browser's: the browsers the game runs in, recognised by their
// top-level window class (the Edge frame only with its "Microsoft Edge" child). The zoom reset
// goes only to such a window, and only such a window may be one of the game's popups.

#include <string>

#include "platform/types.h"

namespace game {

bool IsBrowserWindow(platform::WindowHandle window);
// As IsBrowserWindow, for a window whose class name (read with a buffer of 100) is known.
bool IsBrowserWindow(platform::WindowHandle window, const std::string& className);
// Whether a window of this class may be a browser's: it is one, or it is the Edge frame, which
// is one only with its child.
bool MayBeBrowserClass(const std::string& className);

}  // namespace game
