// Board reading on the simulated desktop: the board read against the practice table's truth cell
// by cell and flag by flag (with the row marker spread along its row) and click point by click
// point, on the live table and on many random boards drawn with the table's cell pictures; and
// the colour bands of the flags at their very edges, on a plain window painted pixel by pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/board.h"
#include "practice/cell_art.h"
#include "practice/random.h"
#include "screen/capture.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

using platform::Rgb;
using platform::RgbImage;
using practice::CellBase;
using practice::CellFlags;
using practice::CellLook;
using practice::Frequency;
using practice::GameConfig;

CellFlags FlagsOf(const Cell& cell) {
    CellFlags flags;
    flags.hit = cell.hit;
    flags.sunk = cell.sunk;
    flags.miss = cell.miss;
    flags.marked = cell.marked;
    flags.rowMarker = cell.rowMarker;
    flags.supply = cell.supply;
    return flags;
}

std::string Describe(const CellFlags& f) {
    std::string text;
    if (f.hit) text += " hit";
    if (f.sunk) text += " sunk";
    if (f.miss) text += " miss";
    if (f.marked) text += " marked";
    if (f.rowMarker) text += " rowMarker";
    if (f.supply) text += " supply";
    return text.empty() ? " none" : text;
}

// The flags of each cell, then a row marker marks the whole of its row.
std::vector<CellFlags> WithMarkersSpread(std::vector<CellFlags> flags) {
    for (int row = 0; row < 10; ++row) {
        if (!flags[static_cast<std::size_t>(row * 10)].rowMarker) continue;
        for (int column = 0; column < 10; ++column) {
            flags[static_cast<std::size_t>(row * 10 + column)].marked = true;
        }
    }
    return flags;
}

class BoardReading : public GameFixture {
protected:
    // The board read against the expected flags, cell by cell, and every cell's click point
    // against the table's click point of its cell (`toWindow` maps content to window).
    template <typename ToWindow>
    void ExpectBoard(const std::vector<CellFlags>& expected, const std::vector<int>& skipped,
                     ToWindow toWindow) {
        ASSERT_EQ(Reader().LastBoard().size(), 100u);
        for (int cell = 0; cell < 100; ++cell) {
            const Cell& read = Reader().LastBoard()[static_cast<std::size_t>(cell)];
            const Point click = toWindow(practice::CellClickPoint(cell % 10, cell / 10));
            EXPECT_EQ(Reader().CellClickPoint(cell), click) << "cell " << cell;
            if (std::find(skipped.begin(), skipped.end(), cell) != skipped.end()) continue;
            const CellFlags flags = FlagsOf(read);
            const CellFlags& truth = expected[static_cast<std::size_t>(cell)];
            EXPECT_EQ(flags, truth)
                << "cell " << cell << ": read" << Describe(flags) << ", shown" << Describe(truth);
            seen_.hit |= truth.hit && !truth.sunk;
            seen_.sunk |= truth.sunk;
            seen_.miss |= truth.miss;
            seen_.marked |= truth.marked && !truth.rowMarker;
            seen_.rowMarker |= truth.rowMarker;
            seen_.supply |= truth.supply;
        }
    }

    CellFlags seen_;  // every flag some compared cell carried
};

// ---------------------------------------------------------------- the live table

