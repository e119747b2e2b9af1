// PageReader on its own, through views the test places on the practice table as the locator
// would: a view with its anchor reads what the table shows; a view without one reads nothing
// and leaves what the reader answered last as it was.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/page_reader.h"
#include "game/page_view.h"
#include "screen/capture.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

using practice::testing::QuietConfig;

class PageReaderTest : public GameFixture {
protected:
    // The table's page as the locator answers it once it has found the anchor.
    PageView PlacedView() const {
        PageView view;
        view.window = Browser();
        view.origin = PlayingAnchor();
        view.PlaceElements();
        return view;
    }
};

TEST_F(PageReaderTest, AViewWithoutAnAnchorAnswersTheBlankStateAndTheLastGrid) {
    OpenTable(QuietConfig());
    Table().Sync();
    PageReader reader(settings_);
    ASSERT_TRUE(screen::SnapshotWindow(captures_, Browser()));
    const PageReading placed = reader.Read(captures_, PlacedView(), {});
    ASSERT_EQ(placed.reading.flags, ExpectedState())
        << StateDifferences(placed.reading.flags, ExpectedState());
    ASSERT_EQ(placed.reading.board.size(), 100u);
    ASSERT_TRUE(placed.view.windowRect.has_value());

    struct Case {
        const char* name;
        WindowHandle window;
        Point origin;
    };
    const Case cases[] = {
        {"no window", platform::kNoWindow, PlayingAnchor()},
        {"no anchor", Browser(), {0, 0}},
        {"an anchor at the window's top edge", Browser(), {PlayingAnchor().x, 0}},
        {"an anchor at the window's left edge", Browser(), {0, PlayingAnchor().y}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageView view = PlacedView();
        view.window = c.window;
        view.origin = c.origin;
        const PageReading read = reader.Read(captures_, view, {});
        EXPECT_EQ(read.reading.flags, PageReader::BlankState());
        EXPECT_EQ(read.reading.board, placed.reading.board);
        // Nothing was read through it: no window rectangle is vouched for.
        EXPECT_FALSE(read.view.windowRect.has_value());
        EXPECT_EQ(reader.LastState(), placed.reading.flags);
    }
}

}  // namespace
}  // namespace game::testing
