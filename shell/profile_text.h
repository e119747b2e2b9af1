#pragma once
// Profile text: reading and editing the text of an initialisation file ("[SECTION]" lines,
// then "key=value" lines) with the meaning of the platform's private-profile calls. Pure
// functions over the file's text (profile_encoding.h gives it from the bytes); the file
// operations in profile_file.h are built on them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace profile {

// The value of `key` in `section`, or nullopt when the section or the key is missing or the
// key's line has no '='. Lines end at a line feed, a carriage return or both. Sections and keys
// match without regard to letter case; white space around names and values is dropped; a name
// ends at a NUL; a section's name lies between its '[' and the line's last ']' (a line of '['
// without ']' is a key line); keys before the first section header are in the section ""; a
// value ends at a NUL and loses one pair of matching quotes; the first of duplicate sections and
// keys counts.
std::optional<std::string> FindValue(std::string_view text, std::string_view section,
                                     std::string_view key);

// GetPrivateProfileIntA's reading of a value: leading blanks, an optional sign, a 0x / 0o / 0b
// base prefix (lower case only), digits up to the first other character, wrapping modulo 2^32.
int ParseProfileInt(std::string_view value);

// `text` with key=value set: the first line of the key in the section replaced in place, else
// a new line after the section's last key line, else a new section at the end of the text (for
// the section "", a new line at the start). Every other byte stays as it was; new lines take the
// text's first line ending (CRLF for a text without one). A value is cut at its first line break
// or NUL so that it stays one line.
std::string SetValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view value);

}  // namespace profile
