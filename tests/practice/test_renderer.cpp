// The rendered page read back through the screen functions on the simulated desktop: every
// cell's colour counts give the flags the game's truth says, every element picture is found in
// its rectangle exactly when the game shows it, the anchors and the home icon are where a reader
// looks for them. Golden pictures pin fixed positions (ZENTREL_UPDATE_GOLDEN=1 rewrites them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/bmp_file.h"
#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "practice/renderer.h"
#include "practice/sim_host.h"
#include "resources/embedded_resources.h"
#include "screen/capture.h"
#include "screen/colour.h"
#include "screen/template_search.h"
#include "tests/practice/practice_fixture.h"

namespace practice {
namespace {

using platform::Point;
using platform::Rgb;

// Element flag index and the pictures a reader tries for it, in its order.
struct ElementCheck {
    int index;
    std::vector<int> pictures;
};
const std::vector<ElementCheck> kChecks = {
    {112, {261, 262}},      {113, {259, 260}}, {128, {258}},      {127, {255}},
    {126, {254, 256, 257}}, {125, {253}},      {124, {252}},      {101, {250, 251}},
    {121, {249}},           {120, {248}},      {117, {247}},      {118, {246}},
    {119, {245}},           {122, {244}},      {123, {243}},      {116, {242}},
    {102, {240, 241}},      {103, {238, 239}}, {104, {230, 231}}, {115, {228, 229}},
    {105, {226, 227}},      {106, {224, 225}}, {111, {233, 234}},
};

class PageReading : public ::testing::Test {
protected:
    PageReading() : system_(desktop_) { desktop_.SetResourceLoader(resources::LoadEmbeddedBitmap); }
    ~PageReading() override { table_.reset(); }

    SimPracticeTable& Open(const GameConfig& config) {
        SimTableOptions options;
        options.game = config;
        table_ = std::make_unique<SimPracticeTable>(desktop_, options);
        return *table_;
    }

    // Content coordinates to the browser window's coordinates.
    Point InWindow(PixelPoint p) const {
        const SimTableOptions options;
        return {p.x + options.frame.left, p.y + options.frame.top};
    }
    screen::Rect InWindow(const PixelRect& r) const {
        const Point tl = InWindow(PixelPoint{r.left, r.top});
        return {tl.x, tl.y, tl.x + r.Width() - 1, tl.y + r.Height() - 1};
    }

    // The flags a reader takes from the cell's colours.
    CellFlags ReadCell(int cell) {
        const screen::Rect r = InWindow(CellSample(cell % 10, cell / 10));
        const auto window = table_->BrowserWindow();
        const int red = screen::CountColour(captures_, window, Rgb(156, 24, 21), r, 100);
        const int green = screen::CountColour(captures_, window, Rgb(33, 182, 113), r, 10);
        const int pale = screen::CountColour(captures_, window, Rgb(147, 191, 211), r, 0);
        CellFlags flags;
        flags.hit = (red >= 219 && red <= 222) || red > 230;
        flags.sunk = red > 230;
        if (red >= 10)
            flags.marked = screen::CountColour(captures_, window, Rgb(255, 221, 119), r, 10) >= 10;
        if (flags.marked && cell % 10 == 0) {
            const int orange = screen::CountColour(captures_, window, Rgb(208, 74, 11), r, 0);
            flags.rowMarker = orange >= 19 && orange <= 21;
        }
        flags.supply = green >= 2 && !flags.marked;
        flags.miss = pale >= 52 && pale <= 54;
        return flags;
    }

    bool Found(int element) {
        const ElementCheck* check = nullptr;
        for (const ElementCheck& c : kChecks) check = c.index == element ? &c : check;
        const screen::Rect r = InWindow(ElementArea(*ElementAt(element)));
        for (int picture : check->pictures) {
            Point at;
            if (screen::FindBitmap(captures_, table_->BrowserWindow(), picture, at, r,
                                   screen::kExactColour))
                return true;
        }
        return false;
    }

    void ExpectPageAgreesWithGame(const std::string& where) {
        SCOPED_TRACE(where);
        PracticeGame& game = table_->Game();
        ASSERT_TRUE(screen::SnapshotWindow(captures_, table_->BrowserWindow()));
        if (game.CurrentScreen() == Screen::kPlaying) {
            const std::vector<int> covered = CoveredCells(game);
            for (int cell = 0; cell < 100; ++cell) {
                if (std::find(covered.begin(), covered.end(), cell) != covered.end()) continue;
                const CellFlags read = ReadCell(cell);
                const CellFlags truth = ExpectedFlags(game.TargetCell(cell), cell % 10);
                EXPECT_EQ(read, truth) << "cell " << cell;
                seen_.hit |= truth.hit && !truth.sunk;
                seen_.sunk |= truth.sunk;
                seen_.miss |= truth.miss;
                seen_.marked |= truth.marked;
                seen_.rowMarker |= truth.rowMarker;
                seen_.supply |= truth.supply;
            }
        }
        for (const ElementCheck& check : kChecks) {
            EXPECT_EQ(Found(check.index), game.Shows(check.index)) << "element " << check.index;
            if (game.Shows(check.index)) shown_.insert(check.index);
        }
    }

