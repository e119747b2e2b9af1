// TextRecog on the simulated desktop: numbers drawn with the glyph table's own digits, in the
// colours of the end-of-game screen, read back through a window snapshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/text_recog.h"
#include "platform/rgb_image.h"
#include "platform/types.h"
#include "resources/glyph_picture.h"
#include "resources/glyph_table.h"
#include "screen/capture.h"
#include "screen/rect.h"
#include "tests/screen/screen_fixture.h"

namespace game {
namespace {

using platform::Colour;
using platform::Rgb;
using platform::RgbImage;
using resources::GlyphPicture;
using Runs = std::vector<std::int32_t>;

constexpr Colour kInk = Rgb(240, 192, 92);

// How one font is shown on the end-of-game screen and read there.
struct FontLook {
    std::int32_t font;
    Colour background;
    int tolerance;
};
constexpr FontLook kTokens{resources::kGlyphFontTokens, Rgb(255, 255, 255), 52};
constexpr FontLook kScore{resources::kGlyphFontScore, Rgb(0, 0, 0), 40};
constexpr FontLook kBothFonts[] = {kTokens, kScore};

std::string FontName(const FontLook& look) { return "font " + std::to_string(look.font); }

// A glyph from run lengths per row (background first, alternating), as the table stores them.
GlyphPicture GlyphFromRows(const std::vector<Runs>& rows) {
    GlyphPicture picture;
    for (const Runs& runs : rows) {
        std::int32_t width = 0;
        for (std::int32_t run : runs) width += run;
        picture.width = std::max(picture.width, width);
    }
    picture.height = static_cast<std::int32_t>(rows.size());
    picture.ink.assign(static_cast<std::size_t>(picture.width * picture.height), 0);
    for (std::int32_t y = 0; y < picture.height; ++y) {
        std::int32_t x = 0;
        bool ink = false;
        for (std::int32_t run : rows[static_cast<std::size_t>(y)]) {
            for (std::int32_t i = 0; i < run; ++i, ++x) {
                if (ink) picture.ink[static_cast<std::size_t>(y * picture.width + x)] = 1;
            }
            ink = !ink;
        }
    }
    return picture;
}

// The stored rows of a digit of `font`.
std::vector<Runs> DigitRows(std::int32_t font, char digit) {
    const std::optional<GlyphPicture> picture = resources::DigitGlyph(font, digit);
    std::vector<Runs> rows;
    if (!picture) return rows;
    for (std::int32_t y = 0; y < picture->height; ++y) {
        Runs runs{0};
        bool ink = false;
        for (std::int32_t x = 0; x < picture->width; ++x) {
            if (picture->InkAt(x, y) != ink) {
                runs.push_back(0);
                ink = !ink;
            }
            ++runs.back();
        }
        rows.push_back(runs);
    }
    return rows;
}

std::vector<GlyphPicture> DigitGlyphs(std::int32_t font, const std::string& digits) {
    std::vector<GlyphPicture> glyphs;
    for (char c : digits) {
        std::optional<GlyphPicture> glyph = resources::DigitGlyph(font, c);
        EXPECT_TRUE(glyph.has_value()) << c;
        if (glyph) glyphs.push_back(*glyph);
    }
    return glyphs;
}

// A window picture with a line of glyphs: noise all round, then the text's own ground, on which
// the glyphs stand on one baseline, `gap` ink-free columns apart (1: neighbours share the
// ink-free column at their sides). Ink and ground pixels are shaded at random, within the
// reading tolerance for the ink.
struct TextScene {
    RgbImage picture;
    // Window coordinates of the glyphs' boxes, ink-free columns included; all share the
    // line's top (the tallest glyph's) and bottom.
    std::vector<screen::Rect> glyphBoxes;
    // The ground around the glyphs: `kMargin` more pixels on every side.
    screen::Rect ground;

