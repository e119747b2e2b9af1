#include "resources/generator/window_art.h"

#include <algorithm>

#include "resources/generator/paint.h"
#include "resources/generator/pixel_font.h"
#include "resources/glyph_picture.h"

namespace art {
namespace {

using platform::Rgb;

// Layout of the skin, in client pixels of the 227 x 328 window.
constexpr Colour kSkinTop = Rgb(30, 40, 60);
constexpr Colour kSkinBottom = Rgb(20, 26, 40);
constexpr Colour kPanelEdge = Rgb(72, 112, 152);
constexpr Colour kSea = Rgb(12, 40, 72);
constexpr Colour kSeaLine = Rgb(18, 52, 90);
constexpr Colour kStatsGround = Rgb(20, 26, 40);
constexpr Colour kButtonBay = Rgb(44, 52, 68);
constexpr Colour kStatusBar = Rgb(10, 12, 18);
constexpr std::int32_t kButtonBayTop = 228;
constexpr std::int32_t kButtonBayBottom = 305;  // exclusive; the status bar starts here

constexpr std::int32_t kSheetMargin = 2;

}  // namespace

void DrawSkin(RgbImage& image) {
    const std::int32_t w = image.Width();
    const std::int32_t h = image.Height();
    FillVerticalGradient(image, 0, 0, w, h, kSkinTop, kSkinBottom);
    FillRect(image, 0, 0, w, 1, Brighten(kSkinTop, 40));

    // Board display area: the sea with a faint grid, framed.
    FillRect(image, 6, 9, w - 9, 178, kPanelEdge);
    FillRect(image, 8, 11, w - 13, 174, kSea);
    for (std::int32_t x = 8 + 15; x < w - 5; x += 16) FillRect(image, x, 11, 1, 174, kSeaLine);
    for (std::int32_t y = 11 + 15; y < 185; y += 16) FillRect(image, 8, y, w - 13, 1, kSeaLine);

    // Statistics box: two rows, the upper split in two.
    FrameRect(image, 6, 188, w - 9, 39, kPanelEdge);
    FillRect(image, 7, 189, w - 11, 37, kStatsGround);
    FillRect(image, 8, 205, w - 13, 1, Mix(kPanelEdge, kStatsGround, 1, 2));
    FillRect(image, 111, 190, 1, 14, Mix(kPanelEdge, kStatsGround, 1, 2));

    // The bay behind the four buttons, then the status bar with its two panes.
    FillRect(image, 0, kButtonBayTop, w, kButtonBayBottom - kButtonBayTop, kButtonBay);
    FillRect(image, 0, kButtonBayTop, w, 1, kPanelEdge);
    FillRect(image, 0, kButtonBayBottom, w, h - kButtonBayBottom, kStatusBar);
    FillRect(image, 0, kButtonBayBottom, w, 1, kPanelEdge);
    FillRect(image, 160, kButtonBayBottom + 3, 1, h - kButtonBayBottom - 6, kPanelEdge);
}

void DrawButtonFace(RgbImage& image, std::string_view caption, Colour tint, FaceState state) {
    const std::int32_t w = image.Width();
    const std::int32_t h = image.Height();
    Colour base = tint;
    Colour ink = Rgb(255, 255, 255);
    Colour shadow = Brighten(tint, -90);
    std::int32_t shift = 0;
    switch (state) {
        case FaceState::kNormal:
            break;
        case FaceState::kHover:
            base = Brighten(tint, 36);
            break;
        case FaceState::kPressed:
            base = Brighten(tint, -40);
            shadow = Brighten(tint, -110);
            shift = 1;
            break;
        case FaceState::kDisabled:
            base = Mix(Grey(tint), Rgb(128, 128, 128), 1, 2);
            ink = Rgb(170, 170, 170);
            shadow = Brighten(base, -30);
            break;
    }
    // The bay shows at the rounded corners, so the face sits on the skin seamlessly.
    image.Fill(kButtonBay);
    const Colour top = state == FaceState::kPressed ? Brighten(base, -10) : Brighten(base, 40);
    const Colour bottom = state == FaceState::kPressed ? Brighten(base, 20) : Brighten(base, -30);
    FillVerticalGradient(image, 1, 1, w - 2, h - 2, top, bottom);
    const Colour outline = Brighten(base, -80);
    FillRect(image, 2, 0, w - 4, 1, outline);
    FillRect(image, 2, h - 1, w - 4, 1, outline);
    FillRect(image, 0, 2, 1, h - 4, outline);
    FillRect(image, w - 1, 2, 1, h - 4, outline);
    image.Set(1, 1, outline);
    image.Set(w - 2, 1, outline);
    image.Set(1, h - 2, outline);
    image.Set(w - 2, h - 2, outline);
    if (state != FaceState::kPressed) FillRect(image, 2, 1, w - 4, 1, Brighten(base, 80));

    // Caption at double size; the capitals' line is the same on every face.
    constexpr std::int32_t kScale = 2;
    const std::int32_t x = (w - TextWidth(caption) * kScale) / 2 + shift;
    const std::int32_t y = (h - kFontCapHeight * kScale) / 2 - 1 + shift;
    DrawText(image, caption, x + 1, y + 1, shadow, kScale);
    DrawText(image, caption, x, y, ink, kScale);
}

void DrawHintArrow(RgbImage& image) {
    image.Fill(Rgb(255, 255, 255));
    const Colour outline = Rgb(120, 0, 0);
    const Colour red = Rgb(224, 24, 24);
    // Tip on the centre pixel (11, 11); head and shaft reach up to the right, so the cell under
    // the point stays visible.
    FillTriangle(image, 10, 12, 10, 2, 20, 12, outline);
    FillTriangle(image, 11, 11, 11, 4, 18, 11, red);
    for (std::int32_t i = 0; i < 7; ++i) {
        FillRect(image, 14 + i, 5 - i, 3, 3, outline);
    }
    for (std::int32_t i = 0; i < 6; ++i) {
        image.Set(15 + i, 6 - i, red);
        image.Set(16 + i, 6 - i, red);
        image.Set(15 + i, 5 - i, red);
    }
}

void DrawHintFrame(RgbImage& image) {
    image.Fill(Rgb(255, 255, 255));
    const std::int32_t w = image.Width();
    const std::int32_t h = image.Height();
    FrameRect(image, 0, 0, w, h, Rgb(120, 0, 0));
    FrameRect(image, 1, 1, w - 2, h - 2, Rgb(224, 24, 24));
    FrameRect(image, 2, 2, w - 4, h - 4, Rgb(224, 24, 24));
}

std::int32_t DigitSheetWidth(std::int32_t font) {
    std::int32_t width = 2 * kSheetMargin;
    for (char c = '0'; c <= '9'; ++c) {
        const auto glyph = resources::DigitGlyph(font, c);
        width += glyph ? glyph->width : 0;
    }
    return width + 9;  // one extra column between neighbours
}

std::int32_t DigitSheetHeight(std::int32_t font) {
    std::int32_t height = 0;
    for (char c = '0'; c <= '9'; ++c) {
        const auto glyph = resources::DigitGlyph(font, c);
        if (glyph) height = std::max(height, glyph->height);
    }
    return height + 2 * kSheetMargin;
}

void DrawDigitSheet(RgbImage& image, std::int32_t font, Colour ink, Colour ground) {
    image.Fill(ground);
    const std::int32_t baseline = image.Height() - kSheetMargin;
    std::int32_t x = kSheetMargin;
    for (char c = '0'; c <= '9'; ++c) {
        const auto glyph = resources::DigitGlyph(font, c);
        if (!glyph) continue;
        const std::int32_t top = baseline - glyph->height;
        for (std::int32_t gy = 0; gy < glyph->height; ++gy) {
            for (std::int32_t gx = 0; gx < glyph->width; ++gx) {
                if (glyph->InkAt(gx, gy)) image.Set(x + gx, top + gy, ink);
            }
        }
        x += glyph->width + 1;
    }
}

}  // namespace art
