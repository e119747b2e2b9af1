#pragma once
// Profile encoding: how the bytes of an initialisation file hold its text. The platform's
// profile calls read a file that opens with a UTF-8 byte-order mark as UTF-8 and one that opens
// with a UTF-16 mark (either byte order) as UTF-16, and write such a file back in the same form
// with its mark; any other file is taken byte for byte. The text operations of profile_text.h
// work on narrow text, so the text of a UTF-16 file is handed to them as UTF-8 and turned back.

#include <string>
#include <string_view>

namespace profile {

enum class Encoding { Bytes, Utf8, Utf16Le, Utf16Be };

// A file's text without its byte-order mark, and what it takes to give the file its bytes back.
struct FileText {
    Encoding encoding = Encoding::Bytes;
    std::string text;
    // The last byte of a UTF-16 file of odd length: half of no character, kept at the end.
    std::string oddByte;
};

// The text of a file's bytes. Every UTF-16 code unit comes out, a lone surrogate too (as the
// three bytes UTF-8 would give it), so that EncodeFile gives the same bytes back.
FileText DecodeFile(std::string_view bytes);

// The bytes of a file: the mark and the text in the file's own encoding. Bytes of the text that
// are no UTF-8 become U+FFFD in a UTF-16 file.
std::string EncodeFile(const FileText& file);

}  // namespace profile