    screen::Rect Line() const {
        return {glyphBoxes.front().left, glyphBoxes.front().top, glyphBoxes.back().right,
                glyphBoxes.back().bottom};
    }
};

constexpr std::int32_t kMargin = 3;

TextScene DrawText(const std::vector<GlyphPicture>& glyphs, const FontLook& look,
                   std::int32_t gap = 1, std::uint32_t seed = 1) {
    constexpr std::int32_t kLeft = 17;
    constexpr std::int32_t kTop = 11;
    std::int32_t width = 0;
    std::int32_t height = 0;
    for (const GlyphPicture& glyph : glyphs) {
        width += glyph.width - 2 + gap;
        height = std::max(height, glyph.height);
    }
    width += 2 - gap;

    TextScene scene;
    scene.picture = screen::testing::NoisePicture(kLeft + width + 40, kTop + height + 20, seed);
    scene.ground = {kLeft - kMargin, kTop - kMargin, kLeft + width - 1 + kMargin,
                    kTop + height - 1 + kMargin};
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> shade(-20, 20);
    const auto shaded = [&](Colour colour) {
        const auto channel = [&](int value) {
            return static_cast<std::uint8_t>(std::clamp(value + shade(random), 0, 255));
        };
        return Rgb(channel(platform::RedOf(colour)), channel(platform::GreenOf(colour)),
                   channel(platform::BlueOf(colour)));
    };
    for (std::int32_t y = scene.ground.top; y <= scene.ground.bottom; ++y) {
        for (std::int32_t x = scene.ground.left; x <= scene.ground.right; ++x) {
            scene.picture.Set(x, y, shaded(look.background));
        }
    }
    const std::int32_t baseline = kTop + height;
    std::int32_t x = kLeft;
    for (const GlyphPicture& glyph : glyphs) {
        const std::int32_t top = baseline - glyph.height;
        for (std::int32_t gy = 0; gy < glyph.height; ++gy) {
            for (std::int32_t gx = 0; gx < glyph.width; ++gx) {
                if (glyph.InkAt(gx, gy)) scene.picture.Set(x + gx, top + gy, shaded(kInk));
            }
        }
        scene.glyphBoxes.push_back({x, kTop, x + glyph.width - 1, baseline - 1});
        x += glyph.width - 2 + gap;
    }
    return scene;
}

class TextRecogTest : public screen::testing::ScreenFixture {
protected:
    // Shows the scene, takes the reading pass's snapshot of it and points the reader at it.
    void Show(const TextScene& scene, std::int32_t font) {
        if (window_ != platform::kNoWindow) desktop_.DestroyWindow(window_);
        window_ = SnapshotPicture(scene.picture);
        recog_.Init(window_, font);
    }

    // ReadText as the end-of-game readers call it.
    std::string Read(const screen::Rect& rect, const FontLook& look) {
        return recog_.ReadText(captures_, rect.left, rect.top, rect.right, rect.bottom, kInk,
                               look.background, look.tolerance, 1, true);
    }

    std::string ShowAndRead(const TextScene& scene, const FontLook& look) {
        Show(scene, look.font);
        return Read(scene.ground, look);
    }

    TextRecog recog_;
    platform::WindowHandle window_ = platform::kNoWindow;
};

// ---- ParseNumber ----

TEST(TextRecogParseNumber, TakesTheDigitsInOrderAndSkipsTheRest) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"12.5", 125},
        {"...", 0},
        {"", 0},
        {"0", 0},
        {"007", 7},
        {"99999", 99999},
        {"a1-b2 3", 123},
        {"2147483647", INT_MAX},
        // Past the int range the value stays at its largest.
        {"2147483648", INT_MAX},
        {"21474836470", INT_MAX},
        {"3000000000", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"214748364.8", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(TextRecog::ParseNumber(c.text), c.value);
    }
}

// ---- reading whole numbers ----

TEST_F(TextRecogTest, InitKeepsTheWindowAndTheFont) {
    recog_.Init(platform::WindowHandle{0x1234}, resources::kGlyphFontScore);
    EXPECT_EQ(recog_.Window(), platform::WindowHandle{0x1234});
    EXPECT_EQ(recog_.Font(), resources::kGlyphFontScore);
}

