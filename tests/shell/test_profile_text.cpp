// The initialisation-file text operations: the platform's integer reading, value lookup, and
// edits that touch only the one value.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "shell/profile_text.h"

namespace {

using namespace std::string_view_literals;

// Line breaks and other control characters shown, so that a failing case can be told apart.
std::string Escaped(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            shown += "\\x" + std::to_string(static_cast<int>(c));
        } else {
            shown += c;
        }
    }
    return shown;
}

TEST(ParseProfileInt, ReadsLikeThePlatform) {
    struct Case {
        const char* text;
        int expected;
    };
    // clang-format off
    const Case cases[] = {
        {"7", 7},
        {"  +7", 7},
        {"\t5", 5},
        {"-3", -3},
        {"12abc", 12},
        {"1 2", 1},
        {"abc", 0},
        {"", 0},
        {"+", 0},
        {"08", 8},            // a leading zero alone is no octal prefix
        {"0x10", 16},         // base prefixes as the platform's number reading takes them
        {"0x1F", 31},
        {"0X1f", 0},          // the prefix is lower case only
        {"-0x10", -16},
        {"0o17", 15},
        {"0b101", 5},
        {"0x", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MIN},  // the platform wraps modulo 2^32 instead of saturating
        {"4294967296", 0},
        {"4294967297", 1},
        {"-4294967297", -1},
        {"99999999999", 1215752191},  // 99999999999 - 23 * 2^32
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(profile::ParseProfileInt(c.text), c.expected);
    }
}

TEST(FindValue, FindsTheFirstMatchingKeyOfTheFirstMatchingSection) {
    struct Case {
        std::string_view text;
        const char* section;
        const char* key;
        const char* expected;  // nullptr: not found
    };
    // clang-format off
    const Case cases[] = {
        {"", "S", "k", nullptr},
        {"[S]\nk=1\n", "S", "k", "1"},
        {"[S]\r\nk=1\r\n", "S", "k", "1"},
        {"[S]\nk=1", "S", "k", "1"},
        {"[T]\nk=1\n", "S", "k", nullptr},
        {"k=1\n[S]\n", "S", "k", nullptr},            // before any section
        {"[s]\nK=1\n", "S", "k", "1"},                // letter case does not matter
        {"  [ S ]  \n  k  =  a b  \n", "S", "k", "a b"},
        {"[S]\nk=\n", "S", "k", ""},                  // present but empty
        {"[S]\nk\n", "S", "k", nullptr},              // a key line without '='
        {"[S]\nk:=1\n", "S", "k", nullptr},           // the colon is part of the key
        {"[S]\nk:=1\n", "S", "k:", "1"},
        {"[S]\nk=1\n", "S", "k:", nullptr},
        {"[S]\n;k=1\nk=2\n", "S", "k", "2"},          // a comment is no key
        {"[S]\nk=1\nk=2\n", "S", "k", "1"},
        {"[S]\nx=1\n[S]\nk=2\n", "S", "k", nullptr},  // only the first section counts
        {"[S]\nk=a=b\n", "S", "k", "a=b"},
        {"[S]\nk=\"a b\"\n", "S", "k", "a b"},        // one pair of matching quotes goes
        {"[S]\nk='a'\n", "S", "k", "a"},
        {"[S]\nk=\"a'\n", "S", "k", "\"a'"},
        {"[S]\rk=1\r", "S", "k", "1"},                // a lone CR ends a line
        {"[S]\r\r\nk=1\n\rx=2", "S", "x", "2"},
        {"[S]\nx=1\r", "S", "x", "1"},
        {"[S]\nx=1\rk=2\r\n", "S", "k", "2"},
        {"[S\nk=1\n", "S", "k", nullptr},             // '[' without ']' is a key line...
        {"[S\nk=1\n", "", "k", "1"},                  // ...of the section before it
        {"[S]\nx=1\n[B\nk=1\n", "S", "k", "1"},
        {"[S]\nx=1\n[B\nk=1\n", "B", "k", nullptr},
        {"[S]\n[B=2\n", "S", "[B", "2"},
        {"[a]b]\nk=1\n", "a]b", "k", "1"},            // the name runs to the last ']'
        {"[a]b]\nk=1\n", "a", "k", nullptr},
        {"[S] ; note\nk=1\n", "S", "k", "1"},
        {"k=1\n[S]\nk=2\n", "", "k", "1"},           // before any header: the section ""
        {"[S]\nk=2\n", "", "k", nullptr},
        {"x=1\n[]\nk=2\n", "", "k", nullptr},        // "[]" is not the section ""
        {"[S]\n\vk=1\f\n", "S", "k", "1"},          // the platform's white space
        {"[S]\nk=1\x1a\n", "S", "k", "1"},
        {"[S]\nk = \x1a 1 \t\n", "S", "k", "1"},
        {" S ", "S", "k", nullptr},
        {"[S]\nk=1\n", " S\t", " k ", "1"},          // the caller's names are trimmed too
        {"[S]\nk=a\0b\n"sv, "S", "k", "a"},  // a NUL ends a value
        {"[S]\nk=\"a\"\0b\n"sv, "S", "k", "a"},
        {"[S]\nx\0y=3\n"sv, "S", "x", "3"},  // and a name
        {"[S\0T]\nk=1\n"sv, "S", "k", "1"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << '"' << Escaped(c.text) << "\" " << c.section << '/' << c.key);
        const std::optional<std::string> value = profile::FindValue(c.text, c.section, c.key);
        if (c.expected == nullptr) {
            EXPECT_FALSE(value.has_value()) << *value;
        } else {
            ASSERT_TRUE(value.has_value());
            EXPECT_EQ(*value, c.expected);
        }
    }
}

