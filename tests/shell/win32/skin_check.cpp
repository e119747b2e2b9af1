// The skinned dialog on Windows, checked against the pixels on the screen: the skin fills the
// client area, pane texts appear in white inside their rectangles only, the hidden pane controls
// answer WM_GETTEXT, the AutoPlay look swaps the button faces and enables the hint buttons as
// it should, the panes follow size changes, the collapsed window shows the skin from row 232,
// and the buttons light up, press and click under the real pointer. The dialog runs modally;
// its first timer tick runs the script and ends it. Before it, the dialog framework on its own:
// the data exchange of a check box, a trackbar, a list and an edit field through OK and Cancel.
// Prints each failure and "N passed, N failed"; exits non-zero on any failure.

#include <windows.h>
// after windows.h, whose types it uses
#include <commctrl.h>

#include "tests/shell/win32/skin_checks.h"
#include "tests/win32/check.h"

int main() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    skin_check::CheckDialogFramework();
    skin_check::CheckSkinDialog();
    return check::Summary();
}