TEST_F(TextRecogTest, SeededNumbersReadBackExactly) {
    for (const FontLook& look : kBothFonts) {
        std::mt19937 random(static_cast<std::uint32_t>(look.font));
        std::vector<int> values = {0, 1, 10, 99999, 10000, 11111, 88888, 12345, 67890};
        // As many values of each length from 1 to 5 digits.
        for (int i = 0; i < 300; ++i) {
            static constexpr int kLow[] = {0, 10, 100, 1000, 10000};
            static constexpr int kHigh[] = {9, 99, 999, 9999, 99999};
            const int length = i % 5;
            values.push_back(
                std::uniform_int_distribution<int>(kLow[length], kHigh[length])(random));
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string digits = std::to_string(values[i]);
            // One shared ink-free column between glyphs, and now and then two.
            const std::int32_t gap = i % 4 == 3 ? 2 : 1;
            SCOPED_TRACE(FontName(look) + ", value " + digits + ", gap " + std::to_string(gap));
            const TextScene scene =
                DrawText(DigitGlyphs(look.font, digits), look, gap, static_cast<std::uint32_t>(i));
            const std::string text = ShowAndRead(scene, look);
            ASSERT_EQ(text, digits);
            EXPECT_EQ(TextRecog::ParseNumber(text), values[i]);
        }
    }
}

TEST_F(TextRecogTest, EveryDigitBoxIsRecognisedOnItsOwn) {
    for (const FontLook& look : kBothFonts) {
        recog_.Init(platform::kNoWindow, look.font);
        for (const GlyphPicture& glyph : resources::GlyphPictures(look.font)) {
            SCOPED_TRACE(FontName(look) + ", digit " + glyph.character);
            RgbImage box(glyph.width, glyph.height, look.background);
            for (std::int32_t y = 0; y < glyph.height; ++y) {
                for (std::int32_t x = 0; x < glyph.width; ++x) {
                    if (glyph.InkAt(x, y)) box.Set(x, y, kInk);
                }
            }
            for (std::uint16_t bits : {24, 32}) {
                const platform::Bitmap bitmap = desktop_.MakeBitmap(box, bits);
                EXPECT_EQ(recog_.RecogniseGlyph(bitmap, kInk, look.background, look.tolerance),
                          glyph.character)
                    << bits << " bits";
            }
        }
        // No ink at all, and no picture at all.
        const platform::Bitmap blank = desktop_.MakeBitmap(RgbImage(10, 12, look.background));
        EXPECT_EQ(recog_.RecogniseGlyph(blank, kInk, look.background, look.tolerance), '.');
        EXPECT_EQ(recog_.RecogniseGlyph(platform::Bitmap(), kInk, look.background, 0), '.');
    }
}

// A glyph that is no digit: a bar 20 rows tall, taller than every entry of both fonts.
GlyphPicture Bar() { return GlyphFromRows(std::vector<Runs>(20, Runs{1, 3, 1})); }

TEST_F(TextRecogTest, UnrecognisedGlyphsReadAsDotsAndAreSkippedByTheNumber) {
    struct Case {
        const char* name;
        std::string layout;  // digits, and 'x' for the bar
        std::int32_t gap;    // ink-free columns between glyphs
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"1, 2, unrecognised, 5", "12x5", 1, "12.5", 125},
        {"unrecognised only", "x", 1, ".", 0},
        {"two unrecognised", "xx", 1, "..", 0},
        {"unrecognised first", "x70", 1, ".70", 70},
        // Two 1s with no ink-free column between them are one glyph, as wide as no entry's
        // runs allow.
        {"1 and 1 touching", "11", 0, ".", 0},
        {"1 and 1 far apart", "11", 5, "11", 11},
    };
    for (const FontLook& look : kBothFonts) {
        for (const Case& c : cases) {
            SCOPED_TRACE(FontName(look) + ", " + c.name);
            std::vector<GlyphPicture> glyphs;
            for (char ch : c.layout) {
                glyphs.push_back(ch == 'x' ? Bar() : DigitGlyphs(look.font, {ch}).front());
            }
            const std::string text = ShowAndRead(DrawText(glyphs, look, c.gap), look);
            EXPECT_EQ(text, c.text);
            EXPECT_EQ(TextRecog::ParseNumber(text), c.value);
        }
    }
}

