#include "practice/renderer.h"

#include <algorithm>
#include <string>

#include "practice/cell_art.h"
#include "practice/number_art.h"

namespace practice {
namespace {

using platform::Colour;
using platform::Rgb;
using platform::RgbImage;

// Page colours: blues and greys well away from the grid reader's bands and the pictures.
constexpr Colour kPageBackground = Rgb(18, 30, 56);
constexpr Colour kBoardPanel = Rgb(28, 46, 82);
constexpr Colour kGridFrame = Rgb(70, 110, 170);
constexpr Colour kFleetPanel = Rgb(150, 172, 204);
constexpr Colour kWeaponPanel = Rgb(44, 44, 72);
constexpr Colour kTurnPanel = Rgb(36, 52, 92);
constexpr Colour kOwnWater = Rgb(30, 66, 110);
constexpr Colour kOwnShip = Rgb(128, 140, 156);
constexpr Colour kOwnHit = Rgb(236, 88, 40);
constexpr Colour kOwnMiss = Rgb(190, 210, 228);
constexpr Colour kOwnSunk = Rgb(90, 40, 40);
constexpr Colour kHeaderBar = Rgb(24, 40, 74);
// End screen.
constexpr Colour kFrameOrange = Rgb(255, 150, 0);
constexpr Colour kDarkBand = Rgb(33, 33, 33);
constexpr Colour kResultsPanel = Rgb(236, 128, 20);
constexpr Colour kTokensGround = Rgb(255, 255, 255);
constexpr Colour kScoreGround = Rgb(0, 0, 0);
// Popups.
constexpr Colour kPopupCaption = Rgb(10, 36, 106);
constexpr Colour kPopupBody = Rgb(212, 208, 200);
constexpr Colour kPopupFrame = Rgb(128, 128, 128);

void Fill(RgbImage& image, const PixelRect& r, Colour colour) {
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) image.Set(x, y, colour);
    }
}

void Frame(RgbImage& image, const PixelRect& r, Colour colour) {
    Fill(image, {r.left, r.top, r.right, r.top}, colour);
    Fill(image, {r.left, r.bottom, r.right, r.bottom}, colour);
    Fill(image, {r.left, r.top, r.left, r.bottom}, colour);
    Fill(image, {r.right, r.top, r.right, r.bottom}, colour);
}

void Blit(RgbImage& image, const RgbImage& picture, PixelPoint at) {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) image.Set(at.x + x, at.y + y, picture.At(x, y));
    }
}

// A picture placed with its centre (by integer halves) on a point, as a template search
// reports it.
PixelPoint CentredAt(const RgbImage& picture, PixelPoint centre) {
    return {centre.x - picture.Width() / 2, centre.y - picture.Height() / 2};
}

bool IsButton(int element) {
    return (element >= ElementIndex(state::kDialogOkay) &&
            element <= ElementIndex(state::kDialogAutoDeploy)) ||
           element == ElementIndex(state::kPlayAgainLarge) ||
           element == ElementIndex(state::kDontExtend) || element == ElementIndex(state::kExtend);
}

// Elements in drawing order; buttons get a face over their whole clickable area first.
constexpr int kPlayingElements[] = {state::kDialogOkay,
                                    state::kDialogNa,
                                    state::kDialogOkayLower,
                                    state::kDialogFire,
                                    state::kDialogAl,
                                    state::kDialogAutoDeploy,
                                    state::kDontExtend,
                                    state::kExtend,
                                    state::kFurtherIndicator,
                                    state::kGridReady,
                                    state::kShip4First,
                                    state::kShip3First,
                                    state::kShip3Second,
                                    state::kShip4Second,
                                    state::kTurnFirst,
                                    state::kShip2,
                                    state::kShip5,
                                    state::kTurnSecond,
                                    state::kWeaponSquare,
                                    state::kWeaponSuppressed,
                                    state::kWeaponCross,
                                    state::kWeaponRow};

void DrawElement(RgbImage& page, const PracticeGame& game, PictureBook& pictures, int element) {
    const ElementPlace* place = ElementAt(element);
    if (place == nullptr || !game.Shows(element)) return;
    const RgbImage& picture = pictures.Picture(game.PictureOf(element));
    if (IsButton(element)) Fill(page, ElementArea(*place), picture.At(0, 0));
    Blit(page, picture, ElementPicture(*place));
}

void DrawOwnBoard(RgbImage& page, const PracticeGame& game) {
    constexpr int kLeft = 24;
    constexpr int kTop = 330;
    constexpr int kPitch = 16;
    Fill(page, {kLeft - 4, kTop - 4, kLeft + 10 * kPitch + 3, kTop + 10 * kPitch + 3}, kBoardPanel);
    for (int cell = 0; cell < 100; ++cell) {
        const OwnCellLook look = game.OwnCell(cell);
        const int x = kLeft + (cell % 10) * kPitch;
        const int y = kTop + (cell / 10) * kPitch;
        Colour c = look.ship ? kOwnShip : kOwnWater;
        if (look.shot) c = look.ship ? (look.sunk ? kOwnSunk : kOwnHit) : kOwnWater;
        Fill(page, {x + 1, y + 1, x + kPitch - 2, y + kPitch - 2}, c);
        if (look.shot && !look.ship) Fill(page, {x + 6, y + 6, x + 9, y + 9}, kOwnMiss);
    }
}

