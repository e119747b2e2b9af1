#pragma once
// The four functions that zsupport.dll, Zentrel's support library, exports as plain C names: the
// library's side declares and exports them, the program's side (shell/win32/support_library.h)
// looks them up by these names and calls them through the pointer types below. Each returns
// at once and reports nothing back; none lets an exception out.

#include <windows.h>

#include "support/report_window_name.h"

#ifdef ZSUPPORT_BUILDING_DLL
#define ZSUPPORT_API extern "C" __declspec(dllexport)
#else
#define ZSUPPORT_API extern "C" __declspec(dllimport)
#endif

// Opens the page where a feature can be asked for, in the user's browser.
ZSUPPORT_API void RequestAFeature();
// Opens the help page Zentrel.html beside the program; says so in a message box when it is
// missing.
ZSUPPORT_API void HelpFile();
// Opens the maker's web site in the user's browser.
ZSUPPORT_API void Forum();
// Shows the bug-report window (top-level, class "libBRDlg", title "Send Bug Report") on the
// caller's thread and returns while it is open; the caller's message loop runs it. `origin`
// names where the report was started ("hlpmenu"); `gameWindow` is the game's window, or null
// when none was found. A second call while the window is open brings that window to the front.
ZSUPPORT_API void BugReport(const char* origin, HWND gameWindow);

namespace zsupport {

using NoArgumentsFunction = void (*)();
using BugReportFunction = void (*)(const char* origin, HWND gameWindow);

inline constexpr const char* kFileName = "zsupport.dll";
inline constexpr const char* kRequestAFeatureName = "RequestAFeature";
inline constexpr const char* kHelpFileName = "HelpFile";
inline constexpr const char* kForumName = "Forum";
inline constexpr const char* kBugReportName = "BugReport";

}  // namespace zsupport
