#pragma once
// The checks of the board display's painting, which display_check.cpp runs in this order: the
// transparent pictures on memory DCs first, then the display over its host window, compared with
// the screen.

#include "shell/win32/zentrel_display.h"
#include "tests/shell/win32/display_host.h"
#include "tests/shell/win32/display_pixels.h"

namespace display_check {

// The transparency mask of screen-format bitmaps and DIB sections, and the marker images.
void CheckMask();
// Drawing what is not a usable bitmap leaves the destination as it was.
void CheckUnusablePictures();

// The display over `host`, `skin` being the pixels of the skin bitmap.
void CheckEraseBackground(const shell::win32::ZentrelDisplay& display);
void CheckBackground(const Host& host, const Pixels& skin);
void CheckElementPicture(shell::win32::ZentrelDisplay& display, const Host& host,
                         const Pixels& skin);
void CheckBoardPicture(shell::win32::ZentrelDisplay& display, const Host& host, const Pixels& skin);
void CheckMarker(shell::win32::ZentrelDisplay& display, const Host& host, const Pixels& skin);

}  // namespace display_check
