// The bug report's text and folder names: the times zero-padded, the folder names free of ':'
// and numbered within one second, every line end made CR LF, the caller's text read no further
// than its limit, and what the report says about the game window and the settings file in
// each case.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/bug_report.h"

namespace support {
namespace {

constexpr ReportTime kMorning{2026, 3, 7, 4, 5, 9};

TEST(BugReportNames, TimesAndFolderNames) {
    EXPECT_EQ(FormatReportTime(kMorning), "2026-03-07 04:05:09");
    EXPECT_EQ(FormatReportTime(ReportTime{2026, 12, 31, 23, 59, 58}), "2026-12-31 23:59:58");

    struct Case {
        int attempt;
        const char* name;
    };
    // Attempt 1 is the plain name; a second report within the same second is numbered.
    const Case cases[] = {{0, "2026-03-07 04-05-09"},
                          {1, "2026-03-07 04-05-09"},
                          {2, "2026-03-07 04-05-09 (2)"},
                          {10, "2026-03-07 04-05-09 (10)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("attempt " + std::to_string(c.attempt));
        const std::string name = ReportFolderName(kMorning, c.attempt);
        EXPECT_EQ(name, c.name);
        // Characters Windows refuses in a file name.
        EXPECT_EQ(name.find_first_of("\\/:*?\"<>|"), std::string::npos);
    }
}

TEST(BugReportText, LineEndsBecomeCrLf) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"", ""},
        {"one line", "one line"},
        {"a\nb", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\n\nb", "a\r\n\r\nb"},
        {"a\r\n\r\nb", "a\r\n\r\nb"},
        // A CR before a CR LF is a line of its own.
        {"a\r\r\nb", "a\r\n\r\nb"},
        {"\n", "\r\n"},
        {"end\r", "end\r\n"},
        {"tab\tstays", "tab\tstays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("input \"") + c.in + "\"");
        EXPECT_EQ(WithCrLf(c.in), c.out);
    }
}

TEST(BugReportText, OneLineShowsControlCharactersAsEscapes) {
    struct Case {
        std::string_view in;
        const char* out;
    };
    // clang-format off
    const Case cases[] = {
        {"", ""},
        {"Battleship - Pogo", "Battleship - Pogo"},
        {"a\nsupply=1", "a\\nsupply=1"},
        {"a\r\nb\rc", "a\\r\\nb\\rc"},
        {"tab\there", "tab\\there"},
        {"\x1b[2J\x7f\x01", "\\x1B[2J\\x7F\\x01"},
        {std::string_view("nul\0x", 5), "nul\\x00x"},
        {"C:\\Games\\Zentrel.exe", "C:\\Games\\Zentrel.exe"},  // a backslash stays
        {"caf\xE9 \x80", "caf\xE9 \x80"},                    // 8-bit characters stay
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(OneLine(c.in), c.out);
    }
}

TEST(BugReportText, CallerTextIsReadUpToItsLimit) {
    EXPECT_EQ(BoundedText(nullptr, 10), std::nullopt);
    EXPECT_EQ(BoundedText("", 10), std::string());
    EXPECT_EQ(BoundedText("hlpmenu", 256), std::string("hlpmenu"));
    EXPECT_EQ(BoundedText("hlpmenu", 7), std::string("hlpmenu"));
    // Cut, and no byte beyond the limit is read: the array has no terminating NUL at 3.
    const char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(BoundedText(unterminated, 3), std::string("abc"));
    EXPECT_EQ(BoundedText("hlpmenu", 3), std::string("hlp"));
}

class BugReportCompose : public ::testing::Test {
protected:
    BugReportCompose() {
        facts.description = "The hint\nblinked on a sunk ship.\n\n";
        facts.savedAt = kMorning;
        facts.programPath = "C:\\Games\\Zentrel\\Zentrel.exe";
        facts.programVersion = "3.5.0.0";
        facts.libraryVersion = "3.5";
        facts.origin = "hlpmenu";
        facts.settingsPath = "C:\\Games\\Zentrel\\Quorvex.ini";
        facts.settingsText = "[SPEED]\nPlaySpeed=4\n";
    }

