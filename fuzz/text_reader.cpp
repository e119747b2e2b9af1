// The end-of-game number reader (game/text_recog.h) on any picture, shown as a window of a
// simulated desktop and read through the window snapshot as a reading pass does.
//
// Input: a mode byte (font, look, row trimming, picture kind, rectangle kind), the look when it
// is not the game's own (ink, background, tolerance, advance), then the picture: either
// width, height (1 to 256 by 1 to 64), two more colours and 2-bit pixels (background, ink and
// the two colours), or up to six digits drawn from the glyph table's own pictures as the end
// screen shows them, followed by pixels changed at (x, y); then the rectangle read (when not
// the whole picture: each edge moved by -128 to 127 pixels) and two places of the window on
// the screen. No crash, and
//
// - ReadText answers digits and '.' only, no more characters than the rectangle has columns,
//   and with an advance of 1 or more no more than (columns - 1) / 2 (a glyph takes an ink-free
//   column, ink, and an ink-free column it may share with the next one);
// - the text does not depend on where the window stands on the screen;
// - digits drawn untouched on the game's ground, one shared ink-free column apart, read back
//   as those digits;
// - ParseNumber is the text's digits as a number, saturated at INT_MAX;
// - RecogniseGlyph of the whole picture answers a digit or '.';
// - no bitmap is left behind.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "game/text_recog.h"
#include "platform/rgb_image.h"
#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "resources/glyph_picture.h"
#include "resources/glyph_table.h"
#include "screen/capture.h"

namespace {

using platform::Colour;
using platform::Rgb;

// The end screen's look (game/game_numbers.cpp): one ink on white for the tokens, on black for
// the score.
constexpr Colour kNumberInk = Rgb(240, 192, 92);

struct Scene {
    platform::sim::SimDesktop desktop{platform::sim::SimDesktopOptions{1280, 1024}};
    platform::ScopedSystem installed{desktop};
};

Colour ColourFrom(fuzz::ByteReader& in) {
    const std::uint8_t r = in.U8();
    const std::uint8_t g = in.U8();
    return Rgb(r, g, in.U8());
}

struct Look {
    std::int32_t font = resources::kGlyphFontTokens;
    Colour ink = kNumberInk;
    Colour background = Rgb(255, 255, 255);
    int tolerance = 52;
    int advance = 1;
};

// Digits drawn as the end screen draws them: on one baseline, neighbours sharing the ink-free
// column at their sides, with the ground around them.
struct DrawnText {
    platform::RgbImage picture;
    std::string digits;
};

DrawnText DrawDigits(const Look& look, fuzz::ByteReader& in) {
    DrawnText drawn;
    std::vector<resources::GlyphPicture> glyphs;
    const int count = in.U8() % 7;
    for (int i = 0; i < count; ++i) {
        const char digit = static_cast<char>('0' + in.U8() % 10);
        if (std::optional<resources::GlyphPicture> glyph =
                resources::DigitGlyph(look.font, digit)) {
            glyphs.push_back(std::move(*glyph));
            drawn.digits += digit;
        }
    }
    constexpr std::int32_t kMargin = 3;
    std::int32_t width = 1;
    std::int32_t height = 1;
    for (const resources::GlyphPicture& glyph : glyphs) {
        width += glyph.width - 1;
        height = std::max(height, glyph.height);
    }
    drawn.picture = platform::RgbImage(width + 2 * kMargin, height + 2 * kMargin, look.background);
    std::int32_t x = kMargin;
    for (const resources::GlyphPicture& glyph : glyphs) {
        const std::int32_t top = kMargin + height - glyph.height;
        for (std::int32_t gy = 0; gy < glyph.height; ++gy) {
            for (std::int32_t gx = 0; gx < glyph.width; ++gx) {
                if (glyph.InkAt(gx, gy)) drawn.picture.Set(x + gx, top + gy, look.ink);
            }
        }
        x += glyph.width - 1;
    }
    return drawn;
}

// Width and height, then the two extra colours, then 2-bit pixels, four to a byte.
platform::RgbImage PixelPicture(const Look& look, fuzz::ByteReader& in) {
    const std::int32_t width = 1 + in.U8();
    const std::int32_t height = 1 + in.U8() % 64;
    const Colour first = ColourFrom(in);
    const Colour colours[4] = {look.background, look.ink, first, ColourFrom(in)};
    platform::RgbImage picture(width, height);
    std::uint8_t bits = 0;
    int left = 0;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            if (left == 0) {
                bits = in.U8();
                left = 4;
            }
            picture.Set(x, y, colours[bits & 3]);
            bits = static_cast<std::uint8_t>(bits >> 2);
            --left;
        }
    }
    return picture;
}

