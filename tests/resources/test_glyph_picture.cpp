// The digits drawn from the glyph table must read back as themselves under the reader's
// matching rules, and be cut the way the reader cuts glyphs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "resources/glyph_picture.h"
#include "resources/glyph_table.h"

namespace {

using resources::GlyphPicture;

// The glyph code of a picture: each row's run lengths, then 0; -1 at the end.
std::vector<std::int32_t> GlyphCode(const GlyphPicture& picture) {
    std::vector<std::int32_t> code;
    for (std::int32_t y = 0; y < picture.height; ++y) {
        bool ink = picture.InkAt(0, y);
        std::int32_t run = 0;
        for (std::int32_t x = 0; x < picture.width; ++x) {
            if (picture.InkAt(x, y) != ink) {
                code.push_back(run);
                run = 0;
                ink = !ink;
            }
            ++run;
        }
        code.push_back(run);
        code.push_back(0);
    }
    code.push_back(-1);
    return code;
}

// The reader's walk over one font's section: values may be off by one freely, by more at most
// `section[1]` times, and at most `section[2]` rows may have a different number of runs.
char Recognise(std::span<const std::int32_t> section, const std::vector<std::int32_t>& code) {
    const std::int32_t maxMismatches = section[1];
    const std::int32_t maxExtras = section[2];
    std::size_t i = 3;
    while (i < section.size() && section[i] != resources::kGlyphSectionEnd) {
        std::size_t d = 0;
        std::int32_t mismatches = 0;
        std::int32_t extras = 0;
        for (;;) {
            const std::int32_t entry = section[i];
            const std::int32_t value = code[d];
            if (value == -1 && entry < 0) {
                if (mismatches <= maxMismatches && extras <= maxExtras) {
                    return resources::GlyphCharacter(entry).value_or('?');
                }
                ++i;
                break;
            }
            if (entry < 0) {
                ++i;
                break;
            }
            if (value == -1) {
                while (section[i] >= 0) ++i;
                ++i;
                break;
            }
            if (value == 0 && entry != 0) {
                ++extras;
                while (section[i] != 0) ++i;
                continue;
            }
            if (entry == 0 && value != 0) {
                ++extras;
                while (code[d] != 0) ++d;
                continue;
            }
            if (std::abs(entry - value) > 1) ++mismatches;
            ++i;
            ++d;
        }
    }
    return '.';
}

bool ColumnHasInk(const GlyphPicture& picture, std::int32_t x) {
    for (std::int32_t y = 0; y < picture.height; ++y) {
        if (picture.InkAt(x, y)) return true;
    }
    return false;
}

class GlyphFonts : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(GlyphFonts, EveryDigitIsPresentOnce) {
    const auto pictures = resources::GlyphPictures(GetParam());
    std::string characters;
    for (const auto& picture : pictures) characters += picture.character;
    ASSERT_EQ(characters.size(), 10u);
    for (char c = '0'; c <= '9'; ++c) {
        EXPECT_EQ(characters.find(c), characters.rfind(c)) << c;
        EXPECT_NE(characters.find(c), std::string::npos) << c;
    }
}

TEST_P(GlyphFonts, DigitsReadBackAsThemselves) {
    const auto section = resources::GlyphSection(GetParam());
    for (char c = '0'; c <= '9'; ++c) {
        SCOPED_TRACE(std::string("digit ") + c);
        const auto picture = resources::DigitGlyph(GetParam(), c);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(Recognise(section, GlyphCode(*picture)), c);
    }
}

TEST_P(GlyphFonts, DigitsAreCutAsTheReaderCutsThem) {
    for (const auto& picture : resources::GlyphPictures(GetParam())) {
        SCOPED_TRACE(std::string("digit ") + picture.character);
        ASSERT_GT(picture.width, 2);
        // An ink-free column on each side, and none inside: the reader takes it as one glyph.
        EXPECT_FALSE(ColumnHasInk(picture, 0));
        EXPECT_FALSE(ColumnHasInk(picture, picture.width - 1));
        for (std::int32_t x = 1; x < picture.width - 1; ++x) EXPECT_TRUE(ColumnHasInk(picture, x));
        // Every row holds ink, so trimming rows keeps the whole glyph.
        for (std::int32_t y = 0; y < picture.height; ++y) {
            bool ink = false;
            for (std::int32_t x = 0; x < picture.width; ++x) ink = ink || picture.InkAt(x, y);
            EXPECT_TRUE(ink) << "row " << y;
        }
    }
}

TEST_P(GlyphFonts, StoredRowsAllHaveTheGlyphsWidth) {
    const auto section = resources::GlyphSection(GetParam());
    ASSERT_GT(section.size(), 3u);
    EXPECT_EQ(section.front(), GetParam());
    EXPECT_EQ(section.back(), resources::kGlyphSectionEnd);
    std::int32_t rowWidth = 0;
    std::int32_t entryWidth = -1;
    for (std::size_t i = 3; i + 1 < section.size(); ++i) {
        const std::int32_t v = section[i];
        if (v < 0) {
            entryWidth = -1;
        } else if (v == 0) {
            if (entryWidth < 0) entryWidth = rowWidth;
            EXPECT_EQ(rowWidth, entryWidth) << "at table index " << i;
            rowWidth = 0;
        } else {
            rowWidth += v;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothFonts, GlyphFonts,
                         ::testing::Values(resources::kGlyphFontTokens,
                                           resources::kGlyphFontScore));

TEST(GlyphTable, UnknownFontHasNoSectionAndNoPictures) {
    EXPECT_TRUE(resources::GlyphSection(2003).empty());
    EXPECT_TRUE(resources::GlyphPictures(1999).empty());
    EXPECT_FALSE(resources::DigitGlyph(2003, '1').has_value());
}

TEST(GlyphTable, EntryEndsNameTheirDigits) {
    EXPECT_EQ(resources::GlyphCharacter(-1), '1');
    EXPECT_EQ(resources::GlyphCharacter(-9), '9');
    EXPECT_EQ(resources::GlyphCharacter(resources::kGlyphZero), '0');
    EXPECT_FALSE(resources::GlyphCharacter(-10).has_value());
    EXPECT_FALSE(resources::GlyphCharacter(0).has_value());
}

}  // namespace