TEST_F(BoardReading, LiveBoardFollowsTheTableCellByCell) {
    int boards = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        GameConfig config = practice::testing::QuietConfig(seed);
        config.dialogs = Frequency::kSometimes;
        config.sometimesChance = 0.4;
        config.supplyPodChance = 0.7;
        config.jamChance = 0.4;
        OpenTable(config);
        NewReader();
        practice::PracticeGame& game = Game();
        practice::PracticeRandom random(seed * 13);
        for (int step = 0; step < 60; ++step) {
            if (step % 2 == 0 && game.CurrentScreen() == practice::Screen::kPlaying) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
                Table().Sync();
                ReadLocated();
                ASSERT_TRUE(Reader().IsGameAreaLocated());
                std::vector<CellFlags> truth;
                for (int cell = 0; cell < 100; ++cell) {
                    truth.push_back(practice::ExpectedFlags(game.TargetCell(cell), cell % 10));
                }
                ExpectBoard(WithMarkersSpread(truth), practice::CoveredCells(game),
                            [this](PixelPoint p) { return InWindow(p); });
                ++boards;
                if (HasFailure()) return;
            }
            if (game.OpenDialog() != 0) {
                practice::testing::ClickElement(game, game.OpenDialog());
            } else if (game.OutOfTimeAsked()) {
                practice::testing::ClickElement(game, 113);
            } else if (game.CurrentScreen() == practice::Screen::kEnd) {
                practice::testing::ClickElement(game, 111);
            } else {
                // Hover for weapon previews (the row weapon's marker among them). Pods are
                // taken for their weapons, a held weapon is often kept a while so that its
                // preview shows; other shots go mostly where a ship is, so that hits and sunk
                // ships pile up.
                game.SetPointer(practice::CellClickPoint(static_cast<int>(random.Below(10)),
                                                         static_cast<int>(random.Below(10))));
                int cell = static_cast<int>(random.Below(100));
                int pod = -1;
                for (int c = 0; c < 100; ++c) pod = game.TargetCell(c).pod ? c : pod;
                const bool armed = game.HeldWeapon() != practice::Weapon::kNone;
                if (!armed && pod >= 0) {
                    cell = pod;
                } else if (random.Below(3) != 0) {
                    for (int c = 0; c < 100; ++c) {
                        if (game.TargetFleet().ShipAt(c / 10, c % 10) >= 0 &&
                            game.TargetCell(c).base == CellBase::kWater) {
                            cell = c;
                            break;
                        }
                    }
                }
                if (!armed || random.Below(3) == 0) practice::testing::ClickCell(game, cell);
            }
            desktop_.AdvanceClock(60);
        }
    }
    EXPECT_GE(boards, 100);
    EXPECT_EQ(seen_, (CellFlags{true, true, true, true, true, true}));
}

// The first square is the top-left cell, the last the bottom-right one, wherever the anchor is.
TEST_F(BoardReading, FirstAndLastSquaresAreTheGridsCorners) {
    const FrameInset frames[] = {{8, 88, 8, 8}, {0, 30, 0, 0}, {140, 120, 8, 8}};
    for (const FrameInset& frame : frames) {
        SCOPED_TRACE(std::to_string(frame.left) + "," + std::to_string(frame.top));
        TableLayout layout;
        layout.frame = frame;
        OpenTable(practice::testing::QuietConfig(), layout);
        NewReader();
        ReadLocated();
        ASSERT_TRUE(Reader().IsGameAreaLocated());
        const Point o{Reader().OriginX(), Reader().OriginY()};
        ASSERT_EQ(o, PlayingAnchor());
        ASSERT_EQ(Reader().LastBoard().size(), 100u);
        EXPECT_EQ(Reader().CellClickPoint(0), (Point{o.x + 220, o.y + 148}));
        EXPECT_EQ(Reader().CellClickPoint(99), (Point{o.x + 454, o.y + 382}));
        EXPECT_EQ(Reader().CellClickPoint(1), (Point{o.x + 246, o.y + 148}));
        EXPECT_EQ(Reader().CellClickPoint(10), (Point{o.x + 220, o.y + 174}));
    }
}

// ---------------------------------------------------------------- random boards