TEST_F(TextRecogTest, AGlyphWithARowMoreOrLessThanEveryEntryIsNotRecognised) {
    // Font 2001's entries have 11 to 13 rows, font 2002's 12 or 13. Every digit is stretched to
    // 14 rows and squeezed to one row fewer than the shortest entry; rows are repeated or
    // dropped just above the bottom row, which keeps ink in every column, so each stays one
    // glyph with all its runs taken from the table.
    struct Case {
        FontLook look;
        std::int32_t shorter;
        std::int32_t taller;
    };
    const Case cases[] = {{kTokens, 10, 14}, {kScore, 11, 14}};
    for (const Case& c : cases) {
        for (char digit = '0'; digit <= '9'; ++digit) {
            for (std::int32_t height : {c.shorter, c.taller}) {
                SCOPED_TRACE(FontName(c.look) + ", digit " + digit + ", " + std::to_string(height) +
                             " rows");
                std::vector<Runs> rows = DigitRows(c.look.font, digit);
                ASSERT_GE(rows.size(), 2u);
                while (static_cast<std::int32_t>(rows.size()) > height) rows.erase(rows.end() - 2);
                while (static_cast<std::int32_t>(rows.size()) < height) {
                    rows.insert(rows.end() - 2, rows[rows.size() - 2]);
                }
                EXPECT_EQ(ShowAndRead(DrawText({GlyphFromRows(rows)}, c.look), c.look), ".");
            }
            // The same digit as stored reads as itself in the same scene.
            EXPECT_EQ(ShowAndRead(DrawText(DigitGlyphs(c.look.font, {digit}), c.look), c.look),
                      std::string(1, digit));
        }
    }
}

