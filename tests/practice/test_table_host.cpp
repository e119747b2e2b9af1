#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/state_positions.h"
#include "practice/table_host.h"
#include "tests/practice/practice_fixture.h"

namespace practice {
namespace {

using platform::WindowRect;
using testing::ClickCell;
using testing::QuietConfig;
using testing::ShipCells;

// The host's notes about the zoom in the game's log, in order.
std::vector<std::string> ZoomNotes(const PracticeGame& game) {
    std::vector<std::string> notes;
    for (const LogEntry& entry : game.Log().OfKind(LogKind::kEvent)) {
        if (entry.text.rfind("zoom ", 0) == 0) notes.push_back(entry.text);
    }
    return notes;
}

// The latest click the game logged, answered or not (a shot's answer may follow it).
std::optional<LogEntry> LastClick(const PracticeGame& game) {
    const std::vector<LogEntry>& entries = game.Log().Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->kind == LogKind::kClick || it->kind == LogKind::kIgnored) return *it;
    }
    return std::nullopt;
}

TEST(PracticeHostZoom, CommandsStepWithinTheLimitsAndNoteEveryChange) {
    struct Case {
        const char* name;
        int start;
        ZoomCommand command;
        int zoom;
        bool changed;
    };
    const Case cases[] = {
        {"in from normal", 100, ZoomCommand::kZoomIn, 110, true},
        {"out from normal", 100, ZoomCommand::kZoomOut, 90, true},
        {"in past the tens", 110, ZoomCommand::kZoomIn, 125, true},
        {"out to two thirds", 75, ZoomCommand::kZoomOut, 67, true},
        {"out to a third", 50, ZoomCommand::kZoomOut, 33, true},
        {"reset from zoomed in", 150, ZoomCommand::kReset, 100, true},
        {"reset from zoomed out", 50, ZoomCommand::kReset, 100, true},
        {"reset at normal", 100, ZoomCommand::kReset, 100, false},
        {"in to the top", 400, ZoomCommand::kZoomIn, 500, true},
        {"in at the top", 500, ZoomCommand::kZoomIn, 500, false},
        {"in off the levels goes to the next level", 95, ZoomCommand::kZoomIn, 100, true},
        {"out to the bottom", 33, ZoomCommand::kZoomOut, 25, true},
        {"out at the bottom", 25, ZoomCommand::kZoomOut, 25, false},
        {"out off the levels goes to the next level", 55, ZoomCommand::kZoomOut, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PracticeHost host(QuietConfig(), {}, c.start);
        EXPECT_EQ(host.Zoom(c.command), c.changed);
        EXPECT_EQ(host.ZoomPercent(), c.zoom);
        const std::vector<std::string> expected =
            c.changed ? std::vector<std::string>{"zoom " + std::to_string(c.zoom) + "%"}
                      : std::vector<std::string>{};
        EXPECT_EQ(ZoomNotes(host.Game()), expected);
    }
}

TEST(PracticeHostZoom, TheLogSinkSeesTheZoomNote) {
    std::vector<std::string> lines;
    PracticeHost host(
        QuietConfig(), [&lines](const std::string& line) { lines.push_back(line); }, 100);
    ASSERT_TRUE(host.Zoom(ZoomCommand::kZoomOut));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("zoom 90%"), std::string::npos) << lines.back();
}

TEST(PracticeHostPointer, WindowPointsBecomePagePointsAtTheZoom) {
    struct Case {
        int zoom;
        platform::Point window;
        PixelPoint page;
    };
    const Case cases[] = {
        {100, {300, 200}, {300, 200}},
        {200, {300, 200}, {150, 100}},
        {50, {300, 200}, {600, 400}},
        {120, {120, 60}, {100, 50}},
        // Fractions drop towards the content's top-left corner: 90.9 and 199.09.
        {110, {100, 219}, {90, 199}},
        {150, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zoom << "% at " << c.window.x << "," << c.window.y);
        PracticeHost host(QuietConfig(), {}, c.zoom);
        EXPECT_EQ(host.ToPage(c.window), c.page);
        // A click reaches the game at the same page point.
        host.Click(c.window);
        const std::optional<LogEntry> click = LastClick(host.Game());
        ASSERT_TRUE(click.has_value());
        EXPECT_EQ(click->x, c.page.x);
        EXPECT_EQ(click->y, c.page.y);
    }
}

