#pragma once
// What the support library gathers on Windows for a bug report, and where it saves one: the
// program's file and version, its settings file, the game window's title, class, rectangle and
// picture, the reports folder under the user's local application data, and the writing of a
// report's files. Free functions; everything they hand out is an owned value.

#include <windows.h>

#include <optional>
#include <string>

#include "platform/rgb_image.h"
#include "platform/win32/wide_text.h"
#include "support/bug_report.h"

namespace support {

// Text conversions and the program's own file, shared with the program.
using platform::win32::FolderOf;
using platform::win32::Narrow;
using platform::win32::ProgramPath;
using platform::win32::Widen;

// "3.5.0.0" from the file version of `programPath`'s version resource; empty when it has none.
std::string ProgramVersion(const std::wstring& programPath);

// The settings file beside the program.
std::wstring SettingsPath();

// The bytes of a file of at most `limit` bytes; nullopt when it cannot be read or is larger.
std::optional<std::string> ReadSmallFile(const std::wstring& path, std::size_t limit);

// Where reports are saved: %LOCALAPPDATA%\Zentrel\Bug reports (the system's local application
// data folder when the variable is unset, else the temporary folder). Not created here.
std::wstring ReportsRoot();

ReportTime LocalNow();

// The game window when the report is started: what the report says about it and its picture.
struct GameWindowCapture {
    GameWindowState state = GameWindowState::kNotGiven;
    GameWindowFacts facts;
    platform::RgbImage picture;  // empty when there is none
    std::string pictureNote;     // why there is none
};

// Reads the window's title, class and rectangle, and copies what the screen shows of it.
GameWindowCapture CaptureGameWindow(HWND window);

// Saves a report in a new folder under `root` (made when missing): report.txt with
// `reportText` and, unless `picture` is empty, `pictureFile` as a 24-bit BMP. The folder's path,
// or nullopt with the reason in `error` (a half-written folder is removed).
std::optional<std::wstring> SaveReport(const std::wstring& root, const ReportTime& time,
                                       const std::string& reportText,
                                       const platform::RgbImage& picture,
                                       const std::string& pictureFile, std::string& error);

}  // namespace support