TEST_F(TextRecogTest, RunsMayDifferWithinTheLimitsOfTheFontsSection) {
    // The digit 0 with some of its leading rows replaced. A row keeps its width, so a run made
    // 2 longer takes one column each from the two runs after it; values off by 1 are free.
    //   font 2001 row "1 2 4 2 1" -> "1 4 3 1 1": one value 2 off;
    //   font 2001 row "1 2 4 2 1" -> "1 2 3 1 1 1 1": two runs more, the rest within 1;
    //   font 2001 row "1 2 4 2 1" -> "2 3 5": two runs fewer, the rest within 1;
    //   font 2002 row "1 2 6 2 1" -> "1 4 5 1 1", "1 2 5 1 1 1 1" and "2 3 7" likewise.
    // No entry before the 0 comes within the limits of these glyphs.
    struct Case {
        const char* name;
        FontLook look;
        Runs newRow;
        int rowsReplaced;
        const char* text;
    };
    const Case cases[] = {
        {"two values 2 off", kTokens, {1, 4, 3, 1, 1}, 2, "0"},
        {"three values 2 off", kTokens, {1, 4, 3, 1, 1}, 3, "."},
        {"two values 2 off", kScore, {1, 4, 5, 1, 1}, 2, "0"},
        {"three values 2 off", kScore, {1, 4, 5, 1, 1}, 3, "."},
        {"one row with more runs", kTokens, {1, 2, 3, 1, 1, 1, 1}, 1, "0"},
        {"two rows with more runs", kTokens, {1, 2, 3, 1, 1, 1, 1}, 2, "."},
        {"one row with more runs", kScore, {1, 2, 5, 1, 1, 1, 1}, 1, "0"},
        {"two rows with more runs", kScore, {1, 2, 5, 1, 1, 1, 1}, 2, "."},
        {"one row with fewer runs", kTokens, {2, 3, 5}, 1, "0"},
        {"two rows with fewer runs", kTokens, {2, 3, 5}, 2, "."},
        {"one row with fewer runs", kScore, {2, 3, 7}, 1, "0"},
        {"two rows with fewer runs", kScore, {2, 3, 7}, 2, "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FontName(c.look) + ", " + c.name);
        std::vector<Runs> rows = DigitRows(c.look.font, '0');
        ASSERT_GE(rows.size(), 3u);
        for (int i = 0; i < c.rowsReplaced; ++i) rows[static_cast<std::size_t>(i)] = c.newRow;
        EXPECT_EQ(ShowAndRead(DrawText({GlyphFromRows(rows)}, c.look), c.look), c.text);
    }
}

TEST_F(TextRecogTest, TheFirstMatchingEntryOfTheTableWins) {
    // Font 2002 lists 8 before 0. Against the 8 this glyph has two values 2 off (rows 0 and 4)
    // and one row with more runs (row 4); against the 0 it has two values 2 off (rows 0 and 4)
    // and one row with more runs (row 4) as well: it matches both, and reads as the 8.
    // (No glyph matches both the 8 and the 9: three of their rows differ in number of runs.)
    // clang-format off
    const std::vector<Runs> both = {
        {1, 1, 4, 3, 2},
        {1, 2, 5, 1, 2},
        {1, 2, 5, 1, 2},
        {1, 1, 5, 2, 2},
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
        {1, 2, 5, 1, 2},
        {1, 2, 5, 1, 2},
        {1, 2, 5, 1, 2},
        {1, 2, 5, 1, 2},
        {1, 2, 5, 1, 2},
        {1, 2, 4, 2, 2},
        {1, 9, 1},
    };
    // clang-format on
    EXPECT_EQ(ShowAndRead(DrawText({GlyphFromRows(both)}, kScore), kScore), "8");
}

TEST_F(TextRecogTest, OnlyGlyphsWithAnInkFreeColumnOnEachSideInsideTheRectangleAreRead) {
    // The rectangle runs along the line of glyphs; its left and right edges are moved by a
    // number of columns from the outer ink-free columns of the line (positive: inwards).
    struct Case {
        const char* name;
        FontLook look;
        const char* digits;
        std::int32_t leftIn;
        std::int32_t rightIn;
        const char* text;
    };
    const Case cases[] = {
        {"ink-free columns at both edges", kTokens, "123", 0, 0, "123"},
        {"ground beyond both edges", kScore, "123", -2, -2, "123"},
        {"first glyph's ink on the left edge", kTokens, "123", 1, 0, "23"},
        {"first glyph's ink on the left edge", kScore, "45", 1, 0, "5"},
        {"left edge in the middle of the first glyph", kScore, "45", 4, 0, "5"},
        {"last glyph's ink on the right edge", kTokens, "123", 0, 1, "12"},
        {"last glyph's ink on the right edge", kScore, "908", 0, 1, "90"},
        {"a lone glyph cut on the left", kTokens, "8", 1, 0, ""},
        {"a lone glyph cut on the right", kScore, "8", 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FontName(c.look) + ", " + c.digits + ", " + c.name);
        const TextScene scene = DrawText(DigitGlyphs(c.look.font, c.digits), c.look);
        Show(scene, c.look.font);
        screen::Rect rect = scene.ground;
        rect.left = scene.Line().left + c.leftIn;
        rect.right = scene.Line().right - c.rightIn;
        EXPECT_EQ(Read(rect, c.look), c.text);
    }
}

TEST_F(TextRecogTest, TrimmingCutsEachGlyphToItsInkRows) {
    // Font 2001: 1, 5, 7 and 0 have 11 rows, the 4 has 12. Each case says how many rows the
    // rectangle reaches above the line's top and below its bottom.
    struct Case {
        const char* name;
        const char* digits;
        std::int32_t above;
        std::int32_t below;
        bool trimRows;
        const char* text;
    };
    const Case cases[] = {
        {"ground above and below, trimmed", "1570", 2, 2, true, "1570"},
        {"glyphs of two heights, trimmed", "4157", 2, 2, true, "4157"},
        {"exactly the glyph rows, untrimmed", "1570", 0, 0, false, "1570"},
        {"ground above and below, untrimmed", "1570", 2, 2, false, "...."},
        {"glyphs of two heights, untrimmed", "4157", 0, 0, false, "4..."},
        // Trimming searches every row but the rectangle's last one, which then is lost.
        {"last glyph row on the bottom edge, trimmed", "1570", 1, 0, true, "...."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.digits) + ", " + c.name);
        const TextScene scene = DrawText(DigitGlyphs(kTokens.font, c.digits), kTokens);
        Show(scene, kTokens.font);
        screen::Rect rect = scene.ground;
        rect.top = scene.Line().top - c.above;
        rect.bottom = scene.Line().bottom + c.below;
        EXPECT_EQ(recog_.ReadText(captures_, rect.left, rect.top, rect.right, rect.bottom, kInk,
                                  kTokens.background, kTokens.tolerance, 1, c.trimRows),
                  c.text);
    }
}

