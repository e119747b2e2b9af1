// zentrel-read --window over a desktop: the reader finds the browser among the desktop's windows
// itself, the report agrees with what the practice table's game shows, and timed passes follow
// once the area is located. Run on the simulated desktop with the practice table; the program
// runs the same code over the real Win32 backend.

#include <gtest/gtest.h>

#include "engine/board.h"
#include "game/element_table.h"
#include "platform/sim/sim_desktop.h"
#include "practice/sim_host.h"
#include "resources/embedded_resources.h"
#include "tools/zentrel_read/live_window.h"

namespace zentrel_read {
namespace {

practice::GameConfig QuietConfig(std::uint64_t seed) {
    practice::GameConfig config = practice::QuietGameConfig(seed);
    config.supplyPodChance = 1.0;
    return config;
}

class LiveWindowReading : public ::testing::Test {
protected:
    LiveWindowReading() { desktop_.SetResourceLoader(resources::LoadEmbeddedBitmap); }

    platform::sim::SimDesktop desktop_;
};

TEST_F(LiveWindowReading, FindsTheBrowserAndReadsWhatTheGameShows) {
    practice::SimTableOptions options;
    options.game = QuietConfig(4);
    options.topLeft = {70, 45};
    practice::SimPracticeTable table(desktop_, options);
    practice::PracticeGame& game = table.Game();
    // A sunk ship, a hit and a few misses (pods come after every turn).
    for (const int cell : game.TargetFleet().ShipNumber(5).Cells()) {
        game.ClickContent(practice::CellClickPoint(cell % 10, cell / 10));
    }
    for (const int cell : {0, 11, 22, game.TargetFleet().ShipNumber(0).Cells()[0]}) {
        game.ClickContent(practice::CellClickPoint(cell % 10, cell / 10));
    }
    desktop_.AdvanceClock(60);

    const Findings reading = ReadLiveWindow(desktop_, "", 3);
    ASSERT_EQ(reading.status, kStatusAnchorFound);
    EXPECT_FALSE(reading.screenshot.has_value());
    const ReadReport& report = reading.report;
    EXPECT_EQ(report.windowClass, "Chrome_WidgetWin_1");
    EXPECT_EQ(report.windowTitle, desktop_.WindowTitle(table.BrowserWindow(), 250));
    // Window coordinates: the anchor's place in the page plus the browser's frame.
    EXPECT_EQ(report.anchor, (platform::Point{practice::kPlayingAnchor.x + options.frame.left,
                                              practice::kPlayingAnchor.y + options.frame.top}));
    EXPECT_EQ(report.anchorMark, options.game.playingMark);
    EXPECT_TRUE(report.homeIconFound);
    for (const game::ElementCheck& check : game::ElementChecks()) {
        EXPECT_EQ(report.state[check.index] == 'X', game.Shows(static_cast<int>(check.index)))
            << check.name;
    }
    ASSERT_EQ(report.board.size(), kBoardSquares);
    for (int cell = 0; cell < 100; ++cell) {
        const practice::CellFlags truth = practice::ExpectedFlags(game.TargetCell(cell), cell % 10);
        const Cell& read = report.board[static_cast<std::size_t>(cell)];
        EXPECT_EQ(read.hit, truth.hit) << cell;
        EXPECT_EQ(read.sunk, truth.sunk) << cell;
        EXPECT_EQ(read.miss, truth.miss) << cell;
        EXPECT_EQ(read.supply, truth.supply) << cell;
    }

    ASSERT_TRUE(reading.timing.has_value());
    EXPECT_EQ(reading.timing->passes, 3);
    EXPECT_EQ(reading.timing->passesWithAnchor, 3);
    // The reading leaves nothing of the desktop behind.
    EXPECT_EQ(desktop_.LiveBitmapCount(), 0u);
}

TEST_F(LiveWindowReading, WithoutABrowserNothingIsFoundAndNothingTimed) {
    platform::sim::WindowSpec small;
    small.title = "Notes";
    small.className = "Notepad";
    small.rect = {0, 0, 300, 200};
    desktop_.CreateTopLevelWindow(small);
    const Findings reading = ReadLiveWindow(desktop_, "", 5);
    EXPECT_EQ(reading.status, kStatusAnchorNotFound);
    EXPECT_EQ(reading.report.passes, kSearchPasses);
    EXPECT_TRUE(reading.report.windowClass.empty());
    EXPECT_FALSE(reading.report.anchorFound);
    EXPECT_FALSE(reading.timing.has_value());
}

}  // namespace
}  // namespace zentrel_read
