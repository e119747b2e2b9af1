// The initialisation-file text operations: the platform's integer reading, value lookup, and
// edits that touch only the one value.

#include <gtest/gtest.h>

#include <climits>

#include "shell/profile_text.h"

namespace {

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
        const char* text;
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
        {"[S\nk=1\n", "S", "k", "1"},                 // a header without ']' runs to the end
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" " << c.section << '/' << c.key);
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
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(profile::SetValue(c.text, "S", "k", "v"), c.expected);
    }
}

TEST(SetValue, AValueStaysOneLine) {
    // A line break in a value would add lines (keys, sections) of its own to the file.
    EXPECT_EQ(profile::SetValue("[S]\n", "S", "k", "a\r\n[T]\r\nx=1"), "[S]\nk=a\n");
    EXPECT_EQ(profile::SetValue("[S]\nk=1\n", "S", "k", "a\nb"), "[S]\nk=a\n");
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
