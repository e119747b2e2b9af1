#pragma once
// Numbers of the program's bitmap and icon resources: the pictures of the game page that the
// screen reader searches for, the main window's skin and button faces, the hint markers, the
// digit sheets of the two number fonts, and the icons. The numbers are fixed by the game
// reader and the windows that load them; the art itself is drawn by resources/generator.

namespace resources {

// Anchor: the orange edge mark at the left edge of the game's frame, in three cuts, and the
// alternative corner marks.
inline constexpr int kBmpEdgeMarkTall = 998;
inline constexpr int kBmpEdgeMarkShort = 997;
inline constexpr int kBmpEdgeMarkNarrow = 996;
inline constexpr int kBmpCornerMarkOrange = 157;
inline constexpr int kBmpCornerMarkBlue = 222;
inline constexpr int kBmpCornerMarkGreen = 223;
inline constexpr int kBmpCornerMarkPurple = 232;

// The site's home icon at the right edge of the browser window.
inline constexpr int kBmpHomeIcon = 988;

// Screen elements; where the game draws a button in two shades, "Lit" is the brighter one.
inline constexpr int kBmpDontExtend = 261;
inline constexpr int kBmpDontExtendLit = 262;
inline constexpr int kBmpExtend = 259;
inline constexpr int kBmpExtendLit = 260;
inline constexpr int kBmpRowWeapon = 258;
inline constexpr int kBmpCrossWeapon = 255;
inline constexpr int kBmpAreaSuppressedMagenta = 254;
inline constexpr int kBmpAreaSuppressedCyan = 256;
inline constexpr int kBmpAreaSuppressedPink = 257;
inline constexpr int kBmpAreaWeapon = 253;
inline constexpr int kBmpSecondTurn = 252;
inline constexpr int kBmpOkay = 250;
inline constexpr int kBmpOkayLit = 251;
inline constexpr int kBmpFirstTurn = 249;
inline constexpr int kBmpFleetBarFourSecond = 248;
inline constexpr int kBmpFleetBarFourFirst = 247;
inline constexpr int kBmpFleetBarThreeFirst = 246;
inline constexpr int kBmpFleetBarThreeSecond = 245;
inline constexpr int kBmpFleetBarTwo = 244;
inline constexpr int kBmpFleetBarFive = 243;
inline constexpr int kBmpGridReady = 242;
inline constexpr int kBmpDialogButtonNa = 240;
inline constexpr int kBmpDialogButtonNaLit = 241;
inline constexpr int kBmpOkayLower = 238;
inline constexpr int kBmpOkayLowerLit = 239;
inline constexpr int kBmpFireButton = 230;
inline constexpr int kBmpFireButtonLit = 231;
inline constexpr int kBmpStrokesIndicator = 228;
inline constexpr int kBmpStrokesIndicatorLit = 229;
inline constexpr int kBmpDialogButtonAl = 226;
inline constexpr int kBmpDialogButtonAlLit = 227;
inline constexpr int kBmpAutoDeploy = 224;
inline constexpr int kBmpAutoDeployLit = 225;
inline constexpr int kBmpPlayAgainLarge = 233;
inline constexpr int kBmpPlayAgainLargeLit = 234;

// Buttons of the game's popup windows.
inline constexpr int kBmpPopupPlayAgain = 216;
inline constexpr int kBmpPopupYes = 215;
inline constexpr int kBmpPopupNo = 217;
inline constexpr int kBmpPopupStartGame = 214;

// Main window: skin, hint markers and the button faces (normal, hover, pressed, disabled).
inline constexpr int kBmpSkin = 156;
inline constexpr int kBmpHintArrow = 158;
inline constexpr int kBmpHintFrame = 165;
inline constexpr int kBmpCollapse = 138;
inline constexpr int kBmpCollapseHover = 139;
inline constexpr int kBmpCollapsePressed = 140;
inline constexpr int kBmpCollapseDisabled = 160;
inline constexpr int kBmpExpand = 141;
inline constexpr int kBmpExpandHover = 142;
inline constexpr int kBmpExpandPressed = 143;
inline constexpr int kBmpExpandDisabled = 161;
inline constexpr int kBmpPlayHint = 144;
inline constexpr int kBmpPlayHintHover = 145;
inline constexpr int kBmpPlayHintPressed = 146;
inline constexpr int kBmpPlayHintDisabled = 162;
inline constexpr int kBmpShowHint = 147;
inline constexpr int kBmpShowHintHover = 148;
inline constexpr int kBmpShowHintPressed = 149;
inline constexpr int kBmpShowHintDisabled = 163;
inline constexpr int kBmpAutoplay = 150;
inline constexpr int kBmpAutoplayHover = 151;
inline constexpr int kBmpAutoplayPressed = 152;
inline constexpr int kBmpAutoplayDisabled = 164;
inline constexpr int kBmpStop = 153;
inline constexpr int kBmpStopHover = 154;
inline constexpr int kBmpStopPressed = 155;
inline constexpr int kBmpStopDisabled = 159;

// The ten digits of each number font, drawn from the glyph table, for pages that show them.
inline constexpr int kBmpTokenDigits = 2001;
inline constexpr int kBmpScoreDigits = 2002;

// Icons.
inline constexpr int kIconProgram = 128;
inline constexpr int kIconPlaySound = 133;
inline constexpr int kIconBrowse = 134;

}  // namespace resources
