// The numbers of the end-of-game screen: tokens won and the score, read as pixel text from
// the snapshot of the last pass.

#include <algorithm>
#include <optional>

#include "game/click_gate.h"
#include "game/game_page.h"
#include "game/game_screen.h"
#include "game/location_state.h"
#include "platform/system.h"
#include "resources/glyph_table.h"
#include "screen/capture.h"
#include "screen/screen_state.h"

namespace game {
namespace {

constexpr platform::Colour kNumberInk = platform::Rgb(240, 192, 92);

// Where the two numbers lie, from the anchor.
constexpr screen::Rect kTokensBox = {-193, -241, -97, -221};
constexpr screen::Rect kScoreBox = {-199, -274, -94, -249};

}  // namespace

int GameScreen::ReadNumber(int font, const screen::Rect& offsets, platform::Colour ink,
                           platform::Colour background, int tolerance) {
    recog_.Init(gameWindow_, font);
    const screen::Rect box = FromAnchor(offsets.left, offsets.top, offsets.right, offsets.bottom);
    const std::string text = recog_.ReadText(box.left, box.top, box.right, box.bottom, ink,
                                             background, tolerance, 1, true);
    return TextRecog::ParseNumber(text);
}

int GameScreen::ReadGameTokens() {
    return ReadNumber(resources::kGlyphFontTokens, kTokensBox, kNumberInk,
                      platform::Rgb(255, 255, 255), 52);
}

int GameScreen::ReadGameScore() {
    return ReadNumber(resources::kGlyphFontScore, kScoreBox, kNumberInk, platform::Rgb(0, 0, 0),
                      40);
}

bool GameScreen::ReadGameNumbers(int& tokens, int& score) {
    const screen::Rect numbers =
        FromAnchor(std::min(kTokensBox.left, kScoreBox.left), kScoreBox.top,
                   std::max(kTokensBox.right, kScoreBox.right), kTokensBox.bottom);
    if (IsAreaCovered(gameWindow_, numbers)) return false;
    tokens = ReadGameTokens();
    score = ReadGameScore();
    return true;
}

bool GameScreen::ReadNumbersBehindPopup(int& tokens, int& score) {
    const GameLocationState& location = GameLocation();
    const platform::WindowHandle page = location.LastGameWindow;
    if (page == platform::kNoWindow || gameWindow_ == page || gameWindow_ == platform::kNoWindow) {
        return false;
    }
    // The page as this pass located it, read in its own picture; then the popup back.
    const platform::WindowHandle popup = gameWindow_;
    const std::int32_t popupX = originX_;
    const std::int32_t popupY = originY_;
    const std::array<screen::Rect, StateString::kLength> popupElements = elements_;
    gameWindow_ = page;
    bool endScreen = screen::SnapshotWindow(page);
    platform::Point anchor = location.AnchorPoint;
    if (endScreen && !location.AreaFound) {
        // The end screen moved the anchor in this very pass (the popup comes with it): its
        // mark is looked for over the whole page at once.
        const std::optional<platform::WindowRect> rect = platform::Os().WindowRectOf(page);
        const screen::MatchToleranceScope tolerance(kEdgeMarkTolerance);
        endScreen = rect && FindEdgeMark({0, 0, rect->Width(), rect->Height()}, anchor) &&
                    AcceptEdgeMark(anchor);
    }
    originX_ = anchor.x;
    originY_ = anchor.y;
    SetElementRects();
    const bool numbersRead = endScreen && CheckPlayAgainButton() && ReadGameNumbers(tokens, score);
    gameWindow_ = popup;
    originX_ = popupX;
    originY_ = popupY;
    elements_ = popupElements;
    screen::SnapshotWindow(popup);
    return numbersRead;
}

}  // namespace game
