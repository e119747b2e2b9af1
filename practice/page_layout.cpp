#include "practice/page_layout.h"

#include <algorithm>

#include "page/elements.h"

namespace practice {
namespace {

// Where each element's picture goes (its top-left, offset from the anchor) and its two shades.
// Buttons fill their whole rectangle (a reader clicks anywhere inside it); pictures of
// indicators sit exactly on their rectangle.
struct ElementArt {
    std::size_t position;
    PixelPoint picture;
    int pictureId;
    int hoverPictureId;
};

constexpr ElementArt kElementArt[] = {
    {state::kDontExtend, {226, 276}, 261, 262},
    {state::kExtend, {98, 274}, 259, 260},
    {state::kWeaponRow, {-80, 36}, 258, 0},
    {state::kWeaponCross, {-80, 36}, 255, 0},
    {state::kWeaponSuppressed, {-80, 64}, 254, 0},
    {state::kWeaponSquare, {-80, 36}, 253, 0},
    {state::kTurnSecond, {-97, 146}, 252, 0},
    {state::kDialogOkay, {172, 223}, 250, 251},
    {state::kTurnFirst, {130, 60}, 249, 0},
    {state::kShip4Second, {355, 70}, 248, 0},
    {state::kShip4First, {281, 46}, 247, 0},
    {state::kShip3First, {281, 70}, 246, 0},
    {state::kShip3Second, {360, 46}, 245, 0},
    {state::kShip2, {369, 23}, 244, 0},
    {state::kShip5, {273, 22}, 243, 0},
    {state::kGridReady, {377, -4}, 242, 0},
    {state::kDialogNa, {182, 303}, 240, 241},
    {state::kDialogOkayLower, {172, 234}, 238, 239},
    {state::kDialogFire, {173, 63}, 230, 231},
    {state::kFurtherIndicator, {170, 75}, 228, 229},
    {state::kDialogAl, {16, 53}, 226, 227},
    // The deploy button's picture keeps clear of the anchor mark above it.
    {state::kDialogAutoDeploy, {-7, 12}, 224, 225},
    {state::kPlayAgainLarge, {88, 40}, 233, 234},
};

// Every element of the page contract with its art, in the contract's order.
constexpr std::array<ElementPlace, page::kElements.size()> PlaceElements() {
    std::array<ElementPlace, page::kElements.size()> places{};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const page::Element& element = page::kElements[i];
        for (const ElementArt& art : kElementArt) {
            if (art.position != element.position) continue;
            const page::Offsets& area = element.area;
            places[i] = {ElementIndex(element.position),
                         {area.left, area.top, area.right, area.bottom},
                         art.picture,
                         art.pictureId,
                         art.hoverPictureId,
                         element.onEndScreen};
        }
    }
    return places;
}

constexpr std::array<ElementPlace, page::kElements.size()> kElements = PlaceElements();
// The table draws every element of the contract.
static_assert(std::ranges::all_of(kElements,
                                  [](const ElementPlace& place) { return place.pictureId != 0; }));

PixelPoint AnchorOf(const ElementPlace& place) {
    return place.onEndScreen ? kEndAnchor : kPlayingAnchor;
}

}  // namespace

PixelRect CellTile(int column, int row) {
    const int left = kPlayingAnchor.x + kGridTileOrigin.x + kCellPitch * column;
    const int top = kPlayingAnchor.y + kGridTileOrigin.y + kCellPitch * row;
    return {left, top, left + kCellPitch - 1, top + kCellPitch - 1};
}

PixelRect CellSample(int column, int row) {
    const page::Offsets& first = page::kFirstCellSample;
    return PixelRect{first.left, first.top, first.right, first.bottom}.Shifted(
        {kPlayingAnchor.x + kCellPitch * column, kPlayingAnchor.y + kCellPitch * row});
}

PixelPoint CellClickPoint(int column, int row) {
    return {kPlayingAnchor.x + page::kFirstCellClick.x + kCellPitch * column,
            kPlayingAnchor.y + page::kFirstCellClick.y + kCellPitch * row};
}

std::optional<int> CellAt(PixelPoint content) {
    const int dx = content.x - (kPlayingAnchor.x + kGridTileOrigin.x);
    const int dy = content.y - (kPlayingAnchor.y + kGridTileOrigin.y);
    if (dx < 0 || dy < 0) return std::nullopt;
    const int column = dx / kCellPitch;
    const int row = dy / kCellPitch;
    if (column >= page::kGridColumns || row >= page::kGridRows) return std::nullopt;
    return row * page::kGridColumns + column;
}

const ElementPlace* ElementAt(int index) {
    for (const ElementPlace& place : kElements) {
        if (place.index == index && index != 0) return &place;
    }
    return nullptr;
}

PixelRect ElementArea(const ElementPlace& place) { return place.area.Shifted(AnchorOf(place)); }

PixelPoint ElementPicture(const ElementPlace& place) {
    const PixelPoint anchor = AnchorOf(place);
    return {anchor.x + place.picture.x, anchor.y + place.picture.y};
}

PixelRect TokensBox() { return PixelRect{-196, -244, -94, -218}.Shifted(kEndAnchor); }
PixelRect ScoreBox() { return PixelRect{-202, -277, -91, -246}.Shifted(kEndAnchor); }
PixelRect EndBannerBox() { return PixelRect{30, -12, 152, 15}.Shifted(kEndAnchor); }

const char* PopupTitle(PopupKind kind) {
    switch (kind) {
        case PopupKind::kPlayAgain:
            return "Play Again?";
        case PopupKind::kJoiningPlayer:
            return "Joining Player";
        case PopupKind::kWaitingForPlayer:
            return "Waiting for Player";
    }
    return "";
}

PixelPoint PopupOffset(int browserWidth, PopupKind kind) {
    constexpr int kHomeStrip = 55;
    constexpr int kGap = 10;
    constexpr int kLowestTop = 420;
    // Buttons lie between 73 and 164 pixels below a popup's top: neighbours overlap by 14, and
    // the highest popup, the only one a reader may pass over, ends above the fleet bars.
    constexpr int kRise = kPopupHeight - 14;
    int place = 0;
    switch (kind) {
        case PopupKind::kPlayAgain:
            place = 0;
            break;
        case PopupKind::kJoiningPlayer:
            place = 1;
            break;
        case PopupKind::kWaitingForPlayer:
            place = 2;
            break;
    }
    return {browserWidth - kHomeStrip - kGap - kPopupWidth, kLowestTop - kRise * place};
}

std::array<std::optional<PopupButtonPlace>, 2> PopupButtons(PopupKind kind) {
    // Each click box is the box a reader clicks around the centre of the found picture.
    switch (kind) {
        case PopupKind::kPlayAgain:
            return {PopupButtonPlace{PopupButton::kPlayAgain, 216, {72, 83}, {64, 73, 134, 100}},
                    std::nullopt};
        case PopupKind::kJoiningPlayer:
            return {PopupButtonPlace{PopupButton::kYes, 215, {150, 99}, {145, 91, 175, 115}},
                    PopupButtonPlace{PopupButton::kNo, 217, {198, 99}, {190, 91, 220, 115}}};
        case PopupKind::kWaitingForPlayer:
            return {
                PopupButtonPlace{PopupButton::kStartGame, 214, {119, 148}, {114, 140, 184, 164}},
                std::nullopt};
    }
    return {};
}

}  // namespace practice
