#pragma once
// The checks of the skin check program, which skin_check.cpp runs in this order: the dialog
// framework on its own, then the skinned dialog under its script.

namespace skin_check {

// The data exchange of a check box, a trackbar, a list and an edit field through OK and Cancel,
// and a template the program lacks.
void CheckDialogFramework();
// The skinned dialog run modally; its first timer tick runs the script (SkinCheckDialog) and
// ends it.
void CheckSkinDialog();

}  // namespace skin_check
