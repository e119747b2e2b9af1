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

namespace game {
namespace {

// One number of the end screen: its font, its box from the anchor, and the background its
// digits are read against.
struct NumberField {
    int font;
    screen::Rect box;
    platform::Colour background;
    int tolerance;
};

constexpr platform::Colour kNumberInk = platform::Rgb(240, 192, 92);

constexpr NumberField kTokens = {
    resources::kGlyphFontTokens, {-193, -241, -97, -221}, platform::Rgb(255, 255, 255), 52};
constexpr NumberField kScore = {
    resources::kGlyphFontScore, {-199, -274, -94, -249}, platform::Rgb(0, 0, 0), 40};

int ReadNumber(screen::CaptureSource& source, TextRecog& recog, const PageView& page,
               const NumberField& field) {
    recog.Init(page.window, field.font);
    const screen::Rect box =
        page.FromAnchor(field.box.left, field.box.top, field.box.right, field.box.bottom);
    const std::string text = recog.ReadText(source, box.left, box.top, box.right, box.bottom,
                                            kNumberInk, field.background, field.tolerance, 1, true);
    return TextRecog::ParseNumber(text);
}

}  // namespace

int GameScreen::ReadGameTokens() { return ReadNumber(captures_, recog_, page_, kTokens); }

int GameScreen::ReadGameScore() { return ReadNumber(captures_, recog_, page_, kScore); }

bool GameScreen::ReadGameNumbers(int& tokens, int& score) {
    return ReadGameNumbers(page_, tokens, score);
}

bool GameScreen::ReadGameNumbers(const PageView& page, int& tokens, int& score) {
    const screen::Rect numbers =
        page.FromAnchor(std::min(kTokens.box.left, kScore.box.left), kScore.box.top,
                        std::max(kTokens.box.right, kScore.box.right), kTokens.box.bottom);
    if (IsAreaCovered(page.window, numbers)) return false;
    tokens = ReadNumber(captures_, recog_, page, kTokens);
    score = ReadNumber(captures_, recog_, page, kScore);
    return true;
}

bool GameScreen::ReadNumbersBehindPopup(int& tokens, int& score) {
    const GameLocationState& location = location_;
    PageView behind;
    behind.window = location.LastGameWindow;
    if (behind.window == platform::kNoWindow || page_.window == behind.window ||
        page_.window == platform::kNoWindow) {
        return false;
    }
    // The page as this pass located it, read in its own picture through a view of its own: the
    // pass's view of the popup stays as it is, and the popup's picture comes back at the end.
    bool endScreen = screen::SnapshotWindow(captures_, behind.window);
    behind.origin = location.AnchorPoint;
    if (endScreen && !location.AreaFound) {
        // The end screen moved the anchor in this very pass (the popup comes with it): its
        // mark is looked for over the whole page at once.
        const std::optional<platform::WindowRect> rect = platform::Os().WindowRectOf(behind.window);
        endScreen =
            rect &&
            FindEdgeMark(behind.window, {0, 0, rect->Width(), rect->Height()}, behind.origin) &&
            AcceptEdgeMark(captures_, behind.window, behind.origin, kEdgeMarkTolerance);
    }
    behind.PlaceElements();
    const bool numbersRead =
        endScreen && CheckPlayAgainButton(behind) && ReadGameNumbers(behind, tokens, score);
    screen::SnapshotWindow(captures_, page_.window);
    return numbersRead;
}

}  // namespace game
