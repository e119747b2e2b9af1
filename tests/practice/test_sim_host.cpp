#include <gtest/gtest.h>

#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "practice/sim_host.h"
#include "resources/embedded_resources.h"
#include "tests/practice/practice_fixture.h"

namespace practice {
namespace {

using platform::Point;

class SimHost : public ::testing::Test {
protected:
    SimHost() { desktop_.SetResourceLoader(resources::LoadEmbeddedBitmap); }

    SimPracticeTable& Open(GameConfig config, int zoom = 100) {
        options_.game = config;
        options_.zoomPercent = zoom;
        table_ = std::make_unique<SimPracticeTable>(desktop_, options_);
        return *table_;
    }
    // A user click at a point of a window (window coordinates).
    void ClickAt(platform::WindowHandle window, Point at) {
        const auto rect = *desktop_.WindowRectOf(window);
        desktop_.UserMovePointer({rect.left + at.x, rect.top + at.y});
        desktop_.UserPressButton(platform::sim::MouseButton::kLeft);
        desktop_.UserReleaseButton(platform::sim::MouseButton::kLeft);
    }
    Point ContentPoint(PixelPoint p) const {
        return {p.x + options_.frame.left, p.y + options_.frame.top};
    }

    platform::sim::SimDesktop desktop_;
    SimTableOptions options_;
    std::unique_ptr<SimPracticeTable> table_;
};

TEST_F(SimHost, BrowserAndContentWindowsLookLikeABrowser) {
    SimPracticeTable& table = Open(testing::QuietConfig());
    EXPECT_EQ(desktop_.ClassName(table.BrowserWindow(), 100), "Chrome_WidgetWin_1");
    EXPECT_EQ(desktop_.ClassName(table.ContentWindow(), 100), "Chrome_RenderWidgetHostHWND");
    const auto content = *desktop_.WindowRectOf(table.ContentWindow());
    EXPECT_EQ(content.Width(), kContentWidth);
    EXPECT_EQ(content.Height(), kContentHeight);
    EXPECT_EQ(desktop_.Parent(table.ContentWindow()), table.BrowserWindow());

    // Resizing the browser resizes the content child with it, as a browser does.
    auto outer = *desktop_.WindowRectOf(table.BrowserWindow());
    outer.right += 40;
    outer.bottom -= 30;
    desktop_.MoveWindow(table.BrowserWindow(), outer);
    desktop_.AdvanceClock(options_.tickMs);
    const auto resized = *desktop_.WindowRectOf(table.ContentWindow());
    EXPECT_EQ(resized.Width(), kContentWidth + 40);
    EXPECT_EQ(resized.Height(), kContentHeight - 30);
}

TEST_F(SimHost, ClicksLandOnTheCellUnderThePointer) {
    SimPracticeTable& table = Open(testing::QuietConfig());
    const int cell = testing::OpenWater(table.Game());
    const PixelPoint p = CellClickPoint(cell % 10, cell / 10);
    ClickAt(table.BrowserWindow(), ContentPoint(p));
    const auto clicks = table.Game().Log().OfKind(LogKind::kClick);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].cell, cell);
    EXPECT_EQ(clicks[0].x, p.x);
    EXPECT_EQ(clicks[0].y, p.y);
}