    platform::sim::SimDesktop desktop_;
    platform::ScopedSystem system_;
    // What the test's captures are cut from.
    screen::CaptureSource captures_;
    std::unique_ptr<SimPracticeTable> table_;
    CellFlags seen_;       // every flag some checked cell carried
    std::set<int> shown_;  // every element some check saw shown
    int positions_ = 0;    // positions compared
};

TEST_F(PageReading, ManySeededPositionsReadAsTheGameSays) {
    // 24 seeds x 80 checked steps, and every dialog besides: a little over 2000 positions.
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        GameConfig config = testing::QuietConfig(seed);
        config.supplyPodChance = 0.6;
        config.jamChance = 0.3;
        config.outOfTimeChance = 0.15;
        config.dialogs = seed % 2 ? Frequency::kAlways : Frequency::kSometimes;
        config.sometimesChance = 0.3;
        config.turnSettleMs = 100;
        config.opponentDelayMs = seed % 2 ? 100 : 0;
        SimPracticeTable& table = Open(config);
        PracticeGame& game = table.Game();
        PracticeRandom random(seed * 31);
        for (int step = 0; step < 160; ++step) {
            if (step % 2 == 0 || game.OpenDialog() != 0) {
                ++positions_;
                ExpectPageAgreesWithGame("seed " + std::to_string(seed) + " step " +
                                         std::to_string(step));
            }
            if (game.OpenDialog() != 0) {
                testing::ClickElement(game, game.OpenDialog());
            } else if (game.OutOfTimeAsked()) {
                testing::ClickElement(game, random.Below(2) ? 113 : 112);
            } else if (game.CurrentScreen() == Screen::kEnd) {
                testing::ClickElement(game, 111);
            } else {
                // Half the shots go where a ship is, so games come to their end.
                int cell = static_cast<int>(random.Below(100));
                if (random.Below(2) == 0) {
                    for (int c = 0; c < 100; ++c) {
                        if (game.TargetFleet().ShipAt(c / 10, c % 10) >= 0 &&
                            game.TargetCell(c).base == CellBase::kWater) {
                            cell = c;
                            break;
                        }
                    }
                }
                // Hover somewhere so that weapon previews show up too.
                game.SetPointer(CellClickPoint(static_cast<int>(random.Below(10)),
                                               static_cast<int>(random.Below(10))));
                if (random.Below(4) != 0) testing::ClickCell(game, cell);
            }
            desktop_.AdvanceClock(60);
        }
        table_.reset();
    }
    // The positions covered every cell state and nearly every element.
    EXPECT_GE(positions_, 2000);
    EXPECT_EQ(seen_, (CellFlags{true, true, true, true, true, true}));
    for (int element : {101, 103, 104, 105, 106, 111, 112, 113, 115, 116, 121, 124, 126}) {
        EXPECT_TRUE(shown_.count(element)) << "never saw element " << element;
    }
}

TEST_F(PageReading, AnchorsAndHomeIconAreWhereAReaderLooks) {
    SimPracticeTable& table = Open(testing::QuietConfig(3));
    const auto window = table.BrowserWindow();
    const auto rect = *desktop_.WindowRectOf(window);
    const int w = rect.Width();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(screen::SnapshotWindow(captures_, window));
        Point home;
        EXPECT_TRUE(
            screen::FindBitmapApprox(captures_, window, 988, home, w - 55, 70, w, 375, 15, 25));
        Point edge;
        bool edgeFound = false;
        for (int id : {998, 997, 996}) {
            edgeFound = edgeFound ||
                        screen::FindBitmap(captures_, window, id, edge, 0, 0, w, rect.Height(), 35);
            if (edgeFound) break;
        }
        if (round == 0) {
            EXPECT_FALSE(edgeFound) << "no edge mark while playing";
            Point mark;
            ASSERT_TRUE(screen::FindBitmap(captures_, window, 157, mark, 0, 0, w, rect.Height(),
                                           screen::kExactColour));
            EXPECT_EQ(mark, InWindow(kPlayingAnchor));
            // Finish the game to get the end screen.
            for (int index = 0; index < kShipCount; ++index) {
                for (int cell : testing::ShipCells(table.Game(), index)) {
                    testing::ClickCell(table.Game(), cell);
                }
            }
            ASSERT_EQ(table.Game().CurrentScreen(), Screen::kEnd);
            desktop_.AdvanceClock(60);
        } else {
            ASSERT_TRUE(edgeFound);
            EXPECT_EQ(edge, InWindow(kEndAnchor));
            // The edge mark's surroundings: a dark band to its right, orange above or below.
            const int dark = screen::CountColour(captures_, window, Rgb(33, 33, 33), edge.x + 35,
                                                 edge.y - 8, edge.x + 140, edge.y + 10, 5);
            const int orangeBelow =
                screen::CountColour(captures_, window, Rgb(255, 150, 0), edge.x + 20, edge.y + 12,
                                    edge.x + 30, edge.y + 28, 35);
            const int orangeAbove =
                screen::CountColour(captures_, window, Rgb(255, 150, 0), edge.x + 20, edge.y - 23,
                                    edge.x + 30, edge.y - 7, 35);
            EXPECT_GE(dark, 50);
            EXPECT_TRUE(orangeBelow >= 10 || orangeAbove >= 10);
            Point none;
            EXPECT_FALSE(screen::FindBitmap(captures_, window, 157, none, 0, 0, w, rect.Height(),
                                            screen::kExactColour));
        }
    }
}

}  // namespace
}  // namespace practice
