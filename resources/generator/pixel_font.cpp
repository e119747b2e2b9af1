#include "resources/generator/pixel_font.h"

#include <array>
#include <cstddef>

namespace art {
namespace {

// Nine rows per glyph: rows 0 to 6 down to the baseline, rows 7 and 8 below it. '#' is ink.
struct Glyph {
    char character;
    std::array<std::string_view, kFontLineHeight> rows;
};

constexpr Glyph kGlyphs[] = {
    {' ', {"..", "..", "..", "..", "..", "..", "..", "..", ".."}},
    {'\'', {"#", "#", ".", ".", ".", ".", ".", ".", "."}},
    {'A', {".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#", "....", "...."}},
    {'C', {".###", "#...", "#...", "#...", "#...", "#...", ".###", "....", "...."}},
    {'D', {"###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###.", "....", "...."}},
    {'E', {"####", "#...", "#...", "###.", "#...", "#...", "####", "....", "...."}},
    {'F', {"####", "#...", "#...", "###.", "#...", "#...", "#...", "....", "...."}},
    {'G', {".###", "#...", "#...", "#.##", "#..#", "#..#", ".###", "....", "...."}},
    {'H', {"#..#", "#..#", "#..#", "####", "#..#", "#..#", "#..#", "....", "...."}},
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###", "...", "..."}},
    {'K', {"#..#", "#.#.", "##..", "##..", "#.#.", "#..#", "#..#", "....", "...."}},
    {'L', {"#...", "#...", "#...", "#...", "#...", "#...", "####", "....", "...."}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#", ".....", "....."}},
    {'N', {"#..#", "##.#", "##.#", "#.##", "#.##", "#..#", "#..#", "....", "...."}},
    {'O', {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##.", "....", "...."}},
    {'P', {"###.", "#..#", "#..#", "###.", "#...", "#...", "#...", "....", "...."}},
    {'R', {"###.", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#", "....", "...."}},
    {'S', {".###", "#...", "#...", ".##.", "...#", "...#", "###.", "....", "...."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", ".....", "....."}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#..", ".....", "....."}},
    {'a', {"....", "....", ".##.", "...#", ".###", "#..#", ".###", "....", "...."}},
    {'c', {"....", "....", ".###", "#...", "#...", "#...", ".###", "....", "...."}},
    {'d', {"...#", "...#", ".###", "#..#", "#..#", "#..#", ".###", "....", "...."}},
    {'e', {"....", "....", ".##.", "#..#", "####", "#...", ".###", "....", "...."}},
    {'g', {"....", "....", ".###", "#..#", "#..#", "#..#", ".###", "...#", ".##."}},
    {'h', {"#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#", "....", "...."}},
    {'i', {"#", ".", "#", "#", "#", "#", "#", ".", "."}},
    {'k', {"#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#", "....", "...."}},
    {'l', {"#", "#", "#", "#", "#", "#", "#", ".", "."}},
    {'m', {".....", ".....", "####.", "#.#.#", "#.#.#", "#.#.#", "#.#.#", ".....", "....."}},
    {'n', {"....", "....", "###.", "#..#", "#..#", "#..#", "#..#", "....", "...."}},
    {'o', {"....", "....", ".##.", "#..#", "#..#", "#..#", ".##.", "....", "...."}},
    {'p', {"....", "....", "###.", "#..#", "#..#", "#..#", "###.", "#...", "#..."}},
    {'r', {"...", "...", "#.#", "##.", "#..", "#..", "#..", "...", "..."}},
    {'s', {"....", "....", ".###", "#...", ".##.", "...#", "###.", "....", "...."}},
    {'t', {".#.", ".#.", "###", ".#.", ".#.", ".#.", "..#", "...", "..."}},
    {'u', {"....", "....", "#..#", "#..#", "#..#", "#..#", ".###", "....", "...."}},
    {'w', {".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#.", ".....", "....."}},
    {'x', {"....", "....", "#..#", "#..#", ".##.", "#..#", "#..#", "....", "...."}},
    {'y', {"....", "....", "#..#", "#..#", "#..#", "#..#", ".###", "...#", ".##."}},
};

const Glyph* FindGlyph(char c) {
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.character == c) return &glyph;
    }
    return nullptr;
}

}  // namespace

bool FontHasGlyphs(std::string_view text) {
    for (char c : text) {
        if (FindGlyph(c) == nullptr) return false;
    }
    return true;
}

std::int32_t TextWidth(std::string_view text) {
    std::int32_t width = 0;
    for (char c : text) {
        const Glyph* glyph = FindGlyph(c);
        if (glyph == nullptr) continue;
        if (width > 0) width += kFontLetterGap;
        width += static_cast<std::int32_t>(glyph->rows[0].size());
    }
    return width;
}

InkRows TextInkRows(std::string_view text) {
    InkRows rows{kFontLineHeight, -1};
    for (char c : text) {
        const Glyph* glyph = FindGlyph(c);
        if (glyph == nullptr) continue;
        for (std::int32_t row = 0; row < kFontLineHeight; ++row) {
            if (glyph->rows[static_cast<std::size_t>(row)].find('#') == std::string_view::npos) {
                continue;
            }
            if (row < rows.top) rows.top = row;
            if (row > rows.bottom) rows.bottom = row;
        }
    }
    if (rows.bottom < 0) return InkRows{};
    return rows;
}

void DrawText(platform::RgbImage& image, std::string_view text, std::int32_t x, std::int32_t y,
              platform::Colour colour, std::int32_t scale) {
    std::int32_t penX = x;
    bool first = true;
    for (char c : text) {
        const Glyph* glyph = FindGlyph(c);
        if (glyph == nullptr) continue;
        if (!first) penX += kFontLetterGap * scale;
        first = false;
        const auto width = static_cast<std::int32_t>(glyph->rows[0].size());
        for (std::int32_t row = 0; row < kFontLineHeight; ++row) {
            const std::string_view line = glyph->rows[static_cast<std::size_t>(row)];
            for (std::int32_t col = 0; col < width; ++col) {
                if (line[static_cast<std::size_t>(col)] != '#') continue;
                for (std::int32_t dy = 0; dy < scale; ++dy) {
                    for (std::int32_t dx = 0; dx < scale; ++dx) {
                        image.Set(penX + col * scale + dx, y + row * scale + dy, colour);
                    }
                }
            }
        }
        penX += width * scale;
    }
}

}  // namespace art
