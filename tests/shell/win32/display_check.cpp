// Windows check of the board display's painting (run under Wine on Xvfb): a plain window with
// a static child in place of the main dialog's control 1009, a ZentrelDisplay over it, and
// pictures made here where the game reader would provide them. What the display paints is
// read back from the screen and compared pixel by pixel with the skin bitmap, the pictures and
// the marker image. Also checks the transparency mask and the drawing of null or unreadable
// bitmaps on memory DCs. Prints one line per failed check and "N passed, N failed"; exits
// non-zero on any failure.

#include <windows.h>

#include "controller/board_display.h"
#include "core/settings.h"
#include "engine/state_positions.h"
#include "shell/win32/gdi_objects.h"
#include "shell/win32/zentrel_display.h"
#include "tests/shell/win32/display_checks.h"
#include "tests/shell/win32/display_host.h"
#include "tests/shell/win32/display_pictures.h"
#include "tests/shell/win32/display_pixels.h"
#include "tests/win32/check.h"

int main() {
    using namespace display_check;

    CheckMask();
    CheckUnusablePictures();

    shell::win32::OwnedBitmap skinBitmap =
        shell::win32::LoadResourceBitmap(controller::kBackgroundImage);
    const Pixels skin = ReadPixels(skinBitmap.Get());
    if (!CHECK_EQ(skin.width, 227) || !CHECK_EQ(skin.height, 328)) return check::Summary();

    HandMadePictures pictures;
    pictures.elements[state::kPlayAgainPopup] =
        MakePicture(kElementWidth, kElementHeight, false, ElementColour);
    pictures.board = MakePicture(kBoardSize, kBoardSize, true, BoardColour);
    CHECK(pictures.elements[state::kPlayAgainPopup] && pictures.board);

    const Host host;
    if (!CHECK(host.Window() != nullptr && host.Control() != nullptr)) return check::Summary();
    // The display follows the default settings: the marker blinks ("Always hint").
    const SettingsRecord settings;
    shell::win32::ZentrelDisplay display(settings);
    CHECK(display.Attach(kDisplayControl, host.Window(), pictures));
    CHECK(!display.Attach(kDisplayControl, host.Window(), pictures));  // taken already
    Repaint(display);

    CheckEraseBackground(display);
    CheckBackground(host, skin);
    CheckElementPicture(display, host, skin);
    CheckBoardPicture(display, host, skin);
    CheckMarker(display, host, skin);
    return check::Summary();
}
