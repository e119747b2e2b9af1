#include "shell/profile_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace profile {
namespace {

// The platform's white space around names and values: tab, line feed, vertical tab, form feed,
// carriage return, space, and ^Z (the old end-of-file mark).
bool IsBlank(char c) { return (c >= '\t' && c <= '\r') || c == ' ' || c == '\x1a'; }

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The platform takes names and values as NUL-terminated strings.
std::string_view CutAtNul(std::string_view s) { return s.substr(0, s.find('\0')); }

// A section or key name as a caller gives it, as the platform compares it.
std::string_view CallerName(std::string_view name) { return Trim(CutAtNul(name)); }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

enum class LineKind { Blank, Comment, Section, Key };

// One line of the text: [begin, end) is its content without the line break, which runs to
// `next` (a CR LF pair is one break; `next == end` for a last line without one). For a section
// line `name` is the section; for a key line `name` is the key and `value` what follows the
// first '=' (hasValue false for a line without '=').
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    LineKind kind = LineKind::Blank;
    std::string_view name;
    std::string_view value;
    bool hasValue = false;
    std::size_t equals = 0;  // offset of the '=' in the text, for a line with a value
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        // A lone CR ends a line as a LF does: the platform reads it so.
        line.end = std::min(text.find_first_of("\r\n", pos), text.size());
        line.next = line.end;
        if (line.next < text.size()) {
            const bool crlf = text[line.next] == '\r' && line.next + 1 < text.size() &&
                              text[line.next + 1] == '\n';
            line.next += crlf ? 2 : 1;
        }
        const std::string_view content = Trim(text.substr(line.begin, line.end - line.begin));
        const std::size_t close = content.rfind(']');
        if (content.empty()) {
            line.kind = LineKind::Blank;
        } else if (content.front() == ';') {
            line.kind = LineKind::Comment;
        } else if (content.front() == '[' && close != std::string_view::npos) {
            // The name runs to the line's last ']'; a '[' without one makes a key line.
            line.kind = LineKind::Section;
            line.name = CutAtNul(Trim(content.substr(1, close - 1)));
        } else {
            line.kind = LineKind::Key;
            const std::size_t eq = content.find('=');
            if (eq == std::string_view::npos) {
                line.name = CutAtNul(content);
            } else {
                line.name = CutAtNul(Trim(content.substr(0, eq)));
                line.value = Trim(content.substr(eq + 1));
                line.hasValue = true;
                line.equals = static_cast<std::size_t>(content.data() - text.data()) + eq;
            }
        }
        lines.push_back(line);
        pos = line.next;
    }
    return lines;
}

// The lines of the first section named `section`: its header line (none for the section "",
// which is the lines before the first header) and the index range [first, last) after it.
struct SectionLines {
    std::optional<std::size_t> header;
    std::size_t first = 0;
    std::size_t last = 0;
};

std::size_t NextHeader(const std::vector<Line>& lines, std::size_t from) {
    while (from < lines.size() && lines[from].kind != LineKind::Section) ++from;
    return from;
}

std::optional<SectionLines> FindSection(const std::vector<Line>& lines, std::string_view section) {
    // The platform always has the section "" and finds it before any "[]" header.
    if (section.empty()) return SectionLines{std::nullopt, 0, NextHeader(lines, 0)};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || !SameName(lines[i].name, section)) continue;
        return SectionLines{i, i + 1, NextHeader(lines, i + 1)};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<Line>& lines, const SectionLines& range,
                                   std::string_view key) {
    for (std::size_t i = range.first; i < range.last; ++i) {
        if (lines[i].kind == LineKind::Key && SameName(lines[i].name, key)) return i;
    }
    return std::nullopt;
}

// The text's first line break: CR LF, LF or a lone CR; CR LF for a text without one.
std::string_view LineEnding(std::string_view text) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) return "\r\n";
    if (text[at] == '\n') return "\n";
    return (at + 1 < text.size() && text[at + 1] == '\n') ? "\r\n" : "\r";
}

}  // namespace

std::optional<std::string> FindValue(std::string_view text, std::string_view section,
                                     std::string_view key) {
    const std::vector<Line> lines = SplitLines(text);
    const std::optional<SectionLines> range = FindSection(lines, CallerName(section));
    if (!range) return std::nullopt;
    const std::optional<std::size_t> index = FindKey(lines, *range, CallerName(key));
    if (!index || !lines[*index].hasValue) return std::nullopt;
    std::string_view value = CutAtNul(lines[*index].value);
    // The platform drops one pair of matching quotes around a value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

int ParseProfileInt(std::string_view value) {
    std::size_t i = 0;
    // Any control character or blank before the number is skipped, as the platform does.
    while (i < value.size() && static_cast<unsigned char>(value[i]) <= ' ') ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        negative = value[i] == '-';
        ++i;
    }
    unsigned base = 10;
    if (i + 1 < value.size() && value[i] == '0') {
        // Only the lower-case prefixes count: "0X10" reads as 0.
        const char prefix = value[i + 1];
        if (prefix == 'x') base = 16;
        if (prefix == 'o') base = 8;
        if (prefix == 'b') base = 2;
        if (base != 10) i += 2;
    }
    // Unsigned arithmetic: the platform's reading wraps modulo 2^32 without complaint.
    std::uint32_t result = 0;
    for (; i < value.size(); ++i) {
        const char c = Lower(value[i]);
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'z') {
            digit = static_cast<unsigned>(c - 'a') + 10;
        } else {
            break;
        }
        if (digit >= base) break;
        result = result * base + digit;
    }
    if (negative) result = 0u - result;
    return static_cast<int>(result);
}

std::string SetValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view value) {
    value = value.substr(0, value.find_first_of(std::string_view("\r\n\0", 3)));
    section = CallerName(section);
    key = CallerName(key);
    const std::string_view eol = LineEnding(text);
    const std::vector<Line> lines = SplitLines(text);

    std::string keyLine(key);
    keyLine += '=';
    keyLine += value;

    std::string out;
    out.reserve(text.size() + keyLine.size() + section.size() + 8);
    const std::optional<SectionLines> range = FindSection(lines, section);
    if (!range) {
        out.append(text);
        if (!out.empty() && !IsLineBreak(out.back())) out.append(eol);
        out += '[';
        out.append(section);
        out += ']';
        out.append(eol);
        out.append(keyLine);
        out.append(eol);
        return out;
    }
    if (const std::optional<std::size_t> index = FindKey(lines, *range, key)) {
        // Only the value is replaced: the key as the user spelled it, the blanks before the
        // '=' and the line break stay as they were.
        const Line& line = lines[*index];
        if (line.hasValue) {
            out.append(text.substr(0, line.equals + 1));
        } else {
            out.append(text.substr(0, line.end));
            out += '=';
        }
        out.append(value);
        out.append(text.substr(line.end));
        return out;
    }
    // After the section's last key line (blank and comment lines after it stay after the new
    // key), or right after the header when the section has none; the section "" without keys
    // starts the text.
    std::optional<std::size_t> after = range->header;
    for (std::size_t i = range->first; i < range->last; ++i) {
        if (lines[i].kind == LineKind::Key) after = i;
    }
    if (!after) {
        out.append(keyLine);
        out.append(eol);
        out.append(text);
        return out;
    }
    const Line& anchor = lines[*after];
    out.append(text.substr(0, anchor.next));
    if (anchor.next == anchor.end) out.append(eol);  // the last line had no line break
    out.append(keyLine);
    out.append(eol);
    out.append(text.substr(anchor.next));
    return out;
}

}  // namespace profile
