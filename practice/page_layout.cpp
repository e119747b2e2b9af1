#include "practice/page_layout.h"

namespace practice {
namespace {

// Buttons fill their whole search rectangle (a reader clicks anywhere inside it); pictures of
// indicators sit exactly on their rectangle.
constexpr std::array<ElementPlace, 25> kElements = {{
    {state::kDontExtend, {199, 272, 305, 291}, {226, 276}, 261, 262, false},
    {state::kExtend, {80, 269, 155, 292}, {98, 274}, 259, 260, false},
    {state::kWeaponRow, {-80, 36, -70, 46}, {-80, 36}, 258, 0, false},
    {state::kWeaponCross, {-80, 36, -70, 46}, {-80, 36}, 255, 0, false},
    {state::kWeaponSuppressed, {-80, 64, -67, 65}, {-80, 64}, 254, 0, false},
    {state::kWeaponSquare, {-80, 36, -70, 46}, {-80, 36}, 253, 0, false},
    {state::kTurnSecond, {-97, 146, -91, 152}, {-97, 146}, 252, 0, false},
    {state::kDialogOkay, {154, 217, 229, 244}, {172, 223}, 250, 251, false},
    {state::kTurnFirst, {130, 60, 136, 66}, {130, 60}, 249, 0, false},
    {state::kShip4Second, {355, 70, 398, 73}, {355, 70}, 248, 0, false},
    {state::kShip4First, {281, 46, 324, 49}, {281, 46}, 247, 0, false},
    {state::kShip3First, {281, 70, 318, 73}, {281, 70}, 246, 0, false},
    {state::kShip3Second, {360, 46, 393, 49}, {360, 46}, 245, 0, false},
    {state::kShip2, {369, 23, 383, 26}, {369, 23}, 244, 0, false},
    {state::kShip5, {273, 22, 337, 26}, {273, 22}, 243, 0, false},
    {state::kGridReady, {377, -4, 389, 8}, {377, -4}, 242, 0, false},
    {state::kDialogNa, {153, 292, 229, 321}, {182, 303}, 240, 241, false},
    {state::kDialogOkayLower, {152, 226, 230, 256}, {172, 234}, 238, 239, false},
    {state::kDialogFire, {158, 56, 216, 82}, {173, 63}, 230, 231, false},
    {state::kFurtherIndicator, {153, 71, 219, 87}, {170, 75}, 228, 229, false},
    {state::kDialogAl, {-13, 42, 66, 73}, {16, 53}, 226, 227, false},
    // The deploy button's picture keeps clear of the anchor mark above it.
    {state::kDialogAutoDeploy, {-31, 1, 68, 23}, {-7, 12}, 224, 225, false},
    {state::kPlayAgainLarge, {64, 35, 160, 54}, {88, 40}, 233, 234, true},
    {0, {}, {}, 0, 0, false},
    {0, {}, {}, 0, 0, false},
}};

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
    const PixelRect tile = CellTile(column, row);
    const int left = tile.left + kSampleInset;
    const int top = tile.top + kSampleInset;
    return {left, top, left + kSampleSize - 1, top + kSampleSize - 1};
}

PixelPoint CellClickPoint(int column, int row) {
    const PixelRect sample = CellSample(column, row);
    return {sample.left + kSampleSize / 2, sample.top + kSampleSize / 2};
}

std::optional<int> CellAt(PixelPoint content) {
    const int dx = content.x - (kPlayingAnchor.x + kGridTileOrigin.x);
    const int dy = content.y - (kPlayingAnchor.y + kGridTileOrigin.y);
    if (dx < 0 || dy < 0) return std::nullopt;
    const int column = dx / kCellPitch;
    const int row = dy / kCellPitch;
    if (column >= 10 || row >= 10) return std::nullopt;
    return row * 10 + column;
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
