// The catalogue's pictures: sizes, distinctness of the templates, the edge marks against the
// anchor check on a page drawn around them, and the digit sheets against the glyph table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/rgb_image.h"
#include "resources/generator/art_catalogue.h"
#include "resources/generator/game_page_art.h"
#include "resources/glyph_picture.h"
#include "resources/glyph_table.h"
#include "resources/resource_ids.h"

namespace {

using art::ArtKind;
using art::ArtPiece;
using platform::Colour;
using platform::Rgb;
using platform::RgbImage;

// Two colours agree when each of the red, green and blue channels differs by at most `tolerance`,
// with the bound included: at tolerance 35, red 100 against 135 agrees, but against 136 it does
// not.
bool Agree(Colour a, Colour b, int tolerance) {
    return std::abs(platform::RedOf(a) - platform::RedOf(b)) <= tolerance &&
           std::abs(platform::GreenOf(a) - platform::GreenOf(b)) <= tolerance &&
           std::abs(platform::BlueOf(a) - platform::BlueOf(b)) <= tolerance;
}

// Every position (raster order) where `tmpl` fits `page` pixel for pixel within `tolerance`.
std::vector<platform::Point> Matches(const RgbImage& page, const RgbImage& tmpl, int tolerance) {
    // Brute-force search over every top-left position where the whole template lies inside the
    // page. A template wider or taller than the page yields nothing. `all` ends the inner loops at
    // the first pixel that disagrees. Tolerance 0 asks for exact equality.
    std::vector<platform::Point> found;
    for (std::int32_t y = 0; y + tmpl.Height() <= page.Height(); ++y) {
        for (std::int32_t x = 0; x + tmpl.Width() <= page.Width(); ++x) {
            bool all = true;
            for (std::int32_t j = 0; all && j < tmpl.Height(); ++j) {
                for (std::int32_t i = 0; all && i < tmpl.Width(); ++i) {
                    all = Agree(tmpl.At(i, j), page.At(x + i, y + j), tolerance);
                }
            }
            if (all) found.push_back({x, y});
        }
    }
    return found;
}

// Both corners are inclusive, so left 10 to right 12 covers three columns. Pixels outside the page
// are skipped through Contains, so the box may hang over an edge.
std::int32_t CountColour(const RgbImage& page, Colour colour, std::int32_t left, std::int32_t top,
                         std::int32_t right, std::int32_t bottom, int tolerance) {
    std::int32_t count = 0;
    for (std::int32_t y = top; y <= bottom; ++y) {
        for (std::int32_t x = left; x <= right; ++x) {
            if (page.Contains(x, y) && Agree(page.At(x, y), colour, tolerance)) ++count;
        }
    }
    return count;
}

// Keeps the catalogue's order and points at the pieces art::ArtPieces() yields rather than copying
// them.
std::vector<const ArtPiece*> Templates() {
    std::vector<const ArtPiece*> pieces;
    for (const ArtPiece& piece : art::ArtPieces()) {
        if (piece.kind == ArtKind::kTemplate) pieces.push_back(&piece);
    }
    return pieces;
}

TEST(ArtCatalogue, NumbersAreUniqueAndNamed) {
    std::set<int> ids;
    std::set<std::string_view> names;
    for (const ArtPiece& piece : art::ArtPieces()) {
        // insert(...).second is false for a repeat, so a duplicate id or name fails here and
        // prints the offending value.
        EXPECT_TRUE(ids.insert(piece.id).second) << piece.id;
        EXPECT_TRUE(names.insert(piece.name).second) << piece.name;
        // FindArtPiece must return the catalogue's own entry, not an equal copy, and an id with no
        // piece (1 here) must give null.
        EXPECT_EQ(art::FindArtPiece(piece.id), &piece);
    }
    EXPECT_EQ(art::FindArtPiece(1), nullptr);
}

TEST(ArtCatalogue, PicturesHaveTheirCatalogueSize) {
    for (const ArtPiece& piece : art::ArtPieces()) {
        SCOPED_TRACE(piece.name);
        // Drawing must produce exactly the declared width and height, since other code relies on
        // the catalogue's numbers.
        const RgbImage image = art::DrawArtPiece(piece);
        EXPECT_EQ(image.Width(), piece.width);
        EXPECT_EQ(image.Height(), piece.height);
    }
}

TEST(ArtCatalogue, FixedSizesOfTheWindowAndTheReader) {
    struct Case {
        int id;
        std::int32_t width;
        std::int32_t height;
    };
    const Case cases[] = {
        {resources::kBmpSkin, 227, 328},        {resources::kBmpHintArrow, 23, 23},
        {resources::kBmpHintFrame, 20, 20},     {resources::kBmpHomeIcon, 23, 23},
        {resources::kBmpFleetBarFive, 65, 5},   {resources::kBmpAreaSuppressedMagenta, 14, 2},
        {resources::kBmpFirstTurn, 7, 7},       {resources::kBmpGridReady, 13, 13},
        {resources::kBmpPopupStartGame, 60, 9}, {resources::kBmpDontExtend, 53, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const ArtPiece* piece = art::FindArtPiece(c.id);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->width, c.width);
        EXPECT_EQ(piece->height, c.height);
    }
    // Every id from 138 to 164, apart from the skin, the hint arrow and 157, must name a 100 by 34
    // piece. ASSERT_NE stops the test at the first id without a piece, so it is never
    // dereferenced.
    for (int id = 138; id <= 164; ++id) {
        if (id == resources::kBmpSkin || id == resources::kBmpHintArrow || id == 157) continue;
        SCOPED_TRACE(id);
        const ArtPiece* face = art::FindArtPiece(id);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->width, 100);
        EXPECT_EQ(face->height, 34);
    }
}

