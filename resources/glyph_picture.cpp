#include "resources/glyph_picture.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>

#include "resources/glyph_table.h"

namespace resources {
namespace {

// Values that belong to a section's head: the font id and its two limits.
constexpr std::size_t kSectionHeadSize = 3;

GlyphPicture DrawEntry(const std::vector<std::vector<std::int32_t>>& rows, char character) {
    GlyphPicture picture;
    picture.character = character;
    for (const auto& runs : rows) {
        std::int32_t width = 0;
        for (std::int32_t run : runs) width += run;
        picture.width = std::max(picture.width, width);
    }
    picture.height = static_cast<std::int32_t>(rows.size());
    picture.ink.assign(static_cast<std::size_t>(picture.width) * rows.size(), 0);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        std::int32_t x = 0;
        bool inkRun = false;  // every row starts with background
        for (std::int32_t run : rows[y]) {
            for (std::int32_t i = 0; i < run && x < picture.width; ++i, ++x) {
                if (inkRun)
                    picture.ink[y * static_cast<std::size_t>(picture.width) +
                                static_cast<std::size_t>(x)] = 1;
            }
            inkRun = !inkRun;
        }
    }
    return picture;
}

}  // namespace

std::vector<GlyphPicture> GlyphPictures(std::int32_t font) {
    std::vector<GlyphPicture> pictures;
    const std::span<const std::int32_t> section = GlyphSection(font);
    if (section.size() <= kSectionHeadSize) return pictures;
    std::vector<std::vector<std::int32_t>> rows;
    std::vector<std::int32_t> row;
    for (std::size_t i = kSectionHeadSize; i + 1 < section.size(); ++i) {
        const std::int32_t value = section[i];
        if (value < 0) {
            pictures.push_back(DrawEntry(rows, GlyphCharacter(value).value_or('.')));
            rows.clear();
            row.clear();
        } else if (value == kGlyphRowEnd) {
            rows.push_back(row);
            row.clear();
        } else {
            row.push_back(value);
        }
    }
    return pictures;
}

std::optional<GlyphPicture> DigitGlyph(std::int32_t font, char character) {
    for (GlyphPicture& picture : GlyphPictures(font)) {
        if (picture.character == character) return std::move(picture);
    }
    return std::nullopt;
}

}  // namespace resources
