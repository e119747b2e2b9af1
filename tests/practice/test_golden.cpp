// Golden pictures of fixed seeded positions of the practice page and its popups. The test
// compares the rendering with the stored BMP files; with ZENTREL_UPDATE_GOLDEN=1 in the
// environment it rewrites them instead (and still passes), for a change made on purpose.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/bmp_file.h"
#include "practice/game.h"
#include "practice/picture_book.h"
#include "practice/renderer.h"
#include "tests/practice/practice_fixture.h"
#include "tests/source_tree.h"

namespace practice {
namespace {

bool Updating() {
    const char* value = std::getenv("ZENTREL_UPDATE_GOLDEN");
    return value != nullptr && std::string(value) == "1";
}

void CompareWithGolden(const platform::RgbImage& picture, const std::string& name) {
    const std::string path =
        zentrel_test::SourceTreePath("tests/practice/golden/" + name + ".bmp").string();
    if (Updating()) {
        ASSERT_TRUE(platform::WriteBmpFile(path, picture)) << path;
        return;
    }
    const std::optional<platform::RgbImage> golden = platform::ReadBmpFile(path);
    ASSERT_TRUE(golden.has_value()) << "missing " << path << " (ZENTREL_UPDATE_GOLDEN=1 makes it)";
    ASSERT_EQ(golden->Width(), picture.Width());
    ASSERT_EQ(golden->Height(), picture.Height());
    int differing = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (golden->At(x, y) != picture.At(x, y)) {
                if (differing++ == 0) firstX = x, firstY = y;
            }
        }
    }
    EXPECT_EQ(differing, 0) << name << ": first difference at " << firstX << "," << firstY;
}

// A mid-game position: misses, hits, a sunk ship, pods, a held weapon with its preview.
PracticeGame MidGame() {
    GameConfig config = testing::QuietConfig(42);
    config.supplyPodChance = 1.0;
    PracticeGame game(config);
    for (int cell : testing::ShipCells(game, 5)) testing::ClickCell(game, cell);  // sinks the 2
    testing::ClickCell(game, testing::ShipCells(game, 0)[1]);                     // hits the 5
    for (int i = 0; i < 3; ++i) testing::ClickCell(game, testing::OpenWater(game));
    for (int cell = 0; cell < 100; ++cell) {
        if (game.TargetCell(cell).pod) {
            testing::ClickCell(game, cell);
            break;
        }
    }
    game.SetPointer(CellClickPoint(6, 6));
    return game;
}

TEST(PracticeGolden, PlayingScreen) {
    PictureBook pictures(ResourcePictureSource());
    const PracticeGame game = MidGame();
    ASSERT_NE(game.HeldWeapon(), Weapon::kNone);
    CompareWithGolden(RenderPage(game, pictures), "playing");
}

TEST(PracticeGolden, OutOfTimeQuestionAndDialog) {
    PictureBook pictures(ResourcePictureSource());
    GameConfig config = testing::QuietConfig(43);
    config.outOfTimeChance = 1.0;
    config.dialogs = Frequency::kAlways;
    PracticeGame game(config);
    testing::ClickElement(game, 105);
    ASSERT_EQ(game.OpenDialog(), 106);
    testing::ClickElement(game, 106);
    testing::ClickElement(game, 104);
    ASSERT_TRUE(game.OutOfTimeAsked());
    CompareWithGolden(RenderPage(game, pictures), "out_of_time");
}

TEST(PracticeGolden, EndScreen) {
    PictureBook pictures(ResourcePictureSource());
    GameConfig config = testing::QuietConfig(44);
    config.popups = Frequency::kAlways;
    PracticeGame game(config);
    const auto start = PopupButtons(PopupKind::kWaitingForPlayer)[0];
    CompareWithGolden(RenderPopup(PopupKind::kWaitingForPlayer, game, pictures),
                      "popup_waiting_for_player");
    game.ClickPopup(PopupKind::kWaitingForPlayer, {start->clickBox.left, start->clickBox.top});
    testing::ClickCell(game, testing::OpenWater(game));
    for (int index = 0; index < kShipCount; ++index) {
        for (int cell : testing::ShipCells(game, index)) testing::ClickCell(game, cell);
    }
    ASSERT_EQ(game.CurrentScreen(), Screen::kEnd);
    CompareWithGolden(RenderPage(game, pictures), "end");
    CompareWithGolden(RenderPopup(PopupKind::kPlayAgain, game, pictures), "popup_play_again");
    CompareWithGolden(RenderPopup(PopupKind::kJoiningPlayer, game, pictures),
                      "popup_joining_player");
}

}  // namespace
}  // namespace practice