TEST(ArtCatalogue, TemplatesFitTheSearchAndShowMoreThanOneColour) {
    for (const ArtPiece* piece : Templates()) {
        SCOPED_TRACE(piece->name);
        // Each template's size must stay within 6 to 65 wide and 2 to 25 high.
        EXPECT_GE(piece->width, 6);
        EXPECT_LE(piece->width, 65);
        EXPECT_GE(piece->height, 2);
        EXPECT_LE(piece->height, 25);
        // A single-coloured template would match any plain patch of its colour.
        const RgbImage image = art::DrawArtPiece(*piece);
        // Counting distinct pixel values through a set.
        const std::set<Colour> colours(image.Pixels().begin(), image.Pixels().end());
        EXPECT_GE(colours.size(), 2u);
    }
}

TEST(ArtCatalogue, NoTemplateIsFoundInAnotherTemplatesPicture) {
    const auto templates = Templates();
    for (const ArtPiece* a : templates) {
        const RgbImage tmpl = art::DrawArtPiece(*a);
        for (const ArtPiece* b : templates) {
            if (a == b) continue;
            SCOPED_TRACE(std::string(a->name) + " in " + std::string(b->name));
            const RgbImage picture = art::DrawArtPiece(*b);
            // Pieces tied through sameAs, in either direction or by sharing a non-zero sameAs,
            // must draw identically. Every other pair is searched exactly, which fails if a
            // template occurs anywhere inside the other picture, including as a smaller piece
            // inside a larger one.
            const bool repeats = a->sameAs == b->id || b->sameAs == a->id ||
                                 (a->sameAs != 0 && a->sameAs == b->sameAs);
            if (repeats) {
                EXPECT_EQ(tmpl, picture);
            } else {
                EXPECT_TRUE(Matches(picture, tmpl, 0).empty());
            }
        }
    }
}

