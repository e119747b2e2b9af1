// GameClicker on its own, through views the test places on the practice table as the reader
// answers them: a shot and a button placed inside the window are clicked; the same actions
// through a view without an anchor, a rectangle off the window, a page element through a
// popup's view, or with auto-play off, are not.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/action.h"
#include "engine/state_positions.h"
#include "game/game_clicker.h"
#include "game/page_view.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

using practice::testing::QuietConfig;

using GameClickerTest = GameFixture;

TEST_F(GameClickerTest, ClicksOnlyWhatItsViewPlacesInsideTheWindow) {
    OpenTable(QuietConfig());
    Table().Sync();
    desktop_.SetForegroundWindow(Browser());
    const std::optional<platform::WindowRect> outer = desktop_.WindowRectOf(Browser());
    ASSERT_TRUE(outer.has_value());
    PageView placed;
    placed.window = Browser();
    placed.origin = PlayingAnchor();
    placed.PlaceElements();
    placed.windowRect = outer;

    const Action shot = Action::Fire(practice::testing::OpenWater(Game()));
    const Action fireButton = Action::Click(state::kDialogFire);
    ControllerFlags playing;
    playing.autoPlay = true;
    struct Case {
        const char* name;
        std::function<void(PageView&, ControllerFlags&)> change;
        Action action;
        bool viewIsPopup;
        bool clicked;
    };
    const auto same = [](PageView&, ControllerFlags&) {};
    const Case cases[] = {
        {"a shot on the page", same, shot, false, true},
        {"a button of the page", same, fireButton, false, true},
        {"a shot through a view without an anchor",
         [](PageView& view, ControllerFlags&) {
             view.origin = {0, 0};
         },
         shot, false, false},
        // A point on the window's right edge still counts as inside it: one past it does not.
        {"a button whose rectangle reaches past the window's right edge",
         [&](PageView& view, ControllerFlags&) {
             view.elements[state::kDialogFire].right = outer->Width() + 1;
         },
         fireButton, false, false},
        {"a page button through a popup's view", same, fireButton, true, false},
        {"a shot with auto-play off",
         [](PageView&, ControllerFlags& flags) { flags.autoPlay = false; }, shot, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageView view = placed;
        ControllerFlags flags = playing;
        c.change(view, flags);
        GameClicker clicker;
        desktop_.ClearInputLog();
        EXPECT_EQ(clicker.PlayMoves(captures_, view, c.viewIsPopup, c.action, flags),
                  ClickRefusal::kNone);
        EXPECT_EQ(ProgramButtonDowns().size(), c.clicked ? 1u : 0u);
        EXPECT_EQ(static_cast<bool>(clicker.LastClick()), c.clicked);
    }
}

}  // namespace
}  // namespace game::testing
