#pragma once
// The built-in glyph table of the two digit fonts in which the game draws its end-of-game
// numbers: 2001 (tokens won) and 2002 (score). One constant table, read by the text reader and
// by the art generator, which draws the digits from it so that what the table holds is what
// the reader reads.
//
// Stored form, one section per font: the font id, the limit for values that differ by more
// than 1, the limit for rows whose number of runs differs, then each entry's rows (run lengths
// from left to right, alternating background and ink and starting with background, each row
// closed by 0), then the entry's character as a negative number (-1 to -9 for the digits 1 to
// 9, -9999 for 0); a section ends with kGlyphSectionEnd. The order of the entries decides
// between two entries that both match.

#include <cstdint>
#include <optional>
#include <span>

namespace resources {

inline constexpr std::int32_t kGlyphFontTokens = 2001;
inline constexpr std::int32_t kGlyphFontScore = 2002;

inline constexpr std::int32_t kGlyphSectionEnd = 2000;
inline constexpr std::int32_t kGlyphRowEnd = 0;
inline constexpr std::int32_t kGlyphZero = -9999;

// The whole table, both sections one after the other.
std::span<const std::int32_t> GlyphTable();

// The section of `font`, from its font id to its end mark inclusive; empty for an unknown font.
std::span<const std::int32_t> GlyphSection(std::int32_t font);

// The character that a stored entry end stands for ('0' to '9'); nullopt for any other value.
std::optional<char> GlyphCharacter(std::int32_t entryEnd);

}  // namespace resources
