#pragma once
// Drawings of the game page's pictures that the screen reader searches for: the anchor marks,
// the home icon, the buttons, weapon icons, fleet bars, turn indicators and popup buttons.
// Each function fills the whole picture it is given, at the size the catalogue gives it.

#include <string_view>

#include "platform/rgb_image.h"
#include "platform/types.h"

namespace art {

// Colours of the game page that the anchor check and the page's own drawing share.
inline constexpr platform::Colour kFrameOrange = platform::Rgb(255, 150, 0);
inline constexpr platform::Colour kDarkBand = platform::Rgb(33, 33, 33);

// Edge marks: the orange frame's left side (orange, then yellow, left to right) where it meets
// the frame's bar, which runs on to the right above the mark (`barAbove`) or below it. With
// `darkEdge` the last column is the start of the dark band right of the side.
void DrawEdgeMark(platform::RgbImage& image, bool barAbove, bool darkEdge, std::int32_t rivetPitch);
// The frame's top-left corner in one of the rooms' colours.
void DrawCornerMark(platform::RgbImage& image, platform::Colour frame);
void DrawHomeIcon(platform::RgbImage& image);

// A caption cut from one of the game's buttons: letters with a shadow on a plain ground.
struct ButtonStyle {
    platform::Colour ground;
    platform::Colour letters;
    platform::Colour shadow;
    bool withShadow;
};
ButtonStyle RedButton(bool lit);       // yellow letters on red
ButtonStyle RedWhiteButton(bool lit);  // white letters on red
ButtonStyle PopupButton();             // white letters on dark blue
void DrawButtonCaption(platform::RgbImage& image, std::string_view text, ButtonStyle style);

void DrawRowWeapon(platform::RgbImage& image);
void DrawCrossWeapon(platform::RgbImage& image);
void DrawAreaWeapon(platform::RgbImage& image);
// A thin two-row line: `top` over `bottom`.
void DrawThinLine(platform::RgbImage& image, platform::Colour top, platform::Colour bottom);
void DrawFirstTurn(platform::RgbImage& image);
void DrawSecondTurn(platform::RgbImage& image);
void DrawGridReady(platform::RgbImage& image);
// A black bar with rounded ends, divided into `cells` cells (one per square of the ship).
void DrawFleetBar(platform::RgbImage& image, std::int32_t cells);
void DrawStrokes(platform::RgbImage& image, bool lit);

}  // namespace art