TEST(SetValue, ChangesOnlyTheOneValue) {
    struct Case {
        const char* what;
        const char* text;
        const char* expected;  // after setting S/k to v
    };
    // clang-format off
    const Case cases[] = {
        {"empty text", "", "[S]\r\nk=v\r\n"},
        {"replaced in place", "[S]\nk=1\nx=2\n", "[S]\nk=v\nx=2\n"},
        {"spelling and blanks kept", "[S]\r\n  K = 1 \r\nx=2\r\n", "[S]\r\n  K =v\r\nx=2\r\n"},
        {"first duplicate", "[S]\nk=1\nk=2\n", "[S]\nk=v\nk=2\n"},
        {"section case", "[s]\nk=1\n", "[s]\nk=v\n"},
        {"key without '='", "[S]\nk\n", "[S]\nk=v\n"},
        {"new section, CRLF", "[A]\r\nx=1\r\n", "[A]\r\nx=1\r\n[S]\r\nk=v\r\n"},
        {"new section, LF", "[A]\nx=1\n", "[A]\nx=1\n[S]\nk=v\n"},
        {"new section, no final break", "[A]\nx=1", "[A]\nx=1\n[S]\nk=v\n"},
        {"new key after the last key", "[S]\nx=1\n\n; c\n[T]\n", "[S]\nx=1\nk=v\n\n; c\n[T]\n"},
        {"new key in an empty section", "[S]\r\n[T]\r\n", "[S]\r\nk=v\r\n[T]\r\n"},
        {"new key, no final break", "[S]\nx=1", "[S]\nx=1\nk=v\n"},
        {"comment is no key", "[S]\n;k=1\n", "[S]\nk=v\n;k=1\n"},
        {"first of two sections", "[S]\nx=1\n[T]\n[S]\nk=2\n", "[S]\nx=1\nk=v\n[T]\n[S]\nk=2\n"},
        {"other sections untouched", "; top\n[A]\nk=1\n[S]\nk=2\n[B]\nk=3\n",
         "; top\n[A]\nk=1\n[S]\nk=v\n[B]\nk=3\n"},
        {"after a last line ended by a lone CR", "[S]\r\nx=1\r", "[S]\r\nx=1\rk=v\r\n"},
        {"CR line ends", "[S]\rx=1\r[T]\r", "[S]\rx=1\rk=v\r[T]\r"},
        {"CR line ends, replaced", "[S]\rk=1\rx=2", "[S]\rk=v\rx=2"},
        {"new section after a lone CR", "[A]\rx=1\r", "[A]\rx=1\r[S]\rk=v\r"},
        {"'[' without ']' is a key of the section", "[S]\nx=1\n[B\nk=1\n", "[S]\nx=1\n[B\nk=v\n"},
        {"header named to its last ']'", "[S]x]\nk=1\n", "[S]x]\nk=1\n[S]\nk=v\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(profile::SetValue(c.text, "S", "k", "v"), c.expected);
    }
}

TEST(SetValue, TheSectionOfNoNameIsTheStartOfTheText) {
    struct Case {
        const char* what;
        const char* text;
        const char* expected;  // after setting ""/k to v
    };
    // clang-format off
    const Case cases[] = {
        {"empty text", "", "k=v\r\n"},
        {"before the first header", "[S]\nk=1\n", "k=v\n[S]\nk=1\n"},
        {"after the last key before it", "; c\nx=1\n\n[S]\n", "; c\nx=1\nk=v\n\n[S]\n"},
        {"replaced in place", "k=1\n[S]\nk=2\n", "k=v\n[S]\nk=2\n"},
        {"not into a \"[]\" section", "[]\nk=1\n", "k=v\n[]\nk=1\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(profile::SetValue(c.text, "", "k", "v"), c.expected);
    }
}

TEST(SetValue, ChangesNoOtherSettingOfAnOddText) {
    // Texts as editors and other programs leave them; every write must read back and leave
    // every other value as it read before.
    // clang-format off
    const std::string_view texts[] = {
        "",
        "[GAME]\r\nsupply=1\r",
        "[GAME]\rsupply=1\routoftime=1\r",
        "[GAME]\nsupply=1",
        "[GAME]\r\nsupply=1\r\n\r",
        "k=1\r\n[S]\r\nk=2",
        "[S]\nk=1\n[B\nx=2\n[T]\nk=3\n",
        "[S]\nk\nx=1\n",
        "[S]x]\nk=1\n[]\nk=2\n",
        "; c\n\n[GAME]\n;supply=0\n\n",
        "[S]\nx\0y=3\nk=a\0b\n"sv,
    };
    // clang-format on
    struct Setting {
        const char* section;
        const char* key;
    };
    const Setting settings[] = {
        {"GAME", "supply"}, {"GAME", "outoftime"}, {"S", "k"}, {"S", "x"}, {"T", "k"}, {"", "k"},
        {"B", "x"},         {"S]x", "k"}};
    for (const std::string_view text : texts) {
        for (const Setting& written : settings) {
            SCOPED_TRACE(testing::Message() << '"' << Escaped(text) << "\" + " << written.section
                                            << '/' << written.key);
            const std::string after = profile::SetValue(text, written.section, written.key, "v");
            for (const Setting& other : settings) {
                SCOPED_TRACE(testing::Message() << "read " << other.section << '/' << other.key);
                const bool same = std::string_view(other.section) == written.section &&
                                  std::string_view(other.key) == written.key;
                EXPECT_EQ(profile::FindValue(after, other.section, other.key),
                          same ? std::optional<std::string>("v")
                               : profile::FindValue(text, other.section, other.key));
            }
        }
    }
}

TEST(SetValue, AValueStaysOneLine) {
    // A line break in a value would add lines (keys, sections) of its own to the file.
    EXPECT_EQ(profile::SetValue("[S]\n", "S", "k", "a\r\n[T]\r\nx=1"), "[S]\nk=a\n");
    EXPECT_EQ(profile::SetValue("[S]\nk=1\n", "S", "k", "a\nb"), "[S]\nk=a\n");
    EXPECT_EQ(profile::SetValue("[S]\nk=1\n", "S", "k", "a\rb"), "[S]\nk=a\n");
    EXPECT_EQ(profile::SetValue("[S]\nk=1\n", "S", "k", "a\0b"sv), "[S]\nk=a\n");
}

TEST(SetValue, WhatIsWrittenReadsBack) {
    std::string text = "; mine\n[S]\nx=1\n";
    text = profile::SetValue(text, "S", "k", "one");
    text = profile::SetValue(text, "T", "k:", "two");
    text = profile::SetValue(text, "S", "k", "");
    EXPECT_EQ(profile::FindValue(text, "S", "k"), std::optional<std::string>(""));
    EXPECT_EQ(profile::FindValue(text, "T", "k:"), std::optional<std::string>("two"));
    EXPECT_EQ(profile::FindValue(text, "S", "x"), std::optional<std::string>("1"));
}

}  // namespace
