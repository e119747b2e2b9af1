// Numbers of the options dialog and its controls, shared by its dialog template and its code (so
// this header holds only #defines, which windres reads too).
#ifndef ZENTREL_RESOURCES_OPTIONS_IDS_H
#define ZENTREL_RESOURCES_OPTIONS_IDS_H

#define IDD_PROGRAM_OPTIONS 130

#define IDC_SPEED_GROUP 1001
#define IDC_JOIN_ALLOW 1014
#define IDC_JOIN_DENY 1015
#define IDC_MISSING_ROBOT 1016
#define IDC_MISSING_WAIT 1017
#define IDC_SUPPLY 1019
#define IDC_OUT_OF_TIME_EXTEND 1020
#define IDC_OUT_OF_TIME_STOP 1021
#define IDC_SOUND_TEST 1036
#define IDC_SOUND_BROWSE 1037
#define IDC_SOUND_FILE 1040
#define IDC_PLAY_TIME 1041
#define IDC_ALWAYS_PLAY_AGAIN 1042
#define IDC_ALWAYS_ON_TOP 1043
#define IDC_ALWAYS_HINT 1044
#define IDC_PLAY_SPEED 1045
#define IDC_SOUND_ON_START 1047
#define IDC_DEFAULTS 1161
#define IDC_MINIMIZE_TO_TRAY 1263

#endif
