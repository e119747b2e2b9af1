#pragma once
// The checks of the support library through the program's loader, SupportLibrary, run by
// support_check.cpp in the order declared here: the library's exports, the library loaded from
// a folder of the check's own with its bug-report window (the checks of the window run on one
// loaded library, in this order), unloading, the default folder, and folders where the library
// cannot be used.

#include <filesystem>
#include <string>

#include "shell/win32/support_library.h"
#include "tests/support/win32/workspace.h"

namespace support_check {

void CheckExports(const std::filesystem::path& library);
// Runs the checks of the bug-report window below on the library loaded from `work.app`.
void CheckLoadedLibrary(const Workspace& work);
void CheckUnloadClosesWindow(const Workspace& work);
void CheckDefaultFolder();
void CheckUnusableLibraries(const Workspace& work);

// The bug-report window, each on the loaded library.
void CheckReportWithGameWindow(shell::win32::SupportLibrary& library, const Workspace& work);
void CheckReportWithoutGameWindow(shell::win32::SupportLibrary& library, const Workspace& work);
void CheckCancel(shell::win32::SupportLibrary& library, const Workspace& work);
void CheckKeyboardMoves(shell::win32::SupportLibrary& library, const Workspace& work);
void CheckKeyboardCloses(shell::win32::SupportLibrary& library, const Workspace& work);
void CheckHelpPageMissing(shell::win32::SupportLibrary& library);

// Whether `text` contains `part`.
inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace support_check
