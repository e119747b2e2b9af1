/*
 * Tests how screen colour modes are named and applied. ParseScreenColours turns a text into a
 * ScreenColours value and ScreenColoursName turns it back. Shown changes a colour either by a
 * signed per-channel shift or by a 16-bit 5-6-5 reduction.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/screen_colours.h"

namespace platform {
namespace {

// Each text that parses must also read back unchanged. The accepted texts here are "exact", a
// signed shift such as "+8" or "-2", and "565". An unsigned digit, "-0", "+9", a bare sign or
// trailing characters all give nullopt.
TEST(ScreenColours, NamesParseAndReadBack) {
    struct Case {
        const char* text;
        std::optional<ScreenColours> colours;
    };
    const Case cases[] = {
        {"exact", ScreenColours{}},
        {"+1", ScreenColours{1, false}},
        {"-2", ScreenColours{-2, false}},
        {"+8", ScreenColours{8, false}},
        {"565", ScreenColours{0, true}},
        {"+9", std::nullopt},
        {"-0", std::nullopt},
        {"3", std::nullopt},
        {"+", std::nullopt},
        {"+1x", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseScreenColours(c.text), c.colours);
        if (c.colours) {
            EXPECT_EQ(ScreenColoursName(*c.colours), c.text);
        }
    }
}

TEST(ScreenColours, ShiftsClampAndSixteenBitsKeepTheTopBits) {
    // A shift adds the same amount to every channel and stops at 255, so 255 + 1 stays 255.
    EXPECT_EQ(Shown(Rgb(0, 128, 255), {1, false}), Rgb(1, 129, 255));
    // Subtracting 2 stops at 0, so red 1 becomes 0 while 128 and 255 lose exactly 2.
    EXPECT_EQ(Shown(Rgb(1, 128, 255), {-2, false}), Rgb(0, 126, 253));
    // 5-6-5: red and blue keep 5 bits, green 6, each widened by repeating its top bits.
    EXPECT_EQ(Shown(Rgb(255, 255, 255), {0, true}), Rgb(255, 255, 255));
    // Red 7 and green 3 are below the smallest step of 5 and 6 bits (8 and 4), so both become 0.
    EXPECT_EQ(Shown(Rgb(7, 3, 0), {0, true}), Rgb(0, 0, 0));
    // Blue 21 is 00010101; its top five bits 00010 widened by their own top three bits give
    // 00010000, which is 16. Red 156 (10011100) and green 24 (00011000) already equal their
    // widened top bits, so they stay.
    EXPECT_EQ(Shown(Rgb(156, 24, 21), {0, true}), Rgb(156, 24, 16));
    EXPECT_EQ(Shown(Rgb(33, 33, 33), {}), Rgb(33, 33, 33));
}

}  // namespace
}  // namespace platform
