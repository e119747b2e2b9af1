#include "tools/zentrel_read/read_report.h"

#include <algorithm>
#include <optional>

#include "engine/state_positions.h"
#include "game/anchor_marks.h"
#include "game/element_table.h"
#include "game/game_page.h"
#include "game/location_state.h"
#include "platform/system.h"
#include "screen/capture.h"
#include "screen/colour.h"
#include "screen/template_search.h"

namespace zentrel_read {
namespace {

// Window title and class buffers, as the reader's own window tests use them.
constexpr std::size_t kTitleBuffer = 250;
constexpr std::size_t kClassBuffer = 100;

screen::Rect FromAnchor(platform::Point anchor, const game::Offsets& offsets) {
    return {anchor.x + offsets.left, anchor.y + offsets.top, anchor.x + offsets.right,
            anchor.y + offsets.bottom};
}

// Whether resource `mark` matches within `tolerance` with its centre exactly at `centre` (the
// one position whose centre that is).
bool MatchesAt(screen::CaptureSource& source, platform::WindowHandle window, int mark,
               platform::Point centre, int tolerance) {
    const screen::BitmapSize size = screen::GetBitmapSize(screen::LoadBitmapResource(mark));
    if (size.width <= 0 || size.height <= 0) return false;
    const std::int32_t left = centre.x - size.width / 2;
    const std::int32_t top = centre.y - size.height / 2;
    platform::Point found;
    return screen::FindBitmap(source, window, mark, found, left, top, left + size.width - 1,
                              top + size.height - 1, tolerance);
}

// Which mark the location pass accepted at the anchor, tested as it tests them: the edge marks
// with their tolerance and their surroundings, then the alternative marks within the colour
// allowance the pass measured (exactly on an exact page).
int IdentifyMark(screen::CaptureSource& source, platform::WindowHandle window,
                 platform::Point anchor, int colourAllowance) {
    for (const int edge : game::kEdgeMarks) {
        if (MatchesAt(source, window, edge, anchor, game::kEdgeMarkTolerance) &&
            game::AcceptEdgeMark(source, window, anchor, game::kEdgeMarkTolerance)) {
            return edge;
        }
    }
    for (const int alternative : game::kAlternativeMarks) {
        if (MatchesAt(source, window, alternative, anchor, colourAllowance)) {
            return alternative;
        }
    }
    return 0;
}

ElementReport Element(std::size_t index, std::string_view name, const std::string& state,
                      const screen::Rect& area) {
    ElementReport report;
    report.index = index;
    report.name = std::string(name);
    report.seen = index < state.size() && state[index] == 'X';
    report.area = area;
    return report;
}

void AddDistances(screen::CaptureSource& source, platform::WindowHandle window,
                  const std::vector<int>& pictures, ElementReport& element) {
    if (element.seen) return;
    for (const int picture : pictures) {
        element.distances.push_back(BestMatchDistance(source, window, element.area, picture));
    }
}

}  // namespace

const char* MarkKind(int mark) {
    if (std::find(game::kEdgeMarks.begin(), game::kEdgeMarks.end(), mark) !=
        game::kEdgeMarks.end()) {
        return "edge mark";
    }
    if (std::find(game::kAlternativeMarks.begin(), game::kAlternativeMarks.end(), mark) !=
        game::kAlternativeMarks.end()) {
        return "alternative mark";
    }
    return "";
}

ReadReport ReadWhatZentrelSees(game::GameScreen& reader) {
    ReadReport report;
    const game::GameLocationState& location = reader.Location();
    // The game's reading (the tool's own Reading is all a run found out).
    ::Reading reading{game::GameScreen::BlankState(), {}};
    while (report.passes < kSearchPasses) {
        reading = reader.Read();
        ++report.passes;
        report.searchSteps.push_back(location.SearchStep);
        if (location.SeenScale != 0) report.pageScale = location.SeenScale;
        if (location.AreaFound) break;
    }
    const StateString& state = reading.flags;
    report.state = state.Text();
    report.anchorFound = location.AreaFound;
    report.homeIconFound = location.HomeIconFound;
    report.homeIcon = location.HomeIconPoint;

    platform::System& os = platform::Os();
    const platform::WindowHandle page = location.LastGameWindow;
    if (page != platform::kNoWindow) {
        report.windowTitle = os.WindowTitle(page, kTitleBuffer);
        report.windowClass = os.ClassName(page, kClassBuffer);
        if (const std::optional<platform::WindowRect> rect = os.WindowRectOf(page)) {
            report.windowWidth = rect->Width();
            report.windowHeight = rect->Height();
        }
    }
    if (!report.anchorFound) return report;

    report.anchor = location.AnchorPoint;
    report.colourAllowance = reader.ColourAllowance();
    // A popup read in the last pass leaves the reader on the popup, with its corner as the
    // anchor: the elements were searched there.
    const platform::WindowHandle window = reader.GameWindow();
    const platform::Point origin{reader.OriginX(), reader.OriginY()};
    // The tool's own picture of the window the last pass read, taken at once: what the pass
    // searched is measured on the same pixels.
    screen::CaptureSource captures;
    screen::SnapshotWindow(captures, window);
    if (window != page) {
        report.popupTitle = os.WindowTitle(window, kTitleBuffer);
    } else {
        report.anchorMark = IdentifyMark(captures, window, report.anchor, reader.ColourAllowance());
    }

    for (const game::ElementCheck& check : game::ElementChecks()) {
        ElementReport element = Element(check.index, game::ElementName(check.index), report.state,
                                        FromAnchor(origin, check.area));
        // The fallback leaves the box right of the edge mark as the element's rectangle.
        element.throughEdgeMark = element.seen && check.index == state::kPlayAgainLarge &&
                                  !(reader.Element(check.index) == element.area);
        std::vector<int> pictures;
        for (const int picture : check.pictures) {
            if (picture != 0) pictures.push_back(picture);
        }
        AddDistances(captures, window, pictures, element);
        report.elements.push_back(std::move(element));
    }
    for (const game::PopupCheck& check : game::PopupChecks()) {
        // Popup buttons are searched in the popup's own coordinates; a button that was seen
        // reports the rectangle the pass searched, not the click box it left behind.
        ElementReport element =
            Element(check.index, game::ElementName(check.index), report.state,
                    {check.area.left, check.area.top, check.area.right, check.area.bottom});
        if (window != page && os.WindowTitle(window, kTitleBuffer) == check.title) {
            AddDistances(captures, window, {check.picture}, element);
        }
        report.popups.push_back(std::move(element));
    }

    report.board = reading.board;
    report.endScreen = state.IsSet(state::kPlayAgainLarge);
    // Both numbers are read from the last pass's snapshot, whatever screen it shows.
    report.tokens = reader.ReadGameTokens();
    report.score = reader.ReadGameScore();
    return report;
}

}  // namespace zentrel_read
