// The settings file's text operations (shell/profile_text.h) on any file text. From the input
// (fields cut at its first byte: file text, section, key, value, then eight bytes of a number):
//
// - SetValue of a section, key and value of the forms the store writes (names and values of
//   one line, without NUL and without blanks at either end; no ']' in a section; a key that
//   is not empty, has no '=' and does not start like a section or a comment line; a value not
//   in a pair of quotes, which the reading would drop), after which
//   - FindValue of that section and key reads the value back;
//   - every other section and key whose value FindValue found before reads the same after;
//   - the text has no fewer line breaks than before (CR LF, a lone LF and a lone CR count one
//     each): an edit only changes or adds lines;
// - ParseProfileInt of a number written in decimal or with the 0x / 0o / 0b prefixes, with
//   blanks before it and any non-digit after it, reads the number modulo 2^32.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "shell/profile_text.h"

namespace {

// The blanks the profile functions trim from names and values: tab to CR, space and ^Z.
bool IsBlank(char c) { return (c >= '\t' && c <= '\r') || c == ' ' || c == '\x1a'; }

// ASCII letters without regard to case, as section and key names are compared.
bool SameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// `field` without CR, LF, NUL and the characters in `refused`, and without blanks at either end.
std::string OneLine(std::string_view field, std::string_view refused) {
    std::string out;
    for (const char c : field) {
        if (c == '\r' || c == '\n' || c == '\0' || refused.find(c) != std::string_view::npos) {
            continue;
        }
        out += c;
    }
    return std::string(Trimmed(out));
}

// CR LF, a lone LF and a lone CR: one line break each.
std::size_t LineBreaks(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++count;
        } else if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
            ++count;
        }
    }
    return count;
}

// Every name in the text that could be a section or a key, whatever the line ends: more names
// than a file holds, since only those that FindValue finds are compared.
void CandidateNames(std::string_view text, std::vector<std::string>& sections,
                    std::vector<std::string>& keys) {
    constexpr std::size_t kMostNames = 48;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trimmed(text.substr(start, end - start));
        if (!line.empty() && line.front() == '[') {
            const std::size_t close = line.find(']');
            const std::string_view name = line.substr(
                1, close == std::string_view::npos ? std::string_view::npos : close - 1);
            if (sections.size() < kMostNames) sections.emplace_back(Trimmed(name));
        } else if (!line.empty() && line.front() != ';') {
            if (keys.size() < kMostNames)
                keys.emplace_back(Trimmed(line.substr(0, line.find('='))));
        }
        start = end + 1;
    }
}

// A name as the profile functions take it: it ends at its first NUL ("key\0x" is "key"), and
// its blanks are trimmed.
std::string_view AsTaken(std::string_view name) { return Trimmed(name.substr(0, name.find('\0'))); }

void CheckSetValue(std::string_view text, std::string_view sectionField, std::string_view keyField,
                   std::string_view valueField) {
    const std::string section = OneLine(sectionField, "]");
    const std::string key = OneLine(keyField, "=");
    const std::string value = OneLine(valueField, "");
    if (key.empty() || key.front() == '[' || key.front() == ';') return;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return;
    }

    std::vector<std::string> sections{section};
    std::vector<std::string> keys{key};
    CandidateNames(text, sections, keys);
    struct Found {
        const std::string* section;
        const std::string* key;
        std::string value;
    };
    std::vector<Found> before;
    for (const std::string& s : sections) {
        for (const std::string& k : keys) {
            if (SameName(AsTaken(s), section) && SameName(AsTaken(k), key)) continue;
            if (std::optional<std::string> v = profile::FindValue(text, s, k)) {
                before.push_back({&s, &k, std::move(*v)});
            }
        }
    }

    const std::string after = profile::SetValue(text, section, key, value);

    FUZZ_REQUIRE(profile::FindValue(after, section, key) == value,
                 "FindValue reads back the value that SetValue wrote");
    for (const Found& f : before) {
        FUZZ_REQUIRE(profile::FindValue(after, *f.section, *f.key) == f.value,
                     "SetValue leaves every other section and key reading as before");
    }
    FUZZ_REQUIRE(LineBreaks(after) >= LineBreaks(text),
                 "SetValue removes no line break of the text");
}

// Digits of `n` in `base` (2 to 16), lower case, without a sign.
std::string Digits(std::uint64_t n, unsigned base) {
    std::string out;
    do {
        out.insert(out.begin(), "0123456789abcdef"[n % base]);
        n /= base;
    } while (n != 0);
    return out;
}

void CheckParseProfileInt(std::uint64_t bits, std::string_view prefixField,
                          std::string_view suffixField) {
    const auto n = static_cast<std::int64_t>(bits);
    const bool negative = n < 0;
    const std::uint64_t magnitude = negative ? 0 - bits : bits;
    // Modulo 2^32, as the platform's reading wraps.
    const auto expected = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));

    // Blanks and control characters before the number, as many kinds as the input gives.
    std::string lead;
    for (const char c : prefixField) {
        if (static_cast<unsigned char>(c) <= ' ') lead += c;
    }
    // After the number: anything that is no digit or letter ends it.
    std::string tail;
    if (!suffixField.empty()) {
        const char c = suffixField.front();
        const bool alphanumeric =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alphanumeric) tail = std::string(suffixField);
    }

    struct Form {
        const char* prefix;
        unsigned base;
    };
    static constexpr Form kForms[] = {{"", 10}, {"0x", 16}, {"0o", 8}, {"0b", 2}};
    for (const Form& form : kForms) {
        const std::string written =
            lead + (negative ? "-" : "") + form.prefix + Digits(magnitude, form.base) + tail;
        FUZZ_REQUIRE(profile::ParseProfileInt(written) == expected,
                     "ParseProfileInt reads a written number modulo 2^32");
    }
    if (!negative) {
        FUZZ_REQUIRE(
            profile::ParseProfileInt(lead + "+" + Digits(magnitude, 10) + tail) == expected,
            "ParseProfileInt takes a plus sign");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> fields = fuzz::SeparatedFields(data, size);
    const std::string_view text = fuzz::FieldOr(fields, 0);
    CheckSetValue(text, fuzz::FieldOr(fields, 1), fuzz::FieldOr(fields, 2),
                  fuzz::FieldOr(fields, 3));

    const std::string_view number = fuzz::FieldOr(fields, 4);
    fuzz::ByteReader reader(reinterpret_cast<const std::uint8_t*>(number.data()), number.size());
    CheckParseProfileInt(reader.U64(), fuzz::FieldOr(fields, 5), fuzz::FieldOr(fields, 6));
    return 0;
}
