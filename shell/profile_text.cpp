#include "shell/profile_text.h"

#include <cstdint>
#include <vector>

namespace profile {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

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
// `next`. For a section line `name` is the section; for a key line `name` is the key and
// `value` what follows the first '=' (hasValue false for a line without '=').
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
        const std::size_t lf = text.find('\n', pos);
        line.next = (lf == std::string_view::npos) ? text.size() : lf + 1;
        line.end = (lf == std::string_view::npos) ? text.size() : lf;
        if (line.end > line.begin && text[line.end - 1] == '\r') --line.end;
        const std::string_view content = Trim(text.substr(line.begin, line.end - line.begin));
        if (content.empty()) {
            line.kind = LineKind::Blank;
        } else if (content.front() == ';') {
            line.kind = LineKind::Comment;
        } else if (content.front() == '[') {
            line.kind = LineKind::Section;
            const std::size_t close = content.find(']');
            line.name = Trim(content.substr(
                1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        } else {
            line.kind = LineKind::Key;
            const std::size_t eq = content.find('=');
            if (eq == std::string_view::npos) {
                line.name = content;
            } else {
                line.name = Trim(content.substr(0, eq));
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

// Index range [first, last) of the lines of the first section named `section` (after its
// header line), or nullopt when there is none. Lines before any header belong to no section.
struct SectionLines {
    std::size_t header = 0;
    std::size_t first = 0;
    std::size_t last = 0;
};

std::optional<SectionLines> FindSection(const std::vector<Line>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || !SameName(lines[i].name, section)) continue;
        std::size_t last = i + 1;
        while (last < lines.size() && lines[last].kind != LineKind::Section) ++last;
        return SectionLines{i, i + 1, last};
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

std::string_view LineEnding(std::string_view text) {
    const std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos) return "\r\n";
    return (lf > 0 && text[lf - 1] == '\r') ? "\r\n" : "\n";
}

}  // namespace

std::optional<std::string> FindValue(std::string_view text, std::string_view section,
                                     std::string_view key) {
    const std::vector<Line> lines = SplitLines(text);
    const std::optional<SectionLines> range = FindSection(lines, section);
    if (!range) return std::nullopt;
    const std::optional<std::size_t> index = FindKey(lines, *range, key);
    if (!index || !lines[*index].hasValue) return std::nullopt;
    std::string_view value = lines[*index].value;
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
    const std::size_t lineBreak = value.find_first_of("\r\n");
    if (lineBreak != std::string_view::npos) value = value.substr(0, lineBreak);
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
        if (!out.empty() && out.back() != '\n') out.append(eol);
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
    // key), or right after the header when the section has none.
    std::size_t after = range->header;
    for (std::size_t i = range->first; i < range->last; ++i) {
        if (lines[i].kind == LineKind::Key) after = i;
    }
    const Line& anchor = lines[after];
    out.append(text.substr(0, anchor.next));
    if (anchor.next == anchor.end) out.append(eol);  // the last line had no line break
    out.append(keyLine);
    out.append(eol);
    out.append(text.substr(anchor.next));
    return out;
}

}  // namespace profile