    // The report's lines, split at CR LF; a lone LF or CR fails the check.
    std::vector<std::string> Lines() const {
        const std::string text = ComposeReport(facts);
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "the report ends without a line end";
            if (end == std::string::npos) break;
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "line \"" << line << "\"";
        }
        return lines;
    }

    bool HasLine(const std::string& wanted) const {
        for (const std::string& line : Lines()) {
            if (line == wanted) return true;
        }
        return false;
    }

    // The lines after `heading`'s underline up to the next blank line.
    std::vector<std::string> Section(const std::string& heading) const {
        const std::vector<std::string> lines = Lines();
        std::vector<std::string> body;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            if (lines[i] != heading) continue;
            EXPECT_EQ(lines[i + 1], std::string(heading.size(), '-'));
            for (std::size_t j = i + 2; j < lines.size() && !lines[j].empty(); ++j) {
                body.push_back(lines[j]);
            }
            return body;
        }
        ADD_FAILURE() << "no section \"" << heading << "\"";
        return body;
    }

    BugReportFacts facts;
};

TEST_F(BugReportCompose, HeaderLinesNameTheProgramAndWhereTheReportStarted) {
    EXPECT_EQ(Lines().front(), "Zentrel bug report");
    EXPECT_TRUE(HasLine("Saved: 2026-03-07 04:05:09"));
    EXPECT_TRUE(HasLine("Program: C:\\Games\\Zentrel\\Zentrel.exe"));
    EXPECT_TRUE(HasLine("Program version: 3.5.0.0"));
    EXPECT_TRUE(HasLine("Support library version: 3.5"));
    EXPECT_TRUE(HasLine("Started from: \"hlpmenu\""));

    facts.programVersion.clear();
    facts.origin.reset();
    EXPECT_TRUE(HasLine("Program version: unknown"));
    EXPECT_TRUE(HasLine("Started from: (no text)"));
}

TEST_F(BugReportCompose, TheUsersTextKeepsItsLinesWithoutTrailingBlankLines) {
    const std::vector<std::string> body = Section("What went wrong");
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[0], "The hint");
    EXPECT_EQ(body[1], "blinked on a sunk ship.");
    // The next section follows after exactly one blank line.
    const std::vector<std::string> lines = Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "blinked on a sunk ship.") continue;
        ASSERT_LT(i + 2, lines.size());
        EXPECT_EQ(lines[i + 1], "");
        EXPECT_EQ(lines[i + 2], "Game window");
    }
}

