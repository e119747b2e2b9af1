#include "resources/generator/art_catalogue.h"

#include "resources/generator/game_page_art.h"
#include "resources/generator/icon_art.h"
#include "resources/generator/window_art.h"
#include "resources/glyph_table.h"
#include "resources/resource_ids.h"

namespace art {
namespace {

using namespace resources;
using platform::Rgb;
using platform::RgbImage;
constexpr ArtKind T = ArtKind::kTemplate;
constexpr ArtKind W = ArtKind::kWindow;
constexpr ArtKind D = ArtKind::kDigitSheet;

void Face(RgbImage& i, std::string_view caption, platform::Colour tint, FaceState state) {
    DrawButtonFace(i, caption, tint, state);
}

// Sizes of the digit sheets follow from the glyph table (see DigitSheetWidth).
constexpr std::int32_t kTokenSheetWidth = 107;
constexpr std::int32_t kScoreSheetWidth = 121;
constexpr std::int32_t kSheetHeight = 17;

constexpr ArtPiece kPieces[] = {
    // Anchor marks.
    {kBmpEdgeMarkTall, "EdgeMarkTall", 7, 21, T, 0,
     "frame side, orange then yellow, meeting the orange bar above; dark band at its right",
     [](RgbImage& i) { DrawEdgeMark(i, true, true, 6); }},
    {kBmpEdgeMarkShort, "EdgeMarkShort", 7, 15, T, 0,
     "frame side, orange then yellow, meeting the orange bar below; dark band at its right",
     [](RgbImage& i) { DrawEdgeMark(i, false, true, 5); }},
    {kBmpEdgeMarkNarrow, "EdgeMarkNarrow", 6, 15, T, 0,
     "frame side, orange then yellow, meeting the orange bar below",
     [](RgbImage& i) { DrawEdgeMark(i, false, false, 4); }},
    {kBmpCornerMarkOrange, "CornerMarkOrange", 12, 12, T, 0, "orange frame corner",
     [](RgbImage& i) { DrawCornerMark(i, Rgb(232, 120, 0)); }},
    {kBmpCornerMarkBlue, "CornerMarkBlue", 12, 12, T, 0, "blue frame corner",
     [](RgbImage& i) { DrawCornerMark(i, Rgb(30, 110, 220)); }},
    {kBmpCornerMarkGreen, "CornerMarkGreen", 12, 12, T, 0, "green frame corner",
     [](RgbImage& i) { DrawCornerMark(i, Rgb(40, 170, 70)); }},
    {kBmpCornerMarkPurple, "CornerMarkPurple", 12, 12, T, 0, "purple frame corner",
     [](RgbImage& i) { DrawCornerMark(i, Rgb(140, 60, 190)); }},
    {kBmpHomeIcon, "HomeIcon", 23, 23, T, 0, "white house on a blue tile",
     [](RgbImage& i) { DrawHomeIcon(i); }},

    // Screen elements.
    {kBmpDontExtend, "DontExtend", 53, 11, T, 0, "Don't Extend, yellow on red",
     [](RgbImage& i) { DrawButtonCaption(i, "Don't Extend", RedButton(false)); }},
    {kBmpDontExtendLit, "DontExtendLit", 53, 11, T, 0, "Don't Extend, yellow on bright red",
     [](RgbImage& i) { DrawButtonCaption(i, "Don't Extend", RedButton(true)); }},
    {kBmpExtend, "Extend", 39, 13, T, 0, "Extend, yellow on red",
     [](RgbImage& i) { DrawButtonCaption(i, "Extend", RedButton(false)); }},
    {kBmpExtendLit, "ExtendLit", 39, 13, T, 0, "Extend, yellow on bright red",
     [](RgbImage& i) { DrawButtonCaption(i, "Extend", RedButton(true)); }},
    {kBmpRowWeapon, "RowWeapon", 11, 11, T, 0, "orange double arrow on cyan",
     [](RgbImage& i) { DrawRowWeapon(i); }},
    {kBmpCrossWeapon, "CrossWeapon", 11, 11, T, 0, "cyan cross, yellow centre, chequered",
     [](RgbImage& i) { DrawCrossWeapon(i); }},
    {kBmpAreaSuppressedMagenta, "AreaSuppressedMagenta", 14, 2, T, 0, "thin magenta line",
     [](RgbImage& i) { DrawThinLine(i, Rgb(255, 0, 200), Rgb(168, 0, 136)); }},
    {kBmpAreaSuppressedCyan, "AreaSuppressedCyan", 11, 2, T, 0, "thin cyan line",
     [](RgbImage& i) { DrawThinLine(i, Rgb(0, 232, 255), Rgb(0, 150, 180)); }},
    {kBmpAreaSuppressedPink, "AreaSuppressedPink", 11, 2, T, 0, "thin pale magenta line",
     [](RgbImage& i) { DrawThinLine(i, Rgb(236, 96, 236), Rgb(150, 40, 150)); }},
    {kBmpAreaWeapon, "AreaWeapon", 11, 11, T, 0, "four grey squares on dark magenta",
     [](RgbImage& i) { DrawAreaWeapon(i); }},
    {kBmpSecondTurn, "SecondTurn", 7, 7, T, 0, "cyan letter A on dark ground",
     [](RgbImage& i) { DrawSecondTurn(i); }},
    {kBmpOkay, "Okay", 39, 15, T, 0, "Okay, yellow on red",
     [](RgbImage& i) { DrawButtonCaption(i, "Okay", RedButton(false)); }},
    {kBmpOkayLit, "OkayLit", 39, 15, T, 0, "Okay, yellow on bright red",
     [](RgbImage& i) { DrawButtonCaption(i, "Okay", RedButton(true)); }},
    {kBmpFirstTurn, "FirstTurn", 7, 7, T, 0, "glowing yellow dot",
     [](RgbImage& i) { DrawFirstTurn(i); }},
    {kBmpFleetBarFourSecond, "FleetBarFourSecond", 44, 4, T, kBmpFleetBarFourFirst,
     "black bar of 4 cells", [](RgbImage& i) { DrawFleetBar(i, 4); }},
    {kBmpFleetBarFourFirst, "FleetBarFourFirst", 44, 4, T, 0, "black bar of 4 cells",
     [](RgbImage& i) { DrawFleetBar(i, 4); }},
    {kBmpFleetBarThreeFirst, "FleetBarThreeFirst", 38, 4, T, 0, "black bar of 3 cells",
     [](RgbImage& i) { DrawFleetBar(i, 3); }},
    {kBmpFleetBarThreeSecond, "FleetBarThreeSecond", 34, 4, T, 0, "black bar of 3 cells",
     [](RgbImage& i) { DrawFleetBar(i, 3); }},
    {kBmpFleetBarTwo, "FleetBarTwo", 15, 4, T, 0, "black bar of 2 cells",
     [](RgbImage& i) { DrawFleetBar(i, 2); }},
    {kBmpFleetBarFive, "FleetBarFive", 65, 5, T, 0, "black bar of 5 cells",
     [](RgbImage& i) { DrawFleetBar(i, 5); }},
    {kBmpGridReady, "GridReady", 13, 13, T, 0, "grey letters ee on dark ground",
     [](RgbImage& i) { DrawGridReady(i); }},
    {kBmpDialogButtonNa, "DialogButtonNa", 19, 7, T, 0, "na, yellow on red",
     [](RgbImage& i) { DrawButtonCaption(i, "na", RedButton(false)); }},
    {kBmpDialogButtonNaLit, "DialogButtonNaLit", 19, 7, T, 0, "na, yellow on bright red",
     [](RgbImage& i) { DrawButtonCaption(i, "na", RedButton(true)); }},
    {kBmpOkayLower, "OkayLower", 39, 15, T, kBmpOkay, "Okay, yellow on red",
     [](RgbImage& i) { DrawButtonCaption(i, "Okay", RedButton(false)); }},
    {kBmpOkayLowerLit, "OkayLowerLit", 39, 15, T, kBmpOkayLit, "Okay, yellow on bright red",
     [](RgbImage& i) { DrawButtonCaption(i, "Okay", RedButton(true)); }},
    {kBmpFireButton, "FireButton", 29, 13, T, 0, "IR of FIRE, yellow on red",
     [](RgbImage& i) { DrawButtonCaption(i, "IR", RedButton(false)); }},
    {kBmpFireButtonLit, "FireButtonLit", 29, 13, T, 0, "IR of FIRE, yellow on bright red",
     [](RgbImage& i) { DrawButtonCaption(i, "IR", RedButton(true)); }},
    {kBmpStrokesIndicator, "StrokesIndicator", 33, 9, T, 0, "yellow strokes on teal",
     [](RgbImage& i) { DrawStrokes(i, false); }},
    {kBmpStrokesIndicatorLit, "StrokesIndicatorLit", 33, 9, T, 0,
     "bright yellow strokes on bright teal", [](RgbImage& i) { DrawStrokes(i, true); }},
    {kBmpDialogButtonAl, "DialogButtonAl", 21, 9, T, 0, "al, white on red",
     [](RgbImage& i) { DrawButtonCaption(i, "al", RedWhiteButton(false)); }},
    {kBmpDialogButtonAlLit, "DialogButtonAlLit", 21, 9, T, 0, "al, white on bright red",
     [](RgbImage& i) { DrawButtonCaption(i, "al", RedWhiteButton(true)); }},
    {kBmpAutoDeploy, "AutoDeploy", 51, 11, T, 0, "Auto Deploy, white on red",
     [](RgbImage& i) { DrawButtonCaption(i, "Auto Deploy", RedWhiteButton(false)); }},
    {kBmpAutoDeployLit, "AutoDeployLit", 51, 11, T, 0, "Auto Deploy, white on bright red",
     [](RgbImage& i) { DrawButtonCaption(i, "Auto Deploy", RedWhiteButton(true)); }},
    {kBmpPlayAgainLarge, "PlayAgainLarge", 49, 11, T, 0, "PLAY AGAIN, white on red",
     [](RgbImage& i) { DrawButtonCaption(i, "PLAY AGAIN", RedWhiteButton(false)); }},
    {kBmpPlayAgainLargeLit, "PlayAgainLargeLit", 49, 11, T, 0, "PLAY AGAIN, white on bright red",
     [](RgbImage& i) { DrawButtonCaption(i, "PLAY AGAIN", RedWhiteButton(true)); }},

    // Popup buttons.
    {kBmpPopupPlayAgain, "PopupPlayAgain", 55, 10, T, 0, "Play Again, white on dark blue",
     [](RgbImage& i) { DrawButtonCaption(i, "Play Again", PopupButton()); }},
    {kBmpPopupYes, "PopupYes", 20, 9, T, 0, "Yes, white on dark blue",
     [](RgbImage& i) { DrawButtonCaption(i, "Yes", PopupButton()); }},
    {kBmpPopupNo, "PopupNo", 14, 9, T, 0, "No, white on dark blue",
     [](RgbImage& i) { DrawButtonCaption(i, "No", PopupButton()); }},
    {kBmpPopupStartGame, "PopupStartGame", 60, 9, T, 0, "Start Game, white on dark blue",
     [](RgbImage& i) { DrawButtonCaption(i, "Start Game", PopupButton()); }},

    // Main window.
    {kBmpSkin, "Skin", 227, 328, W, 0, "main window: display, stats box, button bay, status bar",
     [](RgbImage& i) { DrawSkin(i); }},
    {kBmpHintArrow, "HintArrow", 23, 23, W, 0, "red arrow, tip at the centre, on white",
     [](RgbImage& i) { DrawHintArrow(i); }},
    {kBmpHintFrame, "HintFrame", 20, 20, W, 0, "red frame on white",
     [](RgbImage& i) { DrawHintFrame(i); }},
    {kBmpCollapse, "Collapse", 100, 34, W, 0, "Collapse",
     [](RgbImage& i) { Face(i, "Collapse", kTintCollapse, FaceState::kNormal); }},
    {kBmpCollapseHover, "CollapseHover", 100, 34, W, 0, "Collapse, hover",
     [](RgbImage& i) { Face(i, "Collapse", kTintCollapse, FaceState::kHover); }},
    {kBmpCollapsePressed, "CollapsePressed", 100, 34, W, 0, "Collapse, pressed",
     [](RgbImage& i) { Face(i, "Collapse", kTintCollapse, FaceState::kPressed); }},
    {kBmpExpand, "Expand", 100, 34, W, 0, "Expand",
     [](RgbImage& i) { Face(i, "Expand", kTintExpand, FaceState::kNormal); }},
    {kBmpExpandHover, "ExpandHover", 100, 34, W, 0, "Expand, hover",
     [](RgbImage& i) { Face(i, "Expand", kTintExpand, FaceState::kHover); }},
    {kBmpExpandPressed, "ExpandPressed", 100, 34, W, 0, "Expand, pressed",
     [](RgbImage& i) { Face(i, "Expand", kTintExpand, FaceState::kPressed); }},
    {kBmpPlayHint, "PlayHint", 100, 34, W, 0, "Play Hint",
     [](RgbImage& i) { Face(i, "Play Hint", kTintPlayHint, FaceState::kNormal); }},
    {kBmpPlayHintHover, "PlayHintHover", 100, 34, W, 0, "Play Hint, hover",
     [](RgbImage& i) { Face(i, "Play Hint", kTintPlayHint, FaceState::kHover); }},
    {kBmpPlayHintPressed, "PlayHintPressed", 100, 34, W, 0, "Play Hint, pressed",
     [](RgbImage& i) { Face(i, "Play Hint", kTintPlayHint, FaceState::kPressed); }},
    {kBmpShowHint, "ShowHint", 100, 34, W, 0, "Show Hint",
     [](RgbImage& i) { Face(i, "Show Hint", kTintShowHint, FaceState::kNormal); }},
    {kBmpShowHintHover, "ShowHintHover", 100, 34, W, 0, "Show Hint, hover",
     [](RgbImage& i) { Face(i, "Show Hint", kTintShowHint, FaceState::kHover); }},
    {kBmpShowHintPressed, "ShowHintPressed", 100, 34, W, 0, "Show Hint, pressed",
     [](RgbImage& i) { Face(i, "Show Hint", kTintShowHint, FaceState::kPressed); }},
    {kBmpAutoplay, "Autoplay", 100, 34, W, 0, "Autoplay",
     [](RgbImage& i) { Face(i, "Autoplay", kTintAutoplay, FaceState::kNormal); }},
    {kBmpAutoplayHover, "AutoplayHover", 100, 34, W, 0, "Autoplay, hover",
     [](RgbImage& i) { Face(i, "Autoplay", kTintAutoplay, FaceState::kHover); }},
    {kBmpAutoplayPressed, "AutoplayPressed", 100, 34, W, 0, "Autoplay, pressed",
     [](RgbImage& i) { Face(i, "Autoplay", kTintAutoplay, FaceState::kPressed); }},
    {kBmpStop, "Stop", 100, 34, W, 0, "Stop",
     [](RgbImage& i) { Face(i, "Stop", kTintStop, FaceState::kNormal); }},
    {kBmpStopHover, "StopHover", 100, 34, W, 0, "Stop, hover",
     [](RgbImage& i) { Face(i, "Stop", kTintStop, FaceState::kHover); }},
    {kBmpStopPressed, "StopPressed", 100, 34, W, 0, "Stop, pressed",
     [](RgbImage& i) { Face(i, "Stop", kTintStop, FaceState::kPressed); }},
    {kBmpStopDisabled, "StopDisabled", 100, 34, W, 0, "Stop, disabled",
     [](RgbImage& i) { Face(i, "Stop", kTintStop, FaceState::kDisabled); }},
    {kBmpCollapseDisabled, "CollapseDisabled", 100, 34, W, 0, "Collapse, disabled",
     [](RgbImage& i) { Face(i, "Collapse", kTintCollapse, FaceState::kDisabled); }},
    {kBmpExpandDisabled, "ExpandDisabled", 100, 34, W, 0, "Expand, disabled",
     [](RgbImage& i) { Face(i, "Expand", kTintExpand, FaceState::kDisabled); }},
    {kBmpPlayHintDisabled, "PlayHintDisabled", 100, 34, W, 0, "Play Hint, disabled",
     [](RgbImage& i) { Face(i, "Play Hint", kTintPlayHint, FaceState::kDisabled); }},
    {kBmpShowHintDisabled, "ShowHintDisabled", 100, 34, W, 0, "Show Hint, disabled",
     [](RgbImage& i) { Face(i, "Show Hint", kTintShowHint, FaceState::kDisabled); }},
    {kBmpAutoplayDisabled, "AutoplayDisabled", 100, 34, W, 0, "Autoplay, disabled",
     [](RgbImage& i) { Face(i, "Autoplay", kTintAutoplay, FaceState::kDisabled); }},

    // Number fonts.
    {kBmpTokenDigits, "TokenDigits", kTokenSheetWidth, kSheetHeight, D, 0,
     "digits 0-9 of the tokens font, ink on white",
     [](RgbImage&
            i) { DrawDigitSheet(i, kGlyphFontTokens, Rgb(240, 192, 92), Rgb(255, 255, 255)); }},
    {kBmpScoreDigits, "ScoreDigits", kScoreSheetWidth, kSheetHeight, D, 0,
     "digits 0-9 of the score font, ink on black",
     [](RgbImage& i) { DrawDigitSheet(i, kGlyphFontScore, Rgb(240, 192, 92), Rgb(0, 0, 0)); }},
};

constexpr IconPiece kIcons[] = {
    {kIconProgram, "Program", "sea-blue target with a red shot",
     [](RgbImage& i) { DrawProgramIcon(i); }},
    {kIconPlaySound, "PlaySound", "red play triangle", [](RgbImage& i) { DrawPlaySoundIcon(i); }},
    {kIconBrowse, "Browse", "open yellow folder", [](RgbImage& i) { DrawBrowseIcon(i); }},
};

}  // namespace

std::span<const ArtPiece> ArtPieces() { return kPieces; }
std::span<const IconPiece> IconPieces() { return kIcons; }

const ArtPiece* FindArtPiece(int id) {
    for (const ArtPiece& piece : kPieces) {
        if (piece.id == id) return &piece;
    }
    return nullptr;
}

RgbImage DrawArtPiece(const ArtPiece& piece) {
    RgbImage image(piece.width, piece.height);
    piece.draw(image);
    return image;
}

RgbImage DrawIconPiece(const IconPiece& piece, std::int32_t size) {
    RgbImage image(size, size, kIconClear);
    piece.draw(image);
    return image;
}

}  // namespace art