// Boards of random cells, drawn with the table's own cell pictures (any look the game can
// show: water, a miss, a hit or a sunk cell; a pod on water; a highlight on anything, with or
// without the row marker's orange, in any column) around a corner mark in a compact window.
// Each board is read by ReadBoard alone from the whole-window snapshot of a location pass, so
// row markers are not spread (the reading pass does that; the other tests check it).
TEST_F(BoardReading, HundredsOfRandomBoardsReadAsDrawn) {
    constexpr Point kAnchor{8, 8};
    const PixelPoint shift{kAnchor.x - practice::kPlayingAnchor.x,
                           kAnchor.y - practice::kPlayingAnchor.y};
    const RgbImage mark = ResourcePicture(157);
    ASSERT_FALSE(mark.Empty());
    // Shared with the window's painter, which draws whatever board it holds.
    const auto picture = std::make_shared<RgbImage>(480, 410, Rgb(18, 30, 56));
    Paste(*picture, mark, kAnchor.x - mark.Width() / 2, kAnchor.y - mark.Height() / 2);
    const WindowHandle window = PictureWindow(*picture, {40, 40});
    desktop_.SetPainter(
        window, [picture](platform::sim::Canvas& canvas) { canvas.DrawImage(0, 0, *picture); });
    Reader().UseWholeWindowSnapshots(true);
    ReadLocated();
    ASSERT_TRUE(Reader().IsGameAreaLocated());
    ASSERT_EQ((Point{Reader().OriginX(), Reader().OriginY()}), kAnchor);

    practice::PracticeRandom random(2024);
    constexpr int kBoards = 600;
    for (int board = 0; board < kBoards; ++board) {
        SCOPED_TRACE("board " + std::to_string(board));
        std::vector<CellFlags> truth;
        for (int cell = 0; cell < 100; ++cell) {
            CellLook look;
            look.base = static_cast<CellBase>(random.Below(4));
            look.pod = look.base == CellBase::kWater && random.Below(4) == 0;
            look.marked = random.Below(4) == 0;
            look.rowMarker = look.marked && random.Below(2) == 0;
            practice::DrawCell(*picture, practice::CellTile(cell % 10, cell / 10).Shifted(shift),
                               look);
            truth.push_back(practice::ExpectedFlags(look, cell % 10));
        }
        desktop_.Invalidate(window);
        ASSERT_TRUE(Reader().LocateGameArea());
        ASSERT_EQ((Point{Reader().OriginX(), Reader().OriginY()}), kAnchor);
        Reader().ReadBoard();
        ExpectBoard(truth, {}, [shift](PixelPoint p) {
            return Point{p.x + shift.x, p.y + shift.y};
        });
        if (HasFailure()) return;
    }
    EXPECT_EQ(seen_, (CellFlags{true, true, true, true, true, true}));
}

// ---------------------------------------------------------------- the bands' edges

