// The bug report's text (support/bug_report.h) from any facts. The facts come from outside
// the program: the game window's title and class, paths, version texts and the caller's text
// argument are one-line fields, the user's description and the settings file's text are
// blocks of lines.
//
// Input: fields cut at the first byte: description, program path, program version, library
// version, caller's text, window title, window class, picture file, picture note, settings
// path, settings text, then bytes for the rest (whether the caller's text and the settings
// text are there, the game window's state, minimised, its rectangle, the time, the folder
// attempt, a limit). Properties:
//
// - the report is CR LF throughout: every LF follows a CR and every CR comes before an LF;
// - no one-line field adds a line: the report has as many lines as the report of the same
//   facts with every non-empty one-line field replaced by a plain word;
// - a one-line field without control characters appears in the report as it is;
// - WithCrLf keeps every character but the line ends, and makes each line end (CR LF, a lone
//   LF, a lone CR) one CR LF;
// - folder names hold no character that Windows refuses in a file name;
// - BoundedText reads up to the limit or the first NUL.

#include "support/bug_report.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"

namespace {

// CR LF, a lone LF and a lone CR: one line end each.
std::size_t LineEnds(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++count;
        }
    }
    return count;
}

std::string WithoutLineEnds(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c != '\r' && c != '\n') out += c;
    }
    return out;
}

bool CrLfThroughout(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
    }
    return true;
}

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// Every one-line field of the facts.
std::vector<std::string*> OneLineFields(support::BugReportFacts& facts) {
    std::vector<std::string*> fields = {
        &facts.programPath,    &facts.programVersion, &facts.libraryVersion, &facts.game.title,
        &facts.game.className, &facts.pictureFile,    &facts.pictureNote,    &facts.settingsPath};
    if (facts.origin) fields.push_back(&*facts.origin);
    return fields;
}

// The one-line fields that the report shows for these facts.
std::vector<const std::string*> ShownOneLineFields(const support::BugReportFacts& facts) {
    std::vector<const std::string*> fields = {&facts.programPath, &facts.programVersion,
                                              &facts.libraryVersion, &facts.settingsPath};
    if (facts.origin) fields.push_back(&*facts.origin);
    if (facts.gameState == support::GameWindowState::kFound) {
        fields.push_back(&facts.game.title);
        fields.push_back(&facts.game.className);
        fields.push_back(facts.pictureFile.empty() ? &facts.pictureNote : &facts.pictureFile);
    }
    return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> fields = fuzz::SeparatedFields(data, size);
    const auto field = [&](std::size_t i) { return std::string(fuzz::FieldOr(fields, i)); };
    const std::string_view numbers = fuzz::FieldOr(fields, 11);
    fuzz::ByteReader in(reinterpret_cast<const std::uint8_t*>(numbers.data()), numbers.size());
    const std::uint8_t flags = in.U8();

    support::BugReportFacts facts;
    facts.description = field(0);
    facts.programPath = field(1);
    facts.programVersion = field(2);
    facts.libraryVersion = field(3);
    if ((flags & 1) == 0) facts.origin = field(4);
    facts.game.title = field(5);
    facts.game.className = field(6);
    facts.pictureFile = field(7);
    facts.pictureNote = field(8);
    facts.settingsPath = field(9);
    if ((flags & 2) == 0) facts.settingsText = field(10);
    switch ((flags >> 2) & 3) {
        case 0:
            facts.gameState = support::GameWindowState::kNotGiven;
            break;
        case 1:
            facts.gameState = support::GameWindowState::kGone;
            break;
        default:
            facts.gameState = support::GameWindowState::kFound;
            break;
    }
    facts.game.minimised = (flags & 16) != 0;
    facts.game.left = static_cast<std::int32_t>(in.U32());
    facts.game.top = static_cast<std::int32_t>(in.U32());
    facts.game.right = static_cast<std::int32_t>(in.U32());
    facts.game.bottom = static_cast<std::int32_t>(in.U32());
    support::ReportTime& time = facts.savedAt;
    for (int* part : {&time.year, &time.month, &time.day, &time.hour, &time.minute, &time.second}) {
        *part = static_cast<std::int16_t>(in.U16());
    }
    const int attempt = static_cast<std::int8_t>(in.U8());
    const std::size_t limit = in.U16();

    const std::string report = support::ComposeReport(facts);
    FUZZ_REQUIRE(report.starts_with("Zentrel bug report\r\n\r\n"),
                 "the report opens with its title");
    FUZZ_REQUIRE(CrLfThroughout(report), "the report is CR LF throughout");

    support::BugReportFacts plain = facts;
    for (std::string* text : OneLineFields(plain)) {
        if (!text->empty()) *text = "word";
    }
    FUZZ_REQUIRE(LineEnds(report) == LineEnds(support::ComposeReport(plain)),
                 "no one-line field adds a line to the report");
    for (const std::string* text : ShownOneLineFields(facts)) {
        if (!HasControlCharacter(*text)) {
            FUZZ_REQUIRE(report.find(*text) != std::string::npos,
                         "a one-line field without control characters appears as it is");
        }
    }

    for (const std::string_view block : {fuzz::FieldOr(fields, 0), fuzz::FieldOr(fields, 10)}) {
        const std::string crlf = support::WithCrLf(block);
        FUZZ_REQUIRE(CrLfThroughout(crlf), "WithCrLf makes every line end CR LF");
        FUZZ_REQUIRE(LineEnds(crlf) == LineEnds(block), "WithCrLf keeps the number of line ends");
        FUZZ_REQUIRE(WithoutLineEnds(crlf) == WithoutLineEnds(block),
                     "WithCrLf changes nothing but the line ends");
    }

    const std::string folder = support::ReportFolderName(time, attempt);
    FUZZ_REQUIRE(!folder.empty() && folder.find_first_of("\\/:*?\"<>|") == std::string::npos &&
                     !HasControlCharacter(folder),
                 "a report's folder name holds no character that Windows refuses");

    const std::string argument = field(4);
    const std::optional<std::string> bounded = support::BoundedText(argument.c_str(), limit);
    const std::size_t expected = std::min({limit, argument.size(), argument.find('\0')});
    FUZZ_REQUIRE(bounded.has_value() && *bounded == argument.substr(0, expected),
                 "BoundedText reads up to its limit or the first NUL");
    FUZZ_REQUIRE(!support::BoundedText(nullptr, limit).has_value(),
                 "BoundedText of a null pointer is no text");
    return 0;
}
