#pragma once
// PageLayout: where everything sits on the practice page, in content coordinates (origin at the
// top-left pixel of the 848 x 600 content area). The game uses it to tell what a click hit, the
// renderer to draw. Offsets of the game's elements are measured from the anchor of the screen
// that shows them; rectangles include all four edges.

#include <array>
#include <cstddef>
#include <optional>

#include "engine/state_positions.h"
#include "page/cell_grid.h"

namespace practice {

inline constexpr int kContentWidth = 848;
inline constexpr int kContentHeight = 600;

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Inclusive on all four sides.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool Contains(PixelPoint p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    bool Intersects(const PixelRect& o) const {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
    PixelRect Shifted(PixelPoint by) const {
        return {left + by.x, top + by.y, right + by.x, bottom + by.y};
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The anchor (centre of the mark) of each screen.
inline constexpr PixelPoint kPlayingAnchor{300, 150};
inline constexpr PixelPoint kEndAnchor{330, 340};

// The home icon's top-left corner; it sits in the page's right-hand strip on every screen.
inline constexpr PixelPoint kHomeIconTopLeft{812, 120};

// Target grid, offsets from the playing anchor (the page's grid, page/cell_grid.h). A cell's
// tile is one pitch square that holds the cell's sampling square kSampleInset pixels in from
// its top-left corner; the reader counts colours in the sampling square and clicks its centre.
inline constexpr int kCellPitch = page::kCellPitch;
inline constexpr int kSampleInset = 2;
inline constexpr int kSampleSize = page::kFirstCellSample.right - page::kFirstCellSample.left + 1;
inline constexpr PixelPoint kGridTileOrigin{page::kFirstCellSample.left - kSampleInset,
                                            page::kFirstCellSample.top - kSampleInset};

// Tile of column k, row r in content coordinates.
PixelRect CellTile(int column, int row);
// The 21 x 21 square whose colours mark the cell's state.
PixelRect CellSample(int column, int row);
// The cell's click point (the centre of its sampling square).
PixelPoint CellClickPoint(int column, int row);
// The cell whose tile holds the point, if any: index row * 10 + column.
std::optional<int> CellAt(PixelPoint content);

// An element's flag index as the page counts them (the names are shared with the reader).
constexpr int ElementIndex(std::size_t position) { return static_cast<int>(position); }

// One element of the page: the flag index it carries, the rectangle a reader searches (and a
// player may click; the page's, page/elements.h), where its picture goes, and its two picture
// shades (the second is the pointer-over shade; 0 when there is only one).
struct ElementPlace {
    int index = 0;
    PixelRect area;      // offsets from the screen's anchor
    PixelPoint picture;  // top-left of the picture, offset from the anchor
    int pictureId = 0;
    int hoverPictureId = 0;
    bool onEndScreen = false;
};

// Every element the page can show, by flag index; nullptr for an index without one. The three
// weapon icons share one place; the suppression line has three pictures, chosen by the game.
const ElementPlace* ElementAt(int index);
inline constexpr std::array<int, 3> kSuppressionPictures = {254, 256, 257};

// The element's area in content coordinates.
PixelRect ElementArea(const ElementPlace& place);
PixelPoint ElementPicture(const ElementPlace& place);

// End screen: the two number boxes (content coordinates) and where the digits start.
PixelRect TokensBox();
PixelRect ScoreBox();
// The box right of the end screen's edge mark, which also starts a new game.
PixelRect EndBannerBox();

// Popup windows: size and the click box of each button, in window coordinates (origin at the
// popup's outer top-left corner, frame included), with the picture's top-left.
enum class PopupKind { kPlayAgain, kJoiningPlayer, kWaitingForPlayer };
inline constexpr int kPopupWidth = 260;
inline constexpr int kPopupHeight = 190;
const char* PopupTitle(PopupKind kind);

// Where a popup goes, relative to the browser window's outer top-left corner: over the right
// part of the page, clear of the anchor marks, the end screen's numbers and the home icon, so
// that a reader, which finds the page before it looks for popups, sees both. Each kind has a
// place of its own, one above the other, overlapping only along edges without buttons, so that
// no popup hides another's buttons whatever order they open in.
PixelPoint PopupOffset(int browserWidth, PopupKind kind);

enum class PopupButton { kPlayAgain, kYes, kNo, kStartGame };
struct PopupButtonPlace {
    PopupButton button;
    int pictureId;
    PixelPoint picture;  // top-left, window coordinates
    PixelRect clickBox;  // window coordinates
};
// The buttons of one popup, one or two.
std::array<std::optional<PopupButtonPlace>, 2> PopupButtons(PopupKind kind);

}  // namespace practice
