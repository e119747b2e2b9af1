#include "support/bug_report.h"

#include <cstdio>

namespace support {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// A blank line, then a heading underlined with '-' as wide as itself.
void AppendHeading(std::string& out, std::string_view heading) {
    out += kLineEnd;
    out += heading;
    out += kLineEnd;
    out.append(heading.size(), '-');
    out += kLineEnd;
}

// "label: value", the value kept to one line.
void AppendLine(std::string& out, std::string_view label, std::string_view value) {
    out += label;
    out += ": ";
    out += OneLine(value);
    out += kLineEnd;
}

// A text block that ends with exactly one line end (none added to an empty block).
void AppendBlock(std::string& out, std::string_view text) {
    std::string block = WithCrLf(text);
    while (block.size() >= 2 && block.compare(block.size() - 2, 2, kLineEnd) == 0) {
        block.resize(block.size() - 2);
    }
    if (block.empty()) return;
    out += block;
    out += kLineEnd;
}

std::string Number(std::int64_t value) { return std::to_string(value); }

}  // namespace

std::string FormatReportTime(const ReportTime& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    return text;
}

std::string ReportFolderName(const ReportTime& time, int attempt) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d-%02d-%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    std::string name = text;
    if (attempt >= 2) name += " (" + std::to_string(attempt) + ")";
    return name;
}

std::string OneLine(std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += kLineEnd;
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += kLineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> BoundedText(const char* text, std::size_t limit) {
    if (text == nullptr) return std::nullopt;
    std::size_t length = 0;
    while (length < limit && text[length] != '\0') ++length;
    return std::string(text, length);
}

std::string ComposeReport(const BugReportFacts& facts) {
    std::string out;
    out += "Zentrel bug report";
    out += kLineEnd;
    out += kLineEnd;
    AppendLine(out, "Saved", FormatReportTime(facts.savedAt));
    AppendLine(out, "Program", facts.programPath);
    AppendLine(out, "Program version",
               facts.programVersion.empty() ? "unknown" : facts.programVersion);
    AppendLine(out, "Support library version", facts.libraryVersion);
    AppendLine(out, "Started from", facts.origin ? "\"" + *facts.origin + "\"" : "(no text)");

    AppendHeading(out, "What went wrong");
    AppendBlock(out, facts.description);

    AppendHeading(out, "Game window");
    switch (facts.gameState) {
        case GameWindowState::kNotGiven:
            out +=
                "no game window found (Zentrel had not found the game when the report was "
                "started)";
            out += kLineEnd;
            break;
        case GameWindowState::kGone:
            out += "no game window found (the window Zentrel had found no longer exists)";
            out += kLineEnd;
            break;
        case GameWindowState::kFound: {
            const GameWindowFacts& g = facts.game;
            AppendLine(out, "Title", g.title);
            AppendLine(out, "Class", g.className);
            const std::int64_t width = std::int64_t{g.right} - g.left;
            const std::int64_t height = std::int64_t{g.bottom} - g.top;
            AppendLine(out, "Rectangle",
                       "left " + Number(g.left) + ", top " + Number(g.top) + ", right " +
                           Number(g.right) + ", bottom " + Number(g.bottom) + " (" + Number(width) +
                           " x " + Number(height) + " pixels)");
            AppendLine(out, "Minimised", g.minimised ? "yes" : "no");
            AppendLine(
                out, "Picture",
                facts.pictureFile.empty() ? "none (" + facts.pictureNote + ")" : facts.pictureFile);
            break;
        }
    }

    AppendHeading(out, "Settings file");
    AppendLine(out, "File", facts.settingsPath);
    if (facts.settingsText) {
        out += kLineEnd;
        AppendBlock(out, *facts.settingsText);
    } else {
        out += "(the file could not be read; Zentrel may not have saved its settings yet)";
        out += kLineEnd;
    }
    return out;
}

}  // namespace support
