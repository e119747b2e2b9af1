// Numbers of the About box's template and controls, shared by its resource script and
// shell/win32/about_dialog.cpp (so this header holds only #defines, which windres reads too).
#ifndef ZENTREL_RESOURCES_ABOUT_IDS_H
#define ZENTREL_RESOURCES_ABOUT_IDS_H

#define IDD_ABOUT_BOX 100
// The rights notice, filled in at initialisation from the build settings.
#define IDC_ABOUT_RIGHTS 1064
// Hidden, bordered: only their rectangles are used, to place the painted link texts and to
// test the pointer.
#define IDC_ABOUT_WEB_LINK 1062
#define IDC_ABOUT_CONTACT_LINK 1063
// Filled in at paint time, in the notice font.
#define IDC_ABOUT_LEGAL_WARNING 1000
#define IDC_ABOUT_TRADEMARK 999

#endif