TEST_F(TextRecogTest, AdvanceMovesTheNextSearchAndAlwaysMovesOn) {
    // advance 1 starts the next search on the ink-free column after a glyph, 0 on its last ink
    // column: both find the next glyph. A large advance jumps past the rest of the line. A
    // negative one goes back into the glyph just read, whose gap lies behind: the walk still
    // moves on and ends.
    struct Case {
        int advance;
        const char* text;
    };
    const Case cases[] = {{1, "123"}, {0, "123"}, {2, "13"}, {1000, "1"}, {INT_MAX, "1"}};
    const TextScene scene = DrawText(DigitGlyphs(kScore.font, "123"), kScore);
    Show(scene, kScore.font);
    const screen::Rect& rect = scene.ground;
    for (const Case& c : cases) {
        SCOPED_TRACE("advance " + std::to_string(c.advance));
        EXPECT_EQ(recog_.ReadText(captures_, rect.left, rect.top, rect.right, rect.bottom, kInk,
                                  kScore.background, kScore.tolerance, c.advance, true),
                  c.text);
    }
    for (int advance : {-1, -5, INT_MIN}) {
        SCOPED_TRACE("advance " + std::to_string(advance));
        const std::string text =
            recog_.ReadText(captures_, rect.left, rect.top, rect.right, rect.bottom, kInk,
                            kScore.background, kScore.tolerance, advance, true);
        EXPECT_LE(text.size(), static_cast<std::size_t>(rect.right - rect.left + 1));
        EXPECT_EQ(text.find_first_not_of("123"), std::string::npos) << text;
    }
}

TEST_F(TextRecogTest, AnUnknownFontRecognisesNoGlyph) {
    const TextScene scene = DrawText(DigitGlyphs(kTokens.font, "12"), kTokens);
    for (std::int32_t font : {0, 2000, 2003, -1}) {
        SCOPED_TRACE("font " + std::to_string(font));
        Show(scene, font);
        EXPECT_EQ(Read(scene.ground, kTokens), "..");
    }
}

TEST_F(TextRecogTest, RectanglesWithoutReadableTextGiveSensibleText) {
    // A picture with ground, noise, a solid ink block, and the line "12" (font 2002).
    TextScene scene = DrawText(DigitGlyphs(kScore.font, "12"), kScore);
    const RgbImage noise = screen::testing::NoisePicture(60, 30, 99);
    RgbImage picture(scene.picture.Width() + 70, scene.picture.Height() + 40, kScore.background);
    screen::testing::Paste(picture, scene.picture, 0, 0);
    screen::testing::Paste(picture, noise, scene.picture.Width() + 5, 0);
    const std::int32_t blockLeft = scene.picture.Width() + 5;
    const std::int32_t blockTop = 32;
    for (std::int32_t y = blockTop; y < blockTop + 6; ++y) {
        for (std::int32_t x = blockLeft; x < blockLeft + 30; ++x) picture.Set(x, y, kInk);
    }
    scene.picture = picture;
    Show(scene, kScore.font);

    struct Case {
        const char* name;
        screen::Rect rect;
        std::optional<std::string> text;  // nullopt: any dots and digits will do
    };
    const std::int32_t blank = scene.picture.Height() - 8;  // rows of plain ground
    const Case cases[] = {
        {"plain ground", {2, blank, 60, blank + 5}, ""},
        {"a single pixel", {2, blank, 2, blank}, ""},
        {"a single column", {2, blank, 2, blank + 5}, ""},
        {"solid ink", {blockLeft + 2, blockTop + 1, blockLeft + 20, blockTop + 4}, ""},
        {"ink block with ground around",
         {blockLeft - 2, blockTop - 2, blockLeft + 31, blockTop + 7},
         "."},
        {"noise", {blockLeft, 0, blockLeft + 59, 29}, std::nullopt},
        {"inverted rectangle", {40, 20, 10, 5}, ""},
        {"empty height", {10, 20, 40, 19}, ""},
        {"far outside the window", {5000, 5000, 5100, 5020}, ""},
        {"reaching far past the window", {-100000, -100000, 100000, 100000}, std::nullopt},
        {"extreme edges", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, ""},
        {"the line itself", scene.ground, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = Read(c.rect, kScore);
        if (c.text) {
            EXPECT_EQ(text, *c.text);
        } else {
            EXPECT_EQ(text.find_first_not_of(".0123456789"), std::string::npos) << text;
        }
    }
}

TEST_F(TextRecogTest, NothingIsReadBeforeTheFirstSnapshot) {
    const TextScene scene = DrawText(DigitGlyphs(kTokens.font, "42"), kTokens);
    const platform::WindowHandle window = ShowPicture(scene.picture, 30, 40);
    recog_.Init(window, kTokens.font);
    EXPECT_EQ(Read(scene.ground, kTokens), "");
    ASSERT_TRUE(screen::SnapshotWindow(captures_, window));
    EXPECT_EQ(Read(scene.ground, kTokens), "42");
}

}  // namespace
}  // namespace game
