// The bytes of an initialisation file and its text: the byte-order marks the platform reads, and
// a file given back byte for byte whatever its UTF-16 holds.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "shell/profile_encoding.h"

namespace {

using namespace std::string_view_literals;
using profile::Encoding;

// Each byte becomes two lower-case hex digits and a space, so a failed comparison prints every
// byte, NULs and high bytes included; 0xE9 gives "e9 " because 0xE9 >> 4 is 14 ('e') and 0xE9 &
// 0x0F is 9.
std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string shown;
    for (const char c : bytes) {
        // Going through unsigned char keeps the table index in 0..255 even where char is signed.
        const auto byte = static_cast<unsigned char>(c);
        shown += kDigits[byte >> 4];
        shown += kDigits[byte & 0x0F];
        shown += ' ';
    }
    return shown;
}

// Every case is checked three ways: the encoding read from the mark, the UTF-8 text, and whether
// encoding that result gives back the exact input bytes.
TEST(DecodeFile, ReadsTheMarkAndGivesTheSameBytesBack) {
    struct Case {
        const char* what;
        std::string_view bytes;
        Encoding encoding;
        // Lone UTF-16 surrogates appear here as three-byte sequences such as ED A0 BD, so they
        // still encode back to the same two bytes.
        std::string_view text;
    };
    // clang-format off
    const Case cases[] = {
        {"empty", ""sv, Encoding::Bytes, ""sv},
        {"no mark", "[S]\r\nk=\xE9\r\n"sv, Encoding::Bytes, "[S]\r\nk=\xE9\r\n"sv},
        {"UTF-8 mark", "\xEF\xBB\xBF[S]\nk=\xC3\xA9\n"sv, Encoding::Utf8, "[S]\nk=\xC3\xA9\n"sv},
        {"UTF-8 mark alone", "\xEF\xBB\xBF"sv, Encoding::Utf8, ""sv},
        {"part of a UTF-8 mark", "\xEF\xBB[S]"sv, Encoding::Bytes, "\xEF\xBB[S]"sv},
        {"UTF-16 LE", "\xFF\xFE[\0S\0]\0\r\0\n\0"sv, Encoding::Utf16Le, "[S]\r\n"sv},
        {"UTF-16 BE", "\xFE\xFF\0[\0S\0]\0\n"sv, Encoding::Utf16Be, "[S]\n"sv},
        {"UTF-16 mark alone", "\xFF\xFE"sv, Encoding::Utf16Le, ""sv},
        {"UTF-16 LE, two and three UTF-8 bytes", "\xFF\xFE\xE9\0\xAC\x20"sv, Encoding::Utf16Le,
         "\xC3\xA9\xE2\x82\xAC"sv},
        {"UTF-16 LE, a surrogate pair", "\xFF\xFE\x3D\xD8\x00\xDE"sv, Encoding::Utf16Le,
         "\xF0\x9F\x98\x80"sv},
        {"UTF-16 LE, a lone high surrogate", "\xFF\xFE\x3D\xD8k\0"sv, Encoding::Utf16Le,
         "\xED\xA0\xBDk"sv},
        {"UTF-16 BE, a lone low surrogate", "\xFE\xFF\xDE\x00\0k"sv, Encoding::Utf16Be,
         "\xED\xB8\x80k"sv},
        {"UTF-16 LE, a NUL", "\xFF\xFEk\0\0\0x\0"sv, Encoding::Utf16Le, "k\0x"sv},
        {"UTF-16 LE of odd length", "\xFF\xFEk\0x"sv, Encoding::Utf16Le, "k"sv},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const profile::FileText file = profile::DecodeFile(c.bytes);
        EXPECT_EQ(file.encoding, c.encoding);
        // Comparing through Hex makes the failure message readable for NULs and marks.
        EXPECT_EQ(Hex(file.text), Hex(c.text));
        EXPECT_EQ(Hex(profile::EncodeFile(file)), Hex(c.bytes));
    }
}

// Unlike the round trip above, this text comes from no file, so bytes that are not valid UTF-8
// each become U+FFFD; "\xFF\xC3" gives FD FF twice in little-endian order.
TEST(EncodeFile, WritesNewTextInTheFilesEncoding) {
    struct Case {
        const char* what;
        Encoding encoding;
        std::string_view text;
        std::string_view bytes;
    };
    // clang-format off
    const Case cases[] = {
        {"bytes as they are", Encoding::Bytes, "k=\xFF\n"sv, "k=\xFF\n"sv},
        {"UTF-8 after its mark", Encoding::Utf8, "k=1"sv, "\xEF\xBB\xBFk=1"sv},
        {"UTF-16 LE", Encoding::Utf16Le, "k=\xC3\xA9"sv, "\xFF\xFEk\0=\0\xE9\0"sv},
        {"UTF-16 BE, four UTF-8 bytes", Encoding::Utf16Be, "\xF0\x9F\x98\x80"sv,
         "\xFE\xFF\xD8\x3D\xDE\x00"sv},
        {"no UTF-8: U+FFFD each", Encoding::Utf16Le, "\xFF\xC3"sv, "\xFF\xFE\xFD\xFF\xFD\xFF"sv},
        {"an overlong form is no UTF-8", Encoding::Utf16Le, "\xC0\xAF"sv,
         "\xFF\xFE\xFD\xFF\xFD\xFF"sv},
        {"a sequence cut short at the end", Encoding::Utf16Le, "k\xE2\x82"sv,
         "\xFF\xFEk\0\xFD\xFF\xFD\xFF"sv},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the encoding and the text are set, as a caller writing new values would.
        profile::FileText file;
        file.encoding = c.encoding;
        file.text = c.text;
        EXPECT_EQ(Hex(profile::EncodeFile(file)), Hex(c.bytes));
    }
}

}  // namespace
