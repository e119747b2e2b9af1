// The numbers of the end-of-game screen: tokens won and the score, read as pixel text from
// the snapshot of the last pass.

#include <algorithm>
#include <optional>

#include "game/anchor_marks.h"
#include "game/click_gate.h"
#include "game/game_page.h"
#include "game/location_state.h"
#include "game/page_reader.h"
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

int PageReader::ReadGameTokens(screen::CaptureSource& source, const PageView& view) {
    return ReadNumber(source, recog_, view, kTokens);
}

int PageReader::ReadGameScore(screen::CaptureSource& source, const PageView& view) {
    return ReadNumber(source, recog_, view, kScore);
}

std::optional<EndNumbers> PageReader::ReadGameNumbers(screen::CaptureSource& source,
                                                      const PageView& view) {
    const screen::Rect numbers =
        view.FromAnchor(std::min(kTokens.box.left, kScore.box.left), kScore.box.top,
                        std::max(kTokens.box.right, kScore.box.right), kTokens.box.bottom);
    if (IsAreaCovered(view.window, numbers)) return std::nullopt;
    EndNumbers read;
    read.tokens = ReadNumber(source, recog_, view, kTokens);
    read.score = ReadNumber(source, recog_, view, kScore);
    return read;
}

std::optional<EndNumbers> PageReader::ReadNumbersBehindPopup(screen::CaptureSource& source,
                                                             const PageView& popup,
                                                             const GameLocationState& location) {
    PageView behind;
    behind.window = location.LastGameWindow;
    if (behind.window == platform::kNoWindow || popup.window == behind.window ||
        popup.window == platform::kNoWindow) {
        return std::nullopt;
    }
    // The page as the pass located it, read in its own picture through a view of its own: the
    // pass's view of the popup stays as it is, and the popup's picture comes back at the end.
    bool endScreen = screen::SnapshotWindow(source, behind.window);
    behind.origin = location.AnchorPoint;
    if (endScreen && !location.AreaFound) {
        // The end screen moved the anchor in this very pass (the popup comes with it): its
        // mark is looked for over the whole page at once.
        const std::optional<platform::WindowRect> rect = platform::Os().WindowRectOf(behind.window);
        std::optional<EdgeMark> edge;
        if (rect) edge = FindEdgeMark(source, behind.window, {0, 0, rect->Width(), rect->Height()});
        if (edge) behind.origin = edge->centre;
        endScreen = edge && AcceptEdgeMark(source, behind.window, edge->centre, kEdgeMarkTolerance);
    }
    behind.PlaceElements();
    std::optional<EndNumbers> numbers;
    if (endScreen && CheckPlayAgainButton(source, behind))
        numbers = ReadGameNumbers(source, behind);
    screen::SnapshotWindow(source, popup.window);
    return numbers;
}

}  // namespace game