TEST(PracticeHostPointer, ClicksAndPointerFollowTheZoom) {
    PracticeHost host(QuietConfig(), {}, 200);
    const int cell = testing::OpenWater(host.Game());
    const PixelPoint p = CellClickPoint(cell % 10, cell / 10);
    host.Click({p.x * 2, p.y * 2});
    const auto clicks = host.Game().Log().OfKind(LogKind::kClick);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].cell, cell);

    // The pointer-over shade shows where the page point, not the window point, is on the button.
    const int okay = ElementIndex(state::kDialogOkay);
    const ElementPlace& place = *ElementAt(okay);
    const PixelRect area = ElementArea(place);
    const PixelPoint centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    host.MovePointer({centre.x * 2, centre.y * 2});
    EXPECT_EQ(host.Game().PictureOf(okay), place.hoverPictureId);
    host.MovePointer({centre.x, centre.y});
    EXPECT_EQ(host.Game().PictureOf(okay), place.pictureId);
}

TEST(PracticeHostDisplay, PagePointsFollowTheDisplaysScaleTimesTheZoom) {
    struct Case {
        int deviceScale;
        int zoom;
        platform::Point window;
        PixelPoint page;
    };
    const Case cases[] = {
        {150, 100, {300, 200}, {200, 133}},
        {125, 80, {300, 200}, {300, 200}},  // 125 % at 80 %: one page pixel per screen pixel
        {200, 50, {301, 7}, {301, 7}},
        {175, 110, {1000, 500}, {519, 259}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.deviceScale << "% x " << c.zoom << "%");
        PageDisplay display;
        display.zoomPercent = c.zoom;
        display.deviceScalePercent = c.deviceScale;
        PracticeHost host(QuietConfig(), {}, display);
        EXPECT_EQ(host.ToPage(c.window), c.page);
        const platform::RgbImage shown = host.ShownPagePicture();
        const platform::RgbImage page = host.PagePicture();
        EXPECT_EQ(shown.Width(), (page.Width() * c.deviceScale * c.zoom + 9999) / 10000);
    }
}

TEST(PracticeHostDisplay, ResetGoesToTheDefaultZoomAndLeavesTheDisplaysScale) {
    PageDisplay display;
    display.zoomPercent = 130;
    display.defaultZoomPercent = 80;
    display.deviceScalePercent = 125;
    PracticeHost host(QuietConfig(), {}, display);
    EXPECT_TRUE(host.Zoom(ZoomCommand::kReset));
    EXPECT_EQ(host.ZoomPercent(), 80);
    EXPECT_EQ(host.PageScale(), platform::kScaleOne);
    EXPECT_FALSE(host.Zoom(ZoomCommand::kReset));
    // The popups are pages of the same site, at its zoom.
    EXPECT_EQ(host.PopupScale(), platform::kScaleOne);
}

TEST(PracticeHostDisplay, TheZoomLevelsThatUndoADisplayScaleShowThePageOneToOne) {
    struct Case {
        int deviceScale;
        int zoom;
    };
    for (const Case c : {Case{125, 80}, Case{150, 67}, Case{200, 50}, Case{300, 33}}) {
        SCOPED_TRACE(::testing::Message() << c.deviceScale << "% x " << c.zoom << "%");
        PageDisplay display;
        display.zoomPercent = c.zoom;
        display.deviceScalePercent = c.deviceScale;
        PracticeHost host(QuietConfig(), {}, display);
        EXPECT_EQ(host.PageScale(), platform::kScaleOne);
        EXPECT_EQ(host.ShownPagePicture(), host.PagePicture());
    }
}

TEST(PracticeHostDisplay, ThePageIsShownThroughTheChosenFilter) {
    PageDisplay display;
    display.deviceScalePercent = 150;
    display.resample = platform::Resample::kBilinear;
    PracticeHost bilinear(QuietConfig(), {}, display);
    display.resample = platform::Resample::kNearest;
    PracticeHost nearest(QuietConfig(), {}, display);
    const platform::RgbImage a = bilinear.ShownPagePicture();
    const platform::RgbImage b = nearest.ShownPagePicture();
    ASSERT_EQ(a.Width(), b.Width());
    EXPECT_NE(a, b);
    // Shown again unchanged, from the kept resampling.
    EXPECT_EQ(bilinear.ShownPagePicture(), a);
}