void DrawPlayingScreen(RgbImage& page, const PracticeGame& game, PictureBook& pictures) {
    const PixelPoint a = kPlayingAnchor;
    // The game's frame: a header row right of the corner mark and the board panel below.
    Fill(page, {a.x - 6, a.y - 6, a.x + 480, a.y + 410}, kBoardPanel);
    Fill(page, {a.x - 6, a.y - 6, a.x + 480, a.y + 14}, kHeaderBar);
    Fill(page, {a.x + 262, a.y + 16, a.x + 408, a.y + 80}, kFleetPanel);
    Fill(page, {a.x - 86, a.y + 30, a.x - 62, a.y + 72}, kWeaponPanel);
    Fill(page, {a.x - 104, a.y + 139, a.x - 84, a.y + 159}, kTurnPanel);
    Fill(page, {a.x + 124, a.y + 54, a.x + 142, a.y + 72}, kTurnPanel);
    const PixelRect first = CellTile(0, 0);
    const PixelRect last = CellTile(9, 9);
    Frame(page, {first.left - 1, first.top - 1, last.right + 1, last.bottom + 1}, kGridFrame);
    for (int cell = 0; cell < 100; ++cell) {
        DrawCell(page, CellTile(cell % 10, cell / 10), game.TargetCell(cell));
    }
    DrawOwnBoard(page, game);
    for (int element : kPlayingElements) DrawElement(page, game, pictures, element);
    // The corner mark goes last so that nothing ever hides a pixel of it.
    const RgbImage& mark = pictures.Picture(game.Config().playingMark);
    Blit(page, mark, CentredAt(mark, a));
}

void DrawEndScreen(RgbImage& page, const PracticeGame& game, PictureBook& pictures) {
    const PixelPoint b = kEndAnchor;
    const int markId = game.Config().endMark;
    const RgbImage& mark = pictures.Picture(markId);
    const PixelPoint markAt = CentredAt(mark, b);
    const bool barAbove = markId == 998;
    // Results panel with the two number boxes.
    Fill(page, {b.x - 215, b.y - 292, b.x + 176, b.y + 72}, kResultsPanel);
    Fill(page, TokensBox(), kTokensGround);
    Fill(page, ScoreBox(), kScoreGround);
    DrawNumber(page, kTokensFont, game.LastTokens(), {TokensBox().left + 5, TokensBox().top + 5});
    DrawNumber(page, kScoreFont, game.LastScore(), {ScoreBox().left + 5, ScoreBox().top + 6});
    // The orange frame whose corner is the edge mark: the bar runs right from the mark, the side
    // runs down (bar above) or up (bar below), and the dark band fills the frame's inside.
    const int markLeft = markAt.x;
    const int markRight = markAt.x + mark.Width() - 1;
    if (barAbove) {
        Fill(page, {markRight + 1, markAt.y, b.x + 172, markAt.y + 2}, kFrameOrange);
        Fill(page, {markRight + 1, markAt.y + 3, b.x + 172, b.y + 62}, kDarkBand);
        Fill(page, {markLeft, markAt.y + mark.Height(), markRight, b.y + 62}, kFrameOrange);
    } else {
        const int barTop = markAt.y + mark.Height() - 3;
        Fill(page, {markRight + 1, b.y - 30, b.x + 172, barTop - 1}, kDarkBand);
        Fill(page, {markRight + 1, barTop, b.x + 172, b.y + 30}, kFrameOrange);
        Fill(page, {markLeft, b.y - 30, markRight, markAt.y - 1}, kFrameOrange);
    }
    // The large Play Again button.
    DrawElement(page, game, pictures, 111);
    Blit(page, mark, markAt);
}

PixelRect Inflate(const PixelRect& r, int by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

}  // namespace

RgbImage RenderPage(const PracticeGame& game, PictureBook& pictures) {
    RgbImage page(kContentWidth, kContentHeight, kPageBackground);
    if (game.CurrentScreen() == Screen::kPlaying) {
        DrawPlayingScreen(page, game, pictures);
    } else {
        DrawEndScreen(page, game, pictures);
    }
    // The site's home icon, on every screen, in its own tile.
    const RgbImage& home = pictures.Picture(988);
    Fill(page,
         Inflate({kHomeIconTopLeft.x, kHomeIconTopLeft.y, kHomeIconTopLeft.x + 22,
                  kHomeIconTopLeft.y + 22},
                 3),
         kHeaderBar);
    Blit(page, home, kHomeIconTopLeft);
    return page;
}

RgbImage RenderPopup(PopupKind kind, const PracticeGame& game, PictureBook& pictures) {
    (void)game;
    RgbImage window(kPopupWidth, kPopupHeight, kPopupBody);
    Frame(window, {0, 0, kPopupWidth - 1, kPopupHeight - 1}, kPopupFrame);
    Fill(window, {1, 1, kPopupWidth - 2, 24}, kPopupCaption);
    for (const auto& place : PopupButtons(kind)) {
        if (!place) continue;
        const RgbImage& picture = pictures.Picture(place->pictureId);
        Fill(window, place->clickBox, picture.At(0, 0));
        Blit(window, picture, place->picture);
    }
    return window;
}

std::vector<int> CoveredCells(const PracticeGame& game) {
    std::vector<int> covered;
    if (game.CurrentScreen() != Screen::kPlaying) return covered;
    for (int element : kPlayingElements) {
        if (!IsButton(element) || !game.Shows(element)) continue;
        const PixelRect area = ElementArea(*ElementAt(element));
        for (int cell = 0; cell < 100; ++cell) {
            if (area.Intersects(CellSample(cell % 10, cell / 10))) covered.push_back(cell);
        }
    }
    std::sort(covered.begin(), covered.end());
    covered.erase(std::unique(covered.begin(), covered.end()), covered.end());
    return covered;
}

}  // namespace practice