// Another tab of the browser: its title and a plain page, and the page's clicks and keys go to
// that tab, never the game (the program's counted); the game's tab comes back as it was.
TEST_F(SimHost, AnotherTabHidesTheGameAndTakesItsInput) {
    SimPracticeTable& table = Open(testing::QuietConfig());
    const std::string gameTitle = desktop_.WindowTitle(table.BrowserWindow(), 100);
    const platform::RgbImage gamePage = desktop_.WindowPixels(table.ContentWindow());
    const int cell = testing::OpenWater(table.Game());
    const auto browser = *desktop_.WindowRectOf(table.BrowserWindow());
    const Point p = ContentPoint(CellClickPoint(cell % 10, cell / 10));

    table.ShowOtherTab("Inbox - Mail");
    EXPECT_EQ(desktop_.WindowTitle(table.BrowserWindow(), 100), "Inbox - Mail");
    const platform::RgbImage otherPage = desktop_.WindowPixels(table.ContentWindow());
    EXPECT_FALSE(otherPage == gamePage);
    // The user's click and the program's click and key reach the other tab alone.
    ClickAt(table.BrowserWindow(), p);
    desktop_.SetCursorPos({browser.left + p.x, browser.top + p.y});
    platform::System& os = desktop_;
    os.SendMouseInput(0, 0, platform::mouse::kLeftDown | platform::mouse::kLeftUp);
    const platform::KeyStroke zero[] = {
        {platform::vk::kControl, true}, {'0', true}, {'0', false}, {platform::vk::kControl, false}};
    os.SendKeyInputs(zero);
    EXPECT_TRUE(table.Game().Log().OfKind(LogKind::kClick).empty());
    EXPECT_EQ(table.ProgramInputToOtherTab(), 3);  // a press and two keys going down

    table.ShowGameTab();
    EXPECT_EQ(desktop_.WindowTitle(table.BrowserWindow(), 100), gameTitle);
    EXPECT_TRUE(desktop_.WindowPixels(table.ContentWindow()) == gamePage);
    ClickAt(table.BrowserWindow(), p);
    EXPECT_EQ(table.Game().Log().OfKind(LogKind::kClick).size(), 1u);
    EXPECT_EQ(table.ProgramInputToOtherTab(), 3);
}

TEST_F(SimHost, ControlZeroResetsTheZoomAndClicksFollowTheZoom) {
    SimPracticeTable& table = Open(testing::QuietConfig(), 120);
    const int cell = testing::OpenWater(table.Game());
    const PixelPoint p = CellClickPoint(cell % 10, cell / 10);
    // At 120 % the cell shows 1.2 times as far from the content's corner.
    ClickAt(table.BrowserWindow(), ContentPoint({p.x * 120 / 100, p.y * 120 / 100}));
    EXPECT_EQ(table.Game().Log().OfKind(LogKind::kClick).back().cell, cell);
    desktop_.SetForegroundWindow(table.BrowserWindow());
    desktop_.UserKey(platform::vk::kControl, true);
    desktop_.UserKey(platform::vk::kZero, true);
    desktop_.UserKey(platform::vk::kZero, false);
    desktop_.UserKey(platform::vk::kControl, false);
    EXPECT_EQ(table.ZoomPercent(), 100);
}

TEST_F(SimHost, PopupsAreTopLevelWindowsWithTheirTitlesAndButtons) {
    GameConfig config = testing::QuietConfig();
    config.popups = Frequency::kAlways;
    SimPracticeTable& table = Open(config);
    const platform::WindowHandle popup = table.PopupWindow(PopupKind::kWaitingForPlayer);
    ASSERT_NE(popup, platform::kNoWindow);
    EXPECT_EQ(desktop_.WindowTitle(popup, 100), "Waiting for Player");
    const auto tops = desktop_.TopLevelWindows();
    EXPECT_NE(std::find(tops.begin(), tops.end(), popup), tops.end());
    const auto start = PopupButtons(PopupKind::kWaitingForPlayer)[0];
    ClickAt(popup, {start->clickBox.left + 2, start->clickBox.top + 2});
    desktop_.AdvanceClock(1);
    EXPECT_EQ(table.PopupWindow(PopupKind::kWaitingForPlayer), platform::kNoWindow);
    EXPECT_FALSE(desktop_.IsWindow(popup));
    EXPECT_EQ(table.Game().CurrentPhase(), Phase::kPlayerTurn);
}

TEST_F(SimHost, TheDesktopClockDrivesTheOpponent) {
    GameConfig config = testing::QuietConfig();
    config.opponentDelayMs = 400;
    SimPracticeTable& table = Open(config);
    testing::ClickCell(table.Game(), testing::OpenWater(table.Game()));
    EXPECT_EQ(table.Game().CurrentPhase(), Phase::kOpponentTurn);
    desktop_.AdvanceClock(450);
    EXPECT_EQ(table.Game().CurrentPhase(), Phase::kPlayerTurn);
}

}  // namespace
}  // namespace practice