TEST_F(BugReportCompose, GameWindowInEachState) {
    struct Case {
        GameWindowState state;
        const char* firstLine;
    };
    const Case cases[] = {
        {GameWindowState::kNotGiven,
         "no game window found (Zentrel had not found the game when the report was started)"},
        {GameWindowState::kGone,
         "no game window found (the window Zentrel had found no longer exists)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine);
        facts.gameState = c.state;
        // Facts left over from elsewhere are not reported for a window that is not there.
        facts.game.title = "Stale title";
        const std::vector<std::string> body = Section("Game window");
        ASSERT_EQ(body.size(), 1u);
        EXPECT_EQ(body[0], c.firstLine);
    }

    facts.gameState = GameWindowState::kFound;
    facts.game =
        GameWindowFacts{"Battleship - Pogo", "Chrome_WidgetWin_1", -8, 20, 1032, 788, false};
    facts.pictureFile = "game.bmp";
    const std::vector<std::string> body = Section("Game window");
    const std::vector<std::string> expected = {
        "Title: Battleship - Pogo",
        "Class: Chrome_WidgetWin_1",
        // 1032 - (-8) = 1040 wide, 788 - 20 = 768 high.
        "Rectangle: left -8, top 20, right 1032, bottom 788 (1040 x 768 pixels)",
        "Minimised: no",
        "Picture: game.bmp",
    };
    EXPECT_EQ(body, expected);

    facts.game.minimised = true;
    facts.pictureFile.clear();
    facts.pictureNote = "the window was minimised";
    const std::vector<std::string> minimised = Section("Game window");
    ASSERT_EQ(minimised.size(), 5u);
    EXPECT_EQ(minimised[3], "Minimised: yes");
    EXPECT_EQ(minimised[4], "Picture: none (the window was minimised)");
}

TEST_F(BugReportCompose, AFactFromOutsideStaysOnItsOwnLine) {
    // A window's title or class, the caller's text or a path with a line break in it would
    // otherwise add lines of its own, such as one that looks like a setting.
    using Setter = void (*)(BugReportFacts&, const std::string&);
    struct Case {
        const char* field;
        Setter set;
        const char* expectedLine;  // for the value "x\nsupply=1\r\n\r"
    };
    // clang-format off
    const Case cases[] = {
        {"title", [](BugReportFacts& f, const std::string& v) { f.game.title = v; },
         "Title: x\\nsupply=1\\r\\n\\r"},
        {"class", [](BugReportFacts& f, const std::string& v) { f.game.className = v; },
         "Class: x\\nsupply=1\\r\\n\\r"},
        {"caller's text", [](BugReportFacts& f, const std::string& v) { f.origin = v; },
         "Started from: \"x\\nsupply=1\\r\\n\\r\""},
        {"program", [](BugReportFacts& f, const std::string& v) { f.programPath = v; },
         "Program: x\\nsupply=1\\r\\n\\r"},
        {"program version", [](BugReportFacts& f, const std::string& v) { f.programVersion = v; },
         "Program version: x\\nsupply=1\\r\\n\\r"},
        {"library version", [](BugReportFacts& f, const std::string& v) { f.libraryVersion = v; },
         "Support library version: x\\nsupply=1\\r\\n\\r"},
        {"picture", [](BugReportFacts& f, const std::string& v) { f.pictureFile = v; },
         "Picture: x\\nsupply=1\\r\\n\\r"},
        {"settings path", [](BugReportFacts& f, const std::string& v) { f.settingsPath = v; },
         "File: x\\nsupply=1\\r\\n\\r"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        BugReportFacts saved = facts;
        facts.gameState = GameWindowState::kFound;
        facts.game = GameWindowFacts{"Battleship - Pogo", "Chrome_WidgetWin_1", 0, 0, 8, 8, false};
        facts.pictureFile = "game.bmp";
        facts.settingsText.reset();
        c.set(facts, "x\nsupply=1\r\n\r");
        // Lines() fails on any line end that is not CR LF.
        const std::vector<std::string> lines = Lines();
        EXPECT_TRUE(HasLine(c.expectedLine));
        for (const std::string& line : lines) EXPECT_NE(line, "supply=1");
        facts = saved;
    }
}

TEST_F(BugReportCompose, RectangleWidthDoesNotOverflow) {
    facts.gameState = GameWindowState::kFound;
    facts.game.left = -2147483647 - 1;
    facts.game.right = 2147483647;
    facts.game.top = 0;
    facts.game.bottom = 1;
    const std::vector<std::string> body = Section("Game window");
    ASSERT_GE(body.size(), 3u);
    EXPECT_EQ(body[2],
              "Rectangle: left -2147483648, top 0, right 2147483647, bottom 1 "
              "(4294967295 x 1 pixels)");
}

TEST_F(BugReportCompose, SettingsFileTextOrWhyItIsMissing) {
    const std::vector<std::string> lines = Lines();
    const std::vector<std::string> settings = Section("Settings file");
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0], "File: C:\\Games\\Zentrel\\Quorvex.ini");
    // The file's text follows after a blank line, its LF line ends made CR LF, and closes the
    // report.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], "[SPEED]");
    EXPECT_EQ(lines.back(), "PlaySpeed=4");

    facts.settingsText.reset();
    const std::vector<std::string> missing = Section("Settings file");
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[1],
              "(the file could not be read; Zentrel may not have saved its settings yet)");
}

}  // namespace
}  // namespace support
