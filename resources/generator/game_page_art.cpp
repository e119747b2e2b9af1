#include "resources/generator/game_page_art.h"

#include "resources/generator/paint.h"

namespace art {
namespace {

using platform::Rgb;

constexpr Colour kSideOutline = Rgb(112, 56, 0);
constexpr Colour kSideAmber = Rgb(255, 190, 24);
constexpr Colour kSideYellow = Rgb(255, 226, 64);
constexpr Colour kSideGlint = Rgb(255, 244, 160);

}  // namespace

void DrawEdgeMark(RgbImage& image, bool barAbove, bool darkEdge, std::int32_t rivetPitch) {
    const std::int32_t w = image.Width();
    const std::int32_t h = image.Height();
    constexpr std::int32_t kBarRows = 3;
    const std::int32_t sideColumns = darkEdge ? w - 1 : w;
    for (std::int32_t y = 0; y < h; ++y) {
        const bool inBar = barAbove ? y < kBarRows : y >= h - kBarRows;
        if (inBar) {
            FillRect(image, 0, y, w, 1, kFrameOrange);
            continue;
        }
        // Side: outline, orange, amber, yellow, glint; rivets of orange cross the yellow part
        // so that no two rows of a mark look alike for long.
        const std::int32_t fromBar = barAbove ? y - kBarRows : h - kBarRows - 1 - y;
        const bool rivet = fromBar % rivetPitch == rivetPitch - 1;
        for (std::int32_t x = 0; x < sideColumns; ++x) {
            Colour c = kSideYellow;
            if (x == 0)
                c = kSideOutline;
            else if (x <= 2)
                c = kFrameOrange;
            else if (x == 3)
                c = kSideAmber;
            else if (x == sideColumns - 1)
                c = kSideGlint;
            if (rivet && x >= 3) c = kFrameOrange;
            image.Set(x, y, c);
        }
        if (darkEdge) image.Set(w - 1, y, kDarkBand);
    }
}

void DrawCornerMark(RgbImage& image, Colour frame) {
    const std::int32_t w = image.Width();
    const std::int32_t h = image.Height();
    image.Fill(kDarkBand);
    FillRect(image, 0, 0, w, 3, frame);
    FillRect(image, 0, 0, 3, h, frame);
    // A light inner line and a rivet make the corner's position exact.
    const Colour light = Brighten(frame, 70);
    FillRect(image, 1, 1, w - 1, 1, light);
    FillRect(image, 1, 1, 1, h - 1, light);
    FillRect(image, 3, 3, w - 3, 1, Brighten(frame, -90));
    FillRect(image, 3, 3, 1, h - 3, Brighten(frame, -90));
    FillRect(image, 6, 6, 2, 2, light);
}

void DrawHomeIcon(RgbImage& image) {
    const std::int32_t w = image.Width();
    const std::int32_t h = image.Height();
    FillVerticalGradient(image, 0, 0, w, h, Rgb(40, 150, 210), Rgb(10, 80, 140));
    FrameRect(image, 0, 0, w, h, Rgb(6, 40, 80));
    FillRect(image, 1, 1, w - 2, 1, Rgb(120, 200, 240));
    const Colour white = Rgb(255, 255, 255);
    // Roof, body and a door in the ground colour.
    FillTriangle(image, 11, 3, 3, 11, 19, 11, white);
    FillRect(image, 6, 11, 11, 8, white);
    FillRect(image, 10, 14, 3, 5, Rgb(16, 96, 160));
    FillRect(image, 15, 4, 2, 5, white);  // chimney
}

ButtonStyle RedButton(bool lit) {
    return lit ? ButtonStyle{Rgb(212, 52, 40), Rgb(255, 238, 120), Rgb(128, 22, 18), true}
               : ButtonStyle{Rgb(180, 34, 30), Rgb(255, 214, 64), Rgb(104, 14, 12), true};
}

ButtonStyle RedWhiteButton(bool lit) {
    return lit ? ButtonStyle{Rgb(220, 60, 50), Rgb(255, 255, 255), Rgb(120, 20, 16), true}
               : ButtonStyle{Rgb(186, 40, 36), Rgb(244, 244, 244), Rgb(96, 12, 10), true};
}

ButtonStyle PopupButton() {
    return ButtonStyle{Rgb(20, 44, 116), Rgb(255, 255, 255), Rgb(0, 0, 0), false};
}

void DrawButtonCaption(RgbImage& image, std::string_view text, ButtonStyle style) {
    image.Fill(style.ground);
    DrawCentredCaption(image, text, style.letters, style.shadow, style.withShadow);
}

void DrawRowWeapon(RgbImage& image) {
    const Colour cyan = Rgb(0, 200, 224);
    const Colour orange = Rgb(255, 128, 16);
    image.Fill(cyan);
    FrameRect(image, 0, 0, 11, 11, Rgb(0, 96, 120));
    // A row of cells crossed by a double-headed orange arrow.
    FillRect(image, 2, 5, 7, 1, orange);
    FillTriangle(image, 1, 5, 3, 3, 3, 7, orange);
    FillTriangle(image, 9, 5, 7, 3, 7, 7, orange);
    for (std::int32_t x = 2; x <= 8; x += 3) image.Set(x, 8, Rgb(0, 120, 150));
}

void DrawCrossWeapon(RgbImage& image) {
    // A chequered ground under a cyan cross with a yellow centre.
    for (std::int32_t y = 0; y < 11; ++y) {
        for (std::int32_t x = 0; x < 11; ++x) {
            image.Set(x, y, (x + y) % 2 == 0 ? Rgb(40, 40, 48) : Rgb(120, 120, 132));
        }
    }
    const Colour cyan = Rgb(0, 220, 240);
    FillRect(image, 4, 1, 3, 9, cyan);
    FillRect(image, 1, 4, 9, 3, cyan);
    FillRect(image, 4, 4, 3, 3, Rgb(255, 224, 0));
}

void DrawAreaWeapon(RgbImage& image) {
    image.Fill(Rgb(96, 0, 80));
    const Colour grey = Rgb(176, 176, 176);
    const Colour greyDark = Rgb(120, 120, 120);
    for (std::int32_t cell = 0; cell < 4; ++cell) {
        const std::int32_t x = 1 + (cell % 2) * 5;
        const std::int32_t y = 1 + (cell / 2) * 5;
        FillRect(image, x, y, 4, 4, grey);
        FillRect(image, x + 1, y + 3, 3, 1, greyDark);
        FillRect(image, x + 3, y + 1, 1, 3, greyDark);
    }
}

void DrawThinLine(RgbImage& image, Colour top, Colour bottom) {
    FillRect(image, 0, 0, image.Width(), 1, top);
    FillRect(image, 0, 1, image.Width(), image.Height() - 1, bottom);
}

void DrawFirstTurn(RgbImage& image) {
    // A yellow dot glowing out of the dark: core, ring, halo.
    image.Fill(Rgb(24, 24, 40));
    FillDiscHalf(image, 7, 7, 7, Rgb(150, 110, 0));
    FillDiscHalf(image, 7, 7, 5, Rgb(255, 210, 0));
    FillDiscHalf(image, 7, 7, 3, Rgb(255, 250, 190));
}

void DrawSecondTurn(RgbImage& image) {
    image.Fill(Rgb(16, 24, 40));
    constexpr std::string_view kLetterA[] = {"..#..", ".#.#.", "#...#", "#...#",
                                             "#####", "#...#", "#...#"};
    for (std::int32_t y = 0; y < 7; ++y) {
        for (std::int32_t x = 0; x < 5; ++x) {
            if (kLetterA[y][static_cast<std::size_t>(x)] == '#') {
                image.Set(x + 1, y, Rgb(0, 224, 255));
            }
        }
    }
}

void DrawGridReady(RgbImage& image) {
    image.Fill(Rgb(28, 30, 38));
    FrameRect(image, 0, 0, image.Width(), image.Height(), Rgb(52, 56, 68));
    DrawCentredCaption(image, "ee", Rgb(168, 168, 176), Rgb(0, 0, 0), false);
}

void DrawFleetBar(RgbImage& image, std::int32_t cells) {
    const std::int32_t w = image.Width();
    const std::int32_t h = image.Height();
    const Colour panel = Rgb(72, 76, 88);
    image.Fill(Rgb(0, 0, 0));
    FillRect(image, 1, 0, w - 2, 1, Rgb(20, 20, 20));
    // Rounded ends: the corners show the panel behind the bar.
    image.Set(0, 0, panel);
    image.Set(w - 1, 0, panel);
    image.Set(0, h - 1, panel);
    image.Set(w - 1, h - 1, panel);
    for (std::int32_t i = 1; i < cells; ++i) {
        FillRect(image, i * w / cells, 1, 1, h - 2, Rgb(48, 48, 48));
    }
}

void DrawStrokes(RgbImage& image, bool lit) {
    const Colour teal = lit ? Rgb(0, 140, 140) : Rgb(0, 112, 112);
    const Colour yellow = lit ? Rgb(255, 236, 96) : Rgb(236, 204, 40);
    image.Fill(teal);
    for (std::int32_t y = 1; y < image.Height() - 1; ++y) {
        for (std::int32_t x = 1; x < image.Width() - 1; ++x) {
            if ((x + y) % 6 < 2) image.Set(x, y, yellow);
        }
    }
}

}  // namespace art
