#include "game/text_recog.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <span>
#include <vector>

#include "resources/glyph_table.h"
#include "screen/capture.h"
#include "screen/colour.h"
#include "screen/colour_match.h"
#include "screen/cx_image.h"

namespace game {
namespace {

// A glyph code: each row's run lengths from left to right, then kRowEnd; kCodeEnd after the
// last row. The table's entries use the same row ends but close with their character.
constexpr std::int32_t kRowEnd = resources::kGlyphRowEnd;
constexpr std::int32_t kCodeEnd = -1;

// A section opens with the font id, the limit of values that differ by more than 1 and the
// limit of rows whose number of runs differs.
constexpr std::size_t kSectionHeadSize = 3;

// Which columns of a two-colour picture hold at least one pixel of the ink colour, left to
// right; as many as the picture has (none for a null picture).
std::vector<std::uint8_t> InkColumns(const platform::Bitmap& picture, platform::Colour ink) {
    screen::CxImage image;
    if (!image.CreateFromBitmap(picture)) return {};
    const auto width = static_cast<std::int32_t>(image.Width());
    const auto height = static_cast<std::int32_t>(image.Height());
    std::vector<std::uint8_t> columns(static_cast<std::size_t>(width), 0);
    for (std::int32_t row = 0; row < height; ++row) {
        for (std::int32_t x = 0; x < width; ++x) {
            if (screen::SameColour(image.PixelAt(x, row), ink)) {
                columns[static_cast<std::size_t>(x)] = 1;
            }
        }
    }
    return columns;
}

// The glyph code of a thresholded glyph picture, rows from the top. Every row starts with
// whatever its first pixel is; a pixel of the background colour belongs to a background run,
// any other to an ink run.
std::vector<std::int32_t> GlyphCode(const platform::Bitmap& picture, platform::Colour background) {
    std::vector<std::int32_t> code;
    screen::CxImage image;
    if (image.CreateFromBitmap(picture)) {
        const auto width = static_cast<std::int32_t>(image.Width());
        const auto height = static_cast<std::int32_t>(image.Height());
        // Stored rows run bottom-up, so the top row of the picture is the last stored one.
        for (std::int32_t row = height - 1; row >= 0; --row) {
            bool inkRun = false;
            std::int32_t run = 0;
            for (std::int32_t x = 0; x < width; ++x) {
                const bool ink = !screen::SameColour(image.PixelAt(x, row), background);
                if (x > 0 && ink != inkRun) {
                    code.push_back(run);
                    run = 0;
                }
                inkRun = ink;
                ++run;
            }
            code.push_back(run);
            code.push_back(kRowEnd);
        }
    }
    code.push_back(kCodeEnd);
    return code;
}

// Walks the entries of one font's section in table order and answers the character of the
// first entry that the code matches: the same number of rows; within rows, run lengths off by
// 1 freely, off by more at most section[1] times in all, and at most section[2] rows with a
// different number of runs. '.' when none matches or the section is not a section.
char LookUpGlyph(std::span<const std::int32_t> section, std::span<const std::int32_t> code) {
    if (section.size() <= kSectionHeadSize || code.empty() || code.back() != kCodeEnd) {
        return '.';
    }
    const std::int32_t mismatchLimit = section[1];
    const std::int32_t extraRowLimit = section[2];
    // Entries lie between the head and the end mark; the walk never reads the end mark.
    const std::size_t entriesEnd =
        section.back() == resources::kGlyphSectionEnd ? section.size() - 1 : section.size();

    std::size_t i = kSectionHeadSize;  // table index
    std::size_t d = 0;                 // code index
    std::int32_t mismatches = 0;
    std::int32_t extraRows = 0;
    const auto nextEntry = [&] {
        d = 0;
        mismatches = 0;
        extraRows = 0;
    };
    while (i < entriesEnd) {
        const std::int32_t entry = section[i];
        const std::int32_t value = code[d];
        const bool entryAtEnd = entry < 0;  // the entry's character closes it
        const bool codeAtEnd = value == kCodeEnd;
        if (entryAtEnd && codeAtEnd) {
            if (mismatches <= mismatchLimit && extraRows <= extraRowLimit) {
                return resources::GlyphCharacter(entry).value_or('.');
            }
            ++i;
            nextEntry();
        } else if (entryAtEnd) {
            // The code has more rows than the entry.
            ++i;
            nextEntry();
        } else if (codeAtEnd) {
            // The entry has more rows than the code: past its character to the next one.
            while (i < entriesEnd && section[i] >= 0) ++i;
            ++i;
            nextEntry();
        } else if (value == kRowEnd && entry != kRowEnd) {
            // The entry's row has more runs: both now stand at their row ends.
            ++extraRows;
            while (i < entriesEnd && section[i] > 0) ++i;
        } else if (entry == kRowEnd && value != kRowEnd) {
            // The code's row has more runs.
            ++extraRows;
            while (d + 1 < code.size() && code[d] > 0) ++d;
        } else {
            if (std::abs(std::int64_t{entry} - value) > 1) ++mismatches;
            ++i;
            ++d;
        }
    }
    return '.';
}

}  // namespace

void TextRecog::Init(platform::WindowHandle window, int font) {
    window_ = window;
    font_ = font;
}

// Columns and rows below are counted inside the rectangle, from its left and top edges.
std::string TextRecog::ReadText(screen::CaptureSource& source, std::int32_t left, std::int32_t top,
                                std::int32_t right, std::int32_t bottom, platform::Colour ink,
                                platform::Colour background, int tolerance, int advance,
                                bool trimRows) {
    std::string text;
    platform::Bitmap picture;  // the rectangle reduced to exactly ink and background
    {
        platform::Bitmap capture;
        screen::CaptureRect(source, window_, left, top, right, bottom, capture);
        screen::ThresholdBitmap(capture, ink, background, picture, tolerance);
    }
    const std::vector<std::uint8_t> inkColumns = InkColumns(picture, ink);
    // A failed or clipped capture holds fewer columns than the rectangle; never look past them.
    const std::int64_t width = std::min<std::int64_t>(std::int64_t{right} - left + 1,
                                                      static_cast<std::int64_t>(inkColumns.size()));
    const std::int64_t height = std::int64_t{bottom} - top + 1;
    const auto hasInk = [&](std::int64_t column) {
        return inkColumns[static_cast<std::size_t>(column)] != 0;
    };

    std::int64_t x = 0;
    while (x < width) {
        // The glyph starts after an ink-free column; `start` is the last such column before its
        // ink, so a glyph already under way at x (or at the left edge) is passed over.
        std::int64_t start = -1;
        bool gapSeen = false;
        for (std::int64_t column = x; column < width; ++column) {
            if (!hasInk(column)) {
                gapSeen = true;
            } else if (gapSeen) {
                start = column - 1;
                break;
            }
        }
        if (start < 0) break;
        // The glyph ends at the next ink-free column; one that runs to the right edge is not read.
        std::int64_t end = -1;
        for (std::int64_t column = start + 1; column < width; ++column) {
            if (!hasInk(column)) {
                end = column;
                break;
            }
        }
        if (end < 0) break;

        // The glyph's rows in window coordinates. Trimming looks at the rows above the
        // rectangle's last one only.
        std::int64_t firstRow = top;
        std::int64_t lastRow = bottom;
        bool rowsFound = true;
        if (trimRows) {
            // The picture holds exactly ink and background: ink is found exactly.
            platform::Point topmost;
            platform::Point bottommost;
            const auto x1 = static_cast<std::int32_t>(start);
            const auto x2 = static_cast<std::int32_t>(end);
            const auto y2 = static_cast<std::int32_t>(std::min<std::int64_t>(height - 1, INT_MAX));
            rowsFound =
                screen::FindColourPixel(picture, ink, topmost, x1, 0, x2, y2, screen::kOutermostRow,
                                        screen::kTowardsStart, false, screen::kExactColour) &&
                screen::FindColourPixel(picture, ink, bottommost, x1, 0, x2, y2,
                                        screen::kOutermostRow, screen::kTowardsEnd, false,
                                        screen::kExactColour);
            if (rowsFound) {
                firstRow = std::int64_t{top} + topmost.y;
                lastRow = std::int64_t{top} + bottommost.y;
            }
        }
        // Ink only in the rectangle's last row leaves no rows to trim to: an unreadable glyph.
        char glyph = '.';
        if (rowsFound) {
            // Cut afresh from the window, with the ink-free column on each side.
            platform::Bitmap box;
            screen::CaptureRect(source, window_, static_cast<std::int32_t>(left + start),
                                static_cast<std::int32_t>(firstRow),
                                static_cast<std::int32_t>(left + end),
                                static_cast<std::int32_t>(lastRow), box);
            glyph = RecogniseGlyph(box, ink, background, tolerance);
        }
        text += glyph;
        // With advance 1 the next walk starts on the ink-free column after the glyph. The walk
        // always moves on, whatever the advance.
        x = std::max(end + advance - 1, x + 1);
    }
    return text;
}

char TextRecog::RecogniseGlyph(const platform::Bitmap& box, platform::Colour ink,
                               platform::Colour background, int tolerance) {
    platform::Bitmap picture;
    if (!screen::ThresholdBitmap(box, ink, background, picture, tolerance)) return '.';
    const std::vector<std::int32_t> code = GlyphCode(picture, background);
    return LookUpGlyph(resources::GlyphSection(font_), code);
}

int TextRecog::ParseNumber(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        const int digit = c - '0';
        // Saturates rather than overflows: a longer run of digits stays at INT_MAX.
        value = value > (INT_MAX - digit) / 10 ? INT_MAX : value * 10 + digit;
    }
    return value;
}

}  // namespace game