// A stretch of the game's frame drawn around an edge mark placed at (x, y): the orange bar on
// the mark's bar side running on to the right, the dark band right of the side on the other,
// and the side itself continuing away from the bar.
RgbImage PageAroundEdgeMark(const RgbImage& mark, bool barAbove, std::int32_t x, std::int32_t y) {
    // 320 by 140 with a blue-grey ground, so anything not painted below is neither frame colour.
    RgbImage page(320, 140, Rgb(60, 84, 120));
    const std::int32_t w = mark.Width();
    const std::int32_t h = mark.Height();
    constexpr std::int32_t kBarRows = 16;
    constexpr std::int32_t kRunOn = 250;
    if (barAbove) {
        // With x, y = 30, 50, the bar covers rows 37 to 52, overlapping the mark's top three rows.
        // The mark, drawn last, overwrites that overlap.
        for (std::int32_t j = y + 3 - kBarRows; j < y + 3; ++j) {
            for (std::int32_t i = x; i < x + kRunOn; ++i) page.Set(i, j, art::kFrameOrange);
        }
        for (std::int32_t j = y + 3; j < y + h + 40; ++j) {
            // The dark band starts at the mark's last column, so it touches the mark. The inner
            // loop repeats the mark's bottom row under all but that last column, from the row
            // below the mark onward, to carry the side downward.
            for (std::int32_t i = x + w - 1; i < x + kRunOn; ++i) page.Set(i, j, art::kDarkBand);
            for (std::int32_t i = 0; i < w - 1 && j >= y + h; ++i) {
                page.Set(x + i, j, mark.At(i, h - 1));
            }
        }
    } else {
        // Mirror case: the bar overlaps the mark's bottom three rows, the band runs 40 rows up,
        // and the mark's top row is repeated above it.
        for (std::int32_t j = y + h - 3; j < y + h - 3 + kBarRows; ++j) {
            for (std::int32_t i = x; i < x + kRunOn; ++i) page.Set(i, j, art::kFrameOrange);
        }
        for (std::int32_t j = y - 40; j < y + h - 3; ++j) {
            for (std::int32_t i = x + w - 1; i < x + kRunOn; ++i) page.Set(i, j, art::kDarkBand);
            for (std::int32_t i = 0; i < w - 1 && j < y; ++i) page.Set(x + i, j, mark.At(i, 0));
        }
    }
    // Painted last so the mark stays intact where the bar or band overlapped it.
    for (std::int32_t j = 0; j < h; ++j) {
        for (std::int32_t i = 0; i < w; ++i) page.Set(x + i, y + j, mark.At(i, j));
    }
    return page;
}

TEST(EdgeMarks, FoundOnlyAtTheirPlaceAndAcceptedByTheAnchorCheck) {
    // The locator searches 998, then 997, then 996, with tolerance 35.
    const int order[] = {resources::kBmpEdgeMarkTall, resources::kBmpEdgeMarkShort,
                         resources::kBmpEdgeMarkNarrow};
    const bool barAbove[] = {true, false, false};
    constexpr int kTolerance = 35;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(order[k]);
        const RgbImage mark = art::DrawArtPiece(*art::FindArtPiece(order[k]));
        const std::int32_t x = 30;
        const std::int32_t y = 50;
        const RgbImage page = PageAroundEdgeMark(mark, barAbove[k], x, y);
        // Marks searched earlier must not be found on this mark's page, since a locator trying
        // them first would take that hit instead.
        for (int earlier = 0; earlier < k; ++earlier) {
            const RgbImage other = art::DrawArtPiece(*art::FindArtPiece(order[earlier]));
            EXPECT_TRUE(Matches(page, other, kTolerance).empty()) << "found " << order[earlier];
        }
        const auto found = Matches(page, mark, kTolerance);
        // Exactly one hit, at the place it was drawn.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0], (platform::Point{x, y}));
        // The anchor boxes are measured from the mark's centre, found with integer halving.
        const std::int32_t px = x + mark.Width() / 2;
        const std::int32_t py = y + mark.Height() / 2;
        // The box spans columns px+35 to px+140 and rows py-8 to py+10, and needs 50 pixels within
        // 5 of dark grey or black. This holds only if kDarkBand lies that close to one of them.
        const bool dark =
            CountColour(page, Rgb(33, 33, 33), px + 35, py - 8, px + 140, py + 10, 5) >= 50 ||
            CountColour(page, Rgb(0, 0, 0), px + 35, py - 8, px + 140, py + 10, 5) >= 50;
        // An 11-column strip needs 10 orange pixels either below the centre (rows py+12 to py+28)
        // or above it (rows py-23 to py-7), which covers both bar sides.
        const bool orange = CountColour(page, art::kFrameOrange, px + 20, py + 12, px + 30, py + 28,
                                        kTolerance) >= 10 ||
                            CountColour(page, art::kFrameOrange, px + 20, py - 23, px + 30, py - 7,
                                        kTolerance) >= 10;
        EXPECT_TRUE(dark);
        EXPECT_TRUE(orange);
    }
}

