// Numbers of Zentrel.exe's dialogs, controls, menus and commands, shared by the resource script
// and the main window's code (so this header holds only #defines, which windres reads too).
#ifndef ZENTREL_RESOURCES_APP_IDS_H
#define ZENTREL_RESOURCES_APP_IDS_H

#define IDD_MAIN_DIALOG 102
#define IDR_MAIN_MENU 129
#define IDR_TRAY_MENU 137
#define IDI_MAIN_ICON 128
#define IDI_PLAY_SMALL 133
#define IDI_FOLDER_SMALL 134
#define IDB_SKIN 156

#define IDC_AUTOPLAY 1003
#define IDC_SHOW_HINT 1004
#define IDC_PLAY_HINT 1005
#define IDC_COLLAPSE 1006
#define IDC_DISPLAY 1009

#define ID_OPTIONS_PROGRAM 32771
#define ID_OPTIONS_REQUEST_FEATURE 32772
#define ID_HELP_ABOUT 32774
#define ID_HELP_WEBSITE 32775
#define ID_HELP_BUG_REPORT 32777
#define ID_ROOM_POGO 32778
#define ID_ROOM_CLASSIC 32779
#define ID_HELP_INSTRUCTIONS 32781
#define ID_ROOM_SPEEDY 32782
#define ID_ROOM_CUSTOM 32783
#define ID_TRAY_RESTORE 32789
#define ID_TRAY_OPTIONS 32791
#define ID_APP_EXIT 57665

#endif