TEST(PracticeHostClock, TheGameAdvancesByTheTicksElapsed) {
    struct Case {
        const char* name;
        std::uint32_t start;
        std::vector<std::uint32_t> ticks;
        std::uint64_t gameMs;
    };
    const Case cases[] = {
        {"no tick yet", 1000, {}, 0},
        {"one tick", 1000, {1450}, 450},
        {"ticks add up", 1000, {1450, 1500, 2500}, 1500},
        {"the same tick twice", 1000, {1200, 1200}, 200},
        {"across the tick count's wrap", 0xFFFFFF38u, {0xFFFFFFF0u, 100}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PracticeHost host(QuietConfig(), {}, 100);
        host.StartClock(c.start);
        for (std::uint32_t tick : c.ticks) host.AdvanceClockTo(tick);
        EXPECT_EQ(host.Game().NowMs(), c.gameMs);
    }
}

// A table with popups always on: at start the waiting popup is open; at a game's end the
// play-again and joining popups are.
class PracticeHostPopups : public ::testing::Test {
protected:
    static GameConfig PopupConfig(bool anywhere) {
        GameConfig config = QuietConfig(6);
        config.popups = Frequency::kAlways;
        config.popupsAnywhere = anywhere;
        return config;
    }
    static void FinishGame(PracticeHost& host) {
        PracticeGame& game = host.Game();
        const auto start = PopupButtons(PopupKind::kWaitingForPlayer)[0];
        game.ClickPopup(PopupKind::kWaitingForPlayer,
                        {start->clickBox.left + 2, start->clickBox.top + 2});
        for (int index = 0; index < kShipCount; ++index) {
            for (int cell : ShipCells(game, index)) ClickCell(game, cell);
        }
    }

    static std::vector<PopupKind> KindsOpened(const PopupWindowChanges& changes) {
        std::vector<PopupKind> kinds;
        for (const PopupWindowToOpen& popup : changes.open) kinds.push_back(popup.kind);
        return kinds;
    }

    // An ordinary browser window: outer corner at (40, 30), 864 x 696.
    static constexpr WindowRect kBrowser{40, 30, 904, 726};
};

TEST_F(PracticeHostPopups, WindowsAreOpenedClosedOrKeptToMatchTheGame) {
    using K = PopupKind;
    PracticeHost atStart(PopupConfig(false), {}, 100);
    PracticeHost atEnd(PopupConfig(false), {}, 100);
    FinishGame(atEnd);
    ASSERT_EQ(atStart.Game().OpenPopups(), std::vector<K>{K::kWaitingForPlayer});
    ASSERT_EQ(atEnd.Game().OpenPopups(), (std::vector<K>{K::kPlayAgain, K::kJoiningPlayer}));

    struct Case {
        const char* name;
        PracticeHost* host;
        std::vector<K> shown;
        std::vector<K> close;
        std::vector<K> open;
    };
    const Case cases[] = {
        {"start, no windows", &atStart, {}, {}, {K::kWaitingForPlayer}},
        {"start, window kept", &atStart, {K::kWaitingForPlayer}, {}, {}},
        {"start, stale windows closed in the host's order",
         &atStart,
         {K::kJoiningPlayer, K::kWaitingForPlayer, K::kPlayAgain},
         {K::kJoiningPlayer, K::kPlayAgain},
         {}},
        {"end, no windows: opened in the game's order",
         &atEnd,
         {},
         {},
         {K::kPlayAgain, K::kJoiningPlayer}},
        {"end, one kept and one opened", &atEnd, {K::kJoiningPlayer}, {}, {K::kPlayAgain}},
        {"end, waiting closed and the others opened",
         &atEnd,
         {K::kWaitingForPlayer},
         {K::kWaitingForPlayer},
         {K::kPlayAgain, K::kJoiningPlayer}},
        {"end, all kept", &atEnd, {K::kPlayAgain, K::kJoiningPlayer}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PopupWindowChanges changes = c.host->PopupChanges(c.shown, kBrowser);
        EXPECT_EQ(changes.close, c.close);
        EXPECT_EQ(KindsOpened(changes), c.open);
    }
}

TEST_F(PracticeHostPopups, TheHostsWindowMapGivesTheShownKinds) {
    PracticeHost host(PopupConfig(false), {}, 100);
    const std::map<PopupKind, int> windows{{PopupKind::kPlayAgain, 7}};
    const PopupWindowChanges changes = host.PopupChanges(windows, kBrowser);
    EXPECT_EQ(changes.close, std::vector<PopupKind>{PopupKind::kPlayAgain});
    EXPECT_EQ(KindsOpened(changes), std::vector<PopupKind>{PopupKind::kWaitingForPlayer});
}

TEST_F(PracticeHostPopups, ANewWindowHasItsTitleAndOpensAtItsPlaceFromTheBrowsersCorner) {
    PracticeHost host(PopupConfig(false), {}, 100);
    FinishGame(host);
    const PopupWindowChanges changes = host.PopupChanges({}, kBrowser);
    ASSERT_EQ(changes.open.size(), 2u);
    // Right of the page's marks, clear of the home strip: 864 - 55 - 10 - 260 = 539 from the
    // browser's left edge; play-again lowest, joining one popup (less the overlap) higher.
    EXPECT_STREQ(changes.open[0].title, "Play Again?");
    EXPECT_EQ(changes.open[0].rect, (WindowRect{579, 450, 839, 640}));
    EXPECT_STREQ(changes.open[1].title, "Joining Player");
    EXPECT_EQ(changes.open[1].rect, (WindowRect{579, 274, 839, 464}));
}

TEST_F(PracticeHostPopups, AtADisplayScaleTheWindowsAndTheirPlacesGrow) {
    PageDisplay display;
    display.deviceScalePercent = 150;
    PracticeHost host(PopupConfig(false), {}, display);
    FinishGame(host);
    // The browser of 864 x 696 at 100 %, 1296 x 1044 at 150 %: the place of 539, 420 from its
    // corner at 100 % (see above) becomes 808.5 (rounded up), 630.
    const WindowRect browser{40, 30, 40 + 1296, 30 + 1044};
    const PopupWindowChanges changes = host.PopupChanges({}, browser);
    ASSERT_EQ(changes.open.size(), 2u);
    EXPECT_EQ(changes.open[0].rect,
              (WindowRect{40 + 809, 30 + 630, 40 + 809 + 390, 30 + 630 + 285}));
    EXPECT_EQ(host.ShownPopupPicture(changes.open[0].kind).Width(), 390);
    // A click on the window reaches the popup at its own point.
    EXPECT_EQ(host.ToPopup({300, 150}), (PixelPoint{200, 100}));
}

TEST_F(PracticeHostPopups, TheBrowsersSizeAndCornerDecideThePlace) {
    struct Case {
        const char* name;
        bool anywhere;
        WindowRect browser;
    };
    const Case cases[] = {
        {"fixed places, ordinary browser", false, kBrowser},
        {"fixed places, wide browser off the origin", false, {-20, 500, 1500, 1400}},
        {"anywhere, ordinary browser", true, kBrowser},
        {"anywhere, small browser", true, {300, 200, 700, 500}},
        {"anywhere, large browser", true, {0, 0, 1280, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PracticeHost host(PopupConfig(c.anywhere), {}, 100);
        FinishGame(host);
        const PopupWindowChanges changes = host.PopupChanges({}, c.browser);
        ASSERT_EQ(changes.open.size(), 2u);
        for (const PopupWindowToOpen& popup : changes.open) {
            const PixelPoint place =
                host.Game().PopupPlace(popup.kind, c.browser.Width(), c.browser.Height());
            EXPECT_EQ(popup.rect.left, c.browser.left + place.x);
            EXPECT_EQ(popup.rect.top, c.browser.top + place.y);
            EXPECT_EQ(popup.rect.Width(), kPopupWidth);
            EXPECT_EQ(popup.rect.Height(), kPopupHeight);
            EXPECT_STREQ(popup.title, PopupTitle(popup.kind));
        }
    }
}

}  // namespace
}  // namespace practice