TEST(EdgeMarks, NotFoundInPlainFrameColours) {
    const Colour plains[] = {art::kFrameOrange, art::kDarkBand, Rgb(255, 226, 64)};
    for (int id : {resources::kBmpEdgeMarkTall, resources::kBmpEdgeMarkShort,
                   resources::kBmpEdgeMarkNarrow}) {
        const RgbImage mark = art::DrawArtPiece(*art::FindArtPiece(id));
        for (Colour plain : plains) {
            // A mark made almost wholly of one of these colours would match a plain 40 by 40 patch
            // at tolerance 35. The mark must not.
            EXPECT_TRUE(Matches(RgbImage(40, 40, plain), mark, 35).empty()) << id;
        }
    }
}

// Cuts a digit sheet at its ink-free columns, as the text reader does, and compares each piece
// with the table's own picture of the digit.
TEST(DigitSheets, ShowTheTablesDigitsInOrder) {
    struct Case {
        int id;
        std::int32_t font;
        Colour ink;
    };
    const Case cases[] = {
        {resources::kBmpTokenDigits, resources::kGlyphFontTokens, Rgb(240, 192, 92)},
        {resources::kBmpScoreDigits, resources::kGlyphFontScore, Rgb(240, 192, 92)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const RgbImage sheet = art::DrawArtPiece(*art::FindArtPiece(c.id));
        // Ink means exact equality with the sheet's ink colour; near colours count as blank.
        auto columnInk = [&](std::int32_t x) {
            for (std::int32_t y = 0; y < sheet.Height(); ++y) {
                if (sheet.At(x, y) == c.ink) return true;
            }
            return false;
        };
        std::string read;
        std::int32_t x = 0;
        while (x < sheet.Width()) {
            if (!columnInk(x)) {
                ++x;
                continue;
            }
            // The box includes one blank column on each side. If ink fills columns 5 to 7, then s
            // is 4 and e stops at the blank column 8, so the box is 5 wide and the glyph table's
            // width must count those margins. A digit whose ink has a blank column inside would be
            // split into two pieces.
            const std::int32_t s = x - 1;
            std::int32_t e = x;
            while (e < sheet.Width() && columnInk(e)) ++e;
            // Rows with ink in the box.
            std::int32_t top = sheet.Height();
            // Start past both ends so that any inked row narrows them. A box with no ink is
            // impossible here, since column x has ink.
            std::int32_t bottom = -1;
            for (std::int32_t y = 0; y < sheet.Height(); ++y) {
                for (std::int32_t i = s; i <= e; ++i) {
                    if (sheet.At(i, y) == c.ink) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            // The n-th piece found is taken to be digit n, so the sheet must run 0 to 9 from left
            // to right.
            const char digit = static_cast<char>('0' + read.size());
            const auto glyph = resources::DigitGlyph(c.font, digit);
            ASSERT_TRUE(glyph.has_value());
            EXPECT_EQ(e - s + 1, glyph->width) << digit;
            EXPECT_EQ(bottom - top + 1, glyph->height) << digit;
            bool same = true;
            for (std::int32_t gy = 0; gy < glyph->height; ++gy) {
                for (std::int32_t gx = 0; gx < glyph->width; ++gx) {
                    // Each glyph pixel's ink must equal whether the sheet pixel at the same offset
                    // from the box's left edge and top inked row is ink.
                    same = same && (glyph->InkAt(gx, gy) == (sheet.At(s + gx, top + gy) == c.ink));
                }
            }
            EXPECT_TRUE(same) << digit;
            read += digit;
            // Resumes at the blank column that ended the run.
            x = e;
        }
        // Exactly ten pieces must be found, with none extra and none missing.
        EXPECT_EQ(read, "0123456789");
    }
}

}  // namespace