// One cell per case, in a plain window with a corner mark: exactly N pixels of a colour in
// the cell's 21 x 21 sampling square, the rest a blue no count takes.
TEST_F(BoardReading, ColourBandsAtTheirEdges) {
    constexpr Point kAnchor{10, 10};
    const platform::Colour red = Rgb(156, 24, 21);
    const platform::Colour green = Rgb(33, 182, 113);
    const platform::Colour pale = Rgb(147, 191, 211);
    const platform::Colour yellow = Rgb(255, 221, 119);
    const platform::Colour orange = Rgb(208, 74, 11);  // inside the red band as well
    struct Paint {
        platform::Colour colour;
        int count;
    };
    struct Case {
        const char* what;
        int cell;
        std::vector<Paint> paints;
        CellFlags flags;  // hit, sunk, miss, marked, rowMarker, supply (after the spread)
    };
    // Red is counted with a tolerance of 100: a red 100 off on every channel still counts.
    const platform::Colour farRed = Rgb(255, 124, 121);
    // clang-format off
    const std::vector<Case> cases = {
        {"red 218",                  0, {{red, 218}},                       {}},
        {"red 219",                  1, {{red, 219}},                       {true, false}},
        {"red 222",                  2, {{red, 222}},                       {true, false}},
        {"red 223",                  3, {{red, 223}},                       {}},
        {"red 230",                  4, {{red, 230}},                       {}},
        {"red 231",                  5, {{red, 231}},                       {true, true}},
        {"red 441",                  6, {{red, 441}},                       {true, true}},
        {"red 100 off, 231",         7, {{farRed, 231}},                    {true, true}},
        {"red 101 off",              8, {{Rgb(255, 125, 21), 231}},         {}},
        {"red 9, yellow 100",       10, {{red, 9}, {yellow, 100}},          {}},
        {"red 10, yellow 10",       11, {{red, 10}, {yellow, 10}},          {false, false, false, true}},
        {"red 10, yellow 9",        12, {{red, 10}, {yellow, 9}},           {}},
        {"yellow 10 off",           13, {{red, 10}, {Rgb(245, 211, 109), 10}}, {false, false, false, true}},
        {"yellow 11 off",           14, {{red, 10}, {Rgb(244, 221, 119), 10}}, {}},
        {"green 1",                 20, {{green, 1}},                       {}},
        {"green 2",                 21, {{green, 2}},                       {false, false, false, false, false, true}},
        {"green 2, marked",         22, {{green, 2}, {red, 10}, {yellow, 10}}, {false, false, false, true}},
        {"green 10 off",            23, {{Rgb(43, 172, 123), 2}},           {false, false, false, false, false, true}},
        {"green 11 off",            24, {{Rgb(44, 182, 113), 2}},           {}},
        {"pale 51",                 30, {{pale, 51}},                       {}},
        {"pale 52",                 31, {{pale, 52}},                       {false, false, true}},
        {"pale 53",                 32, {{pale, 53}},                       {false, false, true}},
        {"pale 54",                 33, {{pale, 54}},                       {false, false, true}},
        {"pale 55",                 34, {{pale, 55}},                       {}},
        {"pale 1 off",              35, {{Rgb(147, 191, 212), 53}},         {}},
        {"hit and miss",            42, {{red, 220}, {pale, 53}},           {true, false, true}},
        {"sunk and marked",         43, {{red, 300}, {yellow, 40}},         {true, true, false, true}},
        // Column 0 with 19..21 orange: a row marker, which marks the whole row.
        {"orange 19, column 0",     50, {{red, 10}, {yellow, 10}, {orange, 19}}, {false, false, false, true, true}},
        {"row 5 spread",            53, {},                                  {false, false, false, true}},
        {"row 5 spread, green",     55, {{green, 3}},                        {false, false, false, true, false, true}},
        {"orange 20, column 0",     60, {{red, 10}, {yellow, 10}, {orange, 20}}, {false, false, false, true, true}},
        {"orange 21, column 0",     70, {{red, 10}, {yellow, 10}, {orange, 21}}, {false, false, false, true, true}},
        {"orange 18, column 0",     80, {{red, 10}, {yellow, 10}, {orange, 18}}, {false, false, false, true}},
        {"row 8 not spread",        81, {},                                  {}},
        {"orange 22, column 0",     90, {{red, 10}, {yellow, 10}, {orange, 22}}, {false, false, false, true}},
        {"orange 20, unmarked",     40, {{orange, 20}},                      {}},
        // The same orange away from column 0 is not even counted.
        {"orange 20, column 3",     93, {{red, 10}, {yellow, 10}, {orange, 20}}, {false, false, false, true}},
        {"row 9 not spread",        95, {},                                  {}},
    };
    // clang-format on
    RgbImage picture(500, 420, Rgb(0, 0, 255));
    const RgbImage mark = ResourcePicture(157);
    ASSERT_FALSE(mark.Empty());
    Paste(picture, mark, kAnchor.x - mark.Width() / 2, kAnchor.y - mark.Height() / 2);
    for (const Case& c : cases) {
        // The sampling square of column k, row r: 21 x 21 from (227 + 26 k - 17,
        // 143 + 26 r - 5) from the anchor.
        const int left = kAnchor.x + 227 + 26 * (c.cell % 10) - 17;
        const int top = kAnchor.y + 143 + 26 * (c.cell / 10) - 5;
        int n = 0;
        for (const Paint& paint : c.paints) {
            for (int i = 0; i < paint.count; ++i, ++n) {
                picture.Set(left + n % 21, top + n / 21, paint.colour);
            }
        }
    }
    PictureWindow(picture, {40, 40});
    ReadLocated();
    ASSERT_TRUE(Reader().IsGameAreaLocated());
    ASSERT_EQ(Reader().LastBoard().size(), 100u);
    for (const Case& c : cases) {
        const CellFlags read = FlagsOf(Reader().LastBoard()[static_cast<std::size_t>(c.cell)]);
        EXPECT_EQ(read, c.flags) << c.what << ": read" << Describe(read) << ", expected"
                                 << Describe(c.flags);
    }
    // Every other cell is plain blue and carries nothing but the spread of its row's marker.
    for (int cell = 0; cell < 100; ++cell) {
        bool listed = false;
        for (const Case& c : cases) listed = listed || c.cell == cell;
        if (listed) continue;
        const bool spread = cell / 10 == 5 || cell / 10 == 6 || cell / 10 == 7;
        EXPECT_EQ(FlagsOf(Reader().LastBoard()[static_cast<std::size_t>(cell)]),
                  (CellFlags{false, false, false, spread}))
            << "cell " << cell;
    }
    EXPECT_EQ(Reader().CellClickPoint(0), (Point{kAnchor.x + 220, kAnchor.y + 148}));
    EXPECT_EQ(Reader().CellClickPoint(99), (Point{kAnchor.x + 454, kAnchor.y + 382}));
}

}  // namespace
}  // namespace game::testing
