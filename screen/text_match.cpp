#include "screen/text_match.h"

#include <algorithm>

namespace screen {

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(char a, char b) { return AsciiLower(a) == AsciiLower(b); }

}  // namespace

bool ContainsText(std::string_view text, std::string_view fragment, bool caseSensitive) {
    if (fragment.empty()) return true;  // also in an empty text
    if (caseSensitive) return text.find(fragment) != std::string_view::npos;
    return std::search(text.begin(), text.end(), fragment.begin(), fragment.end(),
                       SameIgnoringCase) != text.end();
}

bool PassesTextTest(std::string_view text, const std::vector<std::string>& include,
                    const std::vector<std::string>& exclude, bool caseSensitive) {
    for (const std::string& wanted : include) {
        if (!ContainsText(text, wanted, caseSensitive)) return false;
    }
    for (const std::string& unwanted : exclude) {
        if (ContainsText(text, unwanted, caseSensitive)) return false;
    }
    return true;
}

}  // namespace screen
