// The numbers of the end-of-game screen: tokens won and the score, read as pixel text from
// the snapshot of the last pass.

#include "game/game_screen.h"
#include "resources/glyph_table.h"

namespace game {
namespace {

constexpr platform::Colour kNumberInk = platform::Rgb(240, 192, 92);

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
    return ReadNumber(resources::kGlyphFontTokens, {-193, -241, -97, -221}, kNumberInk,
                      platform::Rgb(255, 255, 255), 52);
}

int GameScreen::ReadGameScore() {
    return ReadNumber(resources::kGlyphFontScore, {-199, -274, -94, -249}, kNumberInk,
                      platform::Rgb(0, 0, 0), 40);
}

}  // namespace game
