#pragma once
// TextRecog: reads the short numbers the game draws as pixel text at the end of a game (tokens
// won, score). It separates ink from background by colour, cuts the text into glyphs at
// ink-free columns, encodes each glyph as run lengths row by row and looks the code up in the
// built-in glyph table of one of two digit fonts. Reads the window given to Init from the
// snapshot of the capture source handed to ReadText. PageReader owns one.

#include <cstdint>
#include <string>

#include "platform/bitmap.h"
#include "platform/types.h"
#include "screen/capture_source.h"

namespace game {

class TextRecog {
public:
    TextRecog() = default;
    virtual ~TextRecog() = default;

    // The window that is read and the font (2001 or 2002) of the glyph table used.
    void Init(platform::WindowHandle window, int font);

    // Reads the text in the window rectangle (inclusive), cut from `source`; "." stands for
    // every glyph that was not recognised. A glyph needs an ink-free column on each side to be
    // read.
    std::string ReadText(screen::CaptureSource& source, std::int32_t left, std::int32_t top,
                         std::int32_t right, std::int32_t bottom, platform::Colour ink,
                         platform::Colour background, int tolerance, int advance, bool trimRows);

    // One glyph picture (with an ink-free column on each side): its digit, or '.' when it has
    // no ink or matches no entry of the font.
    char RecogniseGlyph(const platform::Bitmap& box, platform::Colour ink,
                        platform::Colour background, int tolerance);

    // The digits of `text` as a number, other characters skipped; 0 without digits. A value
    // past the int range stays at its largest value.
    static int ParseNumber(const std::string& text);

    platform::WindowHandle Window() const { return window_; }
    int Font() const { return font_; }

private:
    platform::WindowHandle window_ = platform::kNoWindow;
    int font_ = 0;
};

}  // namespace game
