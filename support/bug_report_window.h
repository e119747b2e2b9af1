#pragma once
// The bug-report window of the support library: a top-level window of class "libBRDlg" titled
// "Send Bug Report" where the user describes what went wrong. Send saves the report as files in
// a new folder under the user's local application data (the window names the place; nothing is
// sent anywhere) and closes the window; Cancel, Esc or the close box closes it without files. The
// window lives on the thread that opened it and runs in that thread's message loop, whatever
// that loop is, with the keys of a dialog: Tab and Shift+Tab between the box and the buttons,
// Esc, Enter on a button, Alt with a mnemonic. It owns its state, which goes with it.

#include <windows.h>

namespace support {

// Opens the window (or brings this thread's open one to the front) and returns at once.
// `origin` may be null; `gameWindow` may be null or no longer a window.
void OpenBugReportWindow(const char* origin, HWND gameWindow);

// Unregisters the window class of `module` (the support library) when it is unloaded; its
// windows must be gone by then.
void UnregisterBugReportClass(HINSTANCE module);

}  // namespace support