std::int64_t ParsedDigits(const std::string& text) {
    std::int64_t value = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') value = std::min<std::int64_t>(value * 10 + (c - '0'), INT_MAX);
    }
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scene scene;
    fuzz::ByteReader in(data, size);
    const std::uint8_t mode = in.U8();

    Look look;
    switch (mode & 3) {
        case 1:
            look.font = resources::kGlyphFontScore;
            look.background = Rgb(0, 0, 0);
            look.tolerance = 40;
            break;
        case 2:
            look.font = static_cast<std::int16_t>(in.U16());  // most of them no font at all
            break;
        default:
            break;
    }
    const bool gameLook = (mode & 4) == 0;
    if (!gameLook) {
        look.ink = ColourFrom(in);
        look.background = ColourFrom(in);
        look.tolerance = in.U8();
        look.advance = static_cast<std::int8_t>(in.U8());
    }
    const bool trimRows = (mode & 8) == 0;
    const bool drawnDigits = (mode & 16) != 0;
    const bool wholePicture = (mode & 32) == 0;

    DrawnText drawn;
    bool untouched = false;
    if (drawnDigits) {
        drawn = DrawDigits(look, in);
        // Pixels changed: x, y, and which of ink, background or black.
        const int changes = in.U8() % 16;
        untouched = changes == 0;
        for (int i = 0; i < changes; ++i) {
            const std::int32_t x = in.U8() % drawn.picture.Width();
            const std::int32_t y = in.U8() % drawn.picture.Height();
            const std::uint8_t kind = in.U8() % 3;
            drawn.picture.Set(x, y, kind == 0 ? look.ink : kind == 1 ? look.background : 0);
        }
    } else {
        drawn.picture = PixelPicture(look, in);
    }
    const platform::RgbImage& picture = drawn.picture;

    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = picture.Width() - 1;
    std::int32_t bottom = picture.Height() - 1;
    if (!wholePicture) {
        // Up to 128 pixels beyond each edge of the picture, either way: the reader is given
        // rectangles of the end screen's size, not of millions of pixels.
        left += static_cast<std::int8_t>(in.U8());
        top += static_cast<std::int8_t>(in.U8());
        right += static_cast<std::int8_t>(in.U8());
        bottom += static_cast<std::int8_t>(in.U8());
    }
    const platform::Point places[2] = {{in.U16() % 512, in.U16() % 512},
                                       {in.U16() % 512, in.U16() % 512}};

    platform::sim::WindowSpec windowSpec;
    windowSpec.title = "Numbers";
    windowSpec.className = "NumbersWindow";
    windowSpec.rect = {places[0].x, places[0].y, places[0].x + picture.Width(),
                       places[0].y + picture.Height()};
    windowSpec.painter = [&picture](platform::sim::Canvas& canvas) {
        canvas.DrawImage(0, 0, picture);
    };
    const platform::WindowHandle window = scene.desktop.CreateTopLevelWindow(windowSpec);

    screen::CaptureSource captures;
    game::TextRecog recog;
    recog.Init(window, look.font);
    std::string texts[2];
    for (int i = 0; i < 2; ++i) {
        const platform::Point at = places[i];
        scene.desktop.SetWindowRect(window,
                                    {at.x, at.y, at.x + picture.Width(), at.y + picture.Height()});
        FUZZ_REQUIRE(screen::SnapshotWindow(captures, window), "the window's snapshot is taken");
        texts[i] = recog.ReadText(captures, left, top, right, bottom, look.ink, look.background,
                                  look.tolerance, look.advance, trimRows);
    }
    const std::string& text = texts[0];
    FUZZ_REQUIRE(texts[1] == text, "the text read does not depend on where the window stands");

    for (const char c : text) {
        FUZZ_REQUIRE((c >= '0' && c <= '9') || c == '.', "ReadText answers digits and dots only");
    }
    const std::int64_t columns = std::max<std::int64_t>(0, std::int64_t{right} - left + 1);
    FUZZ_REQUIRE(static_cast<std::int64_t>(text.size()) <= columns,
                 "no more characters than the rectangle has columns");
    if (look.advance >= 1) {
        FUZZ_REQUIRE(
            static_cast<std::int64_t>(text.size()) <= std::max<std::int64_t>(0, columns - 1) / 2,
            "each glyph takes an ink-free column, ink and the next ink-free column");
    }
    if (drawnDigits && untouched && gameLook && trimRows && wholePicture && (mode & 3) != 2) {
        FUZZ_REQUIRE(text == drawn.digits, "digits drawn from the glyph table read back");
    }
    FUZZ_REQUIRE(game::TextRecog::ParseNumber(text) == ParsedDigits(text),
                 "ParseNumber is the text's digits, saturated at INT_MAX");

    {
        const platform::Bitmap whole = scene.desktop.MakeBitmap(picture);
        const char glyph = recog.RecogniseGlyph(whole, look.ink, look.background, look.tolerance);
        FUZZ_REQUIRE((glyph >= '0' && glyph <= '9') || glyph == '.',
                     "RecogniseGlyph answers a digit or a dot");
    }

    captures.WindowSnapshot().Reset();
    scene.desktop.DestroyWindow(window);
    FUZZ_REQUIRE(scene.desktop.LiveBitmapCount() == 0, "no bitmap is left behind");
    return 0;
}
