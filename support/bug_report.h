#pragma once
// The text of a bug report and the name of the folder it is saved in, made from facts that the
// support library gathers on Windows (support/report_facts_win32.h). Portable and stateless, so
// that the report's layout is tested natively. Texts are 8-bit strings in the program's
// character set; the report uses CR LF line ends throughout, as Windows' text editors expect,
// and every fact from outside the user's own text and the settings file is one line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace support {

// A local calendar time, as the clock gives it.
struct ReportTime {
    int year = 0;
    int month = 0;  // 1 to 12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// "2026-12-13 04:07:42".
std::string FormatReportTime(const ReportTime& time);

// The name of a report's folder: "2026-12-13 04-07-42" (no ':' in a file name); `attempt` 2 and
// up add " (2)", " (3)", ... for reports saved within the same second.
std::string ReportFolderName(const ReportTime& time, int attempt);

// The game window as it was when the report was started. Rectangle in screen pixels, right and
// bottom exclusive.
struct GameWindowFacts {
    std::string title;
    std::string className;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool minimised = false;
};

// What the caller said about the game window.
enum class GameWindowState {
    kNotGiven,  // a null handle: no game window had been found
    kGone,      // a handle that no longer names a window
    kFound,
};

struct BugReportFacts {
    std::string description;  // what the user typed
    ReportTime savedAt;
    std::string programPath;
    std::string programVersion;  // empty when the program has no version information
    std::string libraryVersion;
    std::optional<std::string> origin;  // the caller's text argument; nullopt for a null pointer
    GameWindowState gameState = GameWindowState::kNotGiven;
    GameWindowFacts game;     // when kFound
    std::string pictureFile;  // the picture's file name in the folder, empty for none
    std::string pictureNote;  // why there is no picture, when there is none
    std::string settingsPath;
    std::optional<std::string> settingsText;  // nullopt when the file could not be read
};

// The whole of report.txt.
std::string ComposeReport(const BugReportFacts& facts);

// `text` as one line of the report: every control character shown as an escape ("\r", "\n",
// "\t", else "\xNN"), so that a text from outside (a window's title, a caller's argument)
// cannot start lines of its own. Other bytes stay as they are, a backslash too, so that paths
// read as paths.
std::string OneLine(std::string_view text);

// `text` with every line end (CR LF, a lone LF or a lone CR) made CR LF.
std::string WithCrLf(std::string_view text);

// At most `limit` characters of a C string (which may be null: nullopt); for a caller's text
// argument, which the library reads without knowing its length.
std::optional<std::string> BoundedText(const char* text, std::size_t limit);

}  // namespace support
