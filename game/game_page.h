#pragma once
// What the reader fixes about the game page and the browser that shows it: the browser and
// content window classes, the popup titles, the game area's size, the landmarks it looks for
// and the geometry of the target grid, which is the page contract's (page/). Offsets are from
// the anchor's centre (originX, originY) unless said otherwise; rectangles include all four
// edges. Constants only.

#include <array>
#include <cstdint>
#include <string_view>

#include "page/anchor_offsets.h"
#include "page/cell_grid.h"
#include "platform/types.h"

namespace game {

// Browser top-level windows, recognised by a fragment of their class name. The Edge frame
// class counts only with a child titled kEdgeChildTitle.
inline constexpr std::string_view kIeFrameClass = "IEFrame";
inline constexpr std::string_view kChromeFrameClass = "Chrome_WidgetWin_1";
inline constexpr std::string_view kFirefoxFrameClass = "MozillaWindowClass";
inline constexpr std::string_view kEdgeFrameClass = "ApplicationFrameWindow";
inline constexpr std::string_view kEdgeChildTitle = "Microsoft Edge";

// Content child windows, whose size is the game area's.
inline constexpr std::string_view kChromeContentClass = "Chrome_RenderWidgetHostHWND";
inline constexpr std::string_view kEdgeContentClass = "Windows.UI.Core.CoreWindow";

// The game area: the content child's size at the browser's default zoom. An Edge content
// child is instead as tall as the home icon's centre (from the child's top) plus this.
inline constexpr std::int32_t kContentWidth = 848;
inline constexpr std::int32_t kContentHeight = 600;
inline constexpr std::int32_t kEdgeHeightBelowHomeIcon = 520;

// Popup windows of the game, in the order a pass examines them.
inline constexpr std::string_view kPlayAgainTitle = "Play Again?";
inline constexpr std::string_view kJoiningPlayerTitle = "Joining Player";
inline constexpr std::string_view kWaitingForPlayerTitle = "Waiting for Player";

// Landmarks. The home icon lies in the strip this wide at the window's right edge, between
// these window rows.
inline constexpr std::int32_t kHomeStripWidth = 55;
inline constexpr std::int32_t kHomeStripTop = 70;
inline constexpr std::int32_t kHomeStripBottom = 375;
inline constexpr int kHomeIconTolerance = 25;
inline constexpr int kHomeIconPercent = 15;
// Anchor: the orange edge mark in three cuts, tried in this order with this tolerance; then
// the alternative marks, exact.
inline constexpr std::array<int, 3> kEdgeMarks = {998, 997, 996};
inline constexpr int kEdgeMarkTolerance = 35;
inline constexpr std::array<int, 4> kAlternativeMarks = {157, 222, 223, 232};
// Colours around an edge mark: the dark band to its right (two shades), the orange above or
// below it.
inline constexpr platform::Colour kDarkBand = platform::Rgb(33, 33, 33);
inline constexpr platform::Colour kBlackBand = platform::Rgb(0, 0, 0);
inline constexpr int kDarkBandTolerance = 5;
inline constexpr int kDarkBandMinimum = 50;
inline constexpr platform::Colour kEdgeOrange = platform::Rgb(255, 150, 0);
inline constexpr int kEdgeOrangeMinimum = 10;

// While the anchor is found each pass watches this many pixels around it each way.
inline constexpr std::int32_t kWatchReach = 25;
// The zoom reset waits this long after a window is adopted.
inline constexpr std::uint32_t kZoomResetDelayMs = 3000;
// A window that showed the game and lost its anchor for a whole search cycle (the pass that
// lost it, then one pass per search region) gets the reset again, but not sooner than this
// after the last one.
inline constexpr int kSearchCyclePasses = 7;
inline constexpr std::uint32_t kZoomRetryMs = 5000;
// Resets sent to a window without the anchor found in between: more would not bring it back.
inline constexpr int kZoomResetsUnanswered = 2;
// Zoom steps toward one page pixel per screen pixel: the first waits as the reset does, the next
// ones this long after the page was seen at the scale the last step left.
inline constexpr std::uint32_t kZoomStepDelayMs = 1000;
// Steps that leave the scale as it was (the keys did not arrive): more would not help.
inline constexpr int kZoomStepsUnanswered = 2;
// Steps past one to one, with no zoom level between that showed the page one to one, after which
// none does.
inline constexpr int kZoomStepCrossings = 2;
// After that many, keys that went unanswered (a browser run as administrator takes none) are
// tried again only this long after the last: the obstacle may have gone.
inline constexpr std::uint32_t kZoomKeysBackoffMs = 30000;
// Characters read of a window's title.
inline constexpr std::size_t kWindowTitleBuffer = 256;

// Target grid: the page's (page/cell_grid.h), 10 x 10 cells at one pitch both ways.
inline constexpr int kGridColumns = page::kGridColumns;
inline constexpr int kGridRows = page::kGridRows;
inline constexpr std::int32_t kGridPitchX = page::kCellPitch;
inline constexpr std::int32_t kGridPitchY = page::kCellPitch;
// Grid point of column 0, row 0. ReadBoard measures a cell's sampling square from the cell's
// grid point: 17 pixels left and 5 above it to 3 right and 15 below.
inline constexpr std::int32_t kGridLeft = page::kFirstCellSample.left + 17;
inline constexpr std::int32_t kGridTop = page::kFirstCellSample.top + 5;
// The picture of the whole grid kept for the display, and the window's element boxes that
// belong to no check.
using Offsets = page::Offsets;
inline constexpr Offsets kBoardPicture = {207, 135, 467, 395};

// A pass that knows the anchor copies from the screen only what it reads. These areas are each
// copied whole the first time a read touches them, as one copy costs far more than its pixels;
// each joins boxes a pass reads together. Any other box a pass reads is copied on its own.
inline constexpr std::array<Offsets, 5> kPageCopyAreas = {{
    // The Play Again mark area, with the anchor's own surroundings, the weapon and turn
    // lights, the FIRE, Auto Deploy, game mode and large Play Again buttons inside it.
    {-82, -66, 219, 87},
    // The fleet bars and the grid-ready light.
    {273, -4, 398, 73},
    // The grid and its cells.
    kBoardPicture,
    // The Okay, lower Okay and final-round buttons.
    {152, 217, 230, 321},
    // The end screen's tokens and score.
    {-199, -274, -94, -221},
}};

}  // namespace game
