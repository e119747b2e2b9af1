#include <gtest/gtest.h>

#include <stdexcept>

#include "board_builder.h"
#include "engine/board.h"
#include "engine/state_string.h"

TEST(Square, StartsWithNoFlagsAndNoPoint) {
    const square s;
    EXPECT_FALSE(s.rowMarker || s.occupied || s.marked || s.miss || s.supply || s.sunk || s.hit);
    EXPECT_EQ(s.x, -1);
    EXPECT_EQ(s.y, -1);
}

TEST(BoardsDiffer, ComparesOnlyWhatTheEngineSees) {
    struct Case {
        const char* name;
        void (*change)(square&);
        bool differs;
    };
    const Case cases[] = {
        {"hit", [](square& s) { s.hit = true; }, true},
        {"sunk", [](square& s) { s.sunk = true; }, true},
        {"miss", [](square& s) { s.miss = true; }, true},
        {"marked", [](square& s) { s.marked = true; }, true},
        {"supply", [](square& s) { s.supply = true; }, false},
        {"rowMarker", [](square& s) { s.rowMarker = true; }, false},
        {"occupied", [](square& s) { s.occupied = true; }, false},
        {"point",
         [](square& s) {
             s.x = 5;
             s.y = 7;
         },
         false},
    };
    const Board base = OpenBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board changed = base;
        c.change(changed[42]);
        EXPECT_EQ(BoardsDiffer(base, changed), c.differs);
        EXPECT_EQ(BoardsDiffer(changed, base), c.differs);
    }
}

TEST(BoardsDiffer, ShortBoardDiffersFromFullOne) {
    Board shorter = OpenBoard();
    shorter.pop_back();
    EXPECT_TRUE(BoardsDiffer(shorter, OpenBoard()));
    EXPECT_FALSE(BoardsDiffer(Board{}, Board{}));
}

TEST(BoardCounts, CountHitsSupplyAndMarks) {
    Board board =
        BoardFromRows({"HHS.......", "$$$.......", "m.M.......", "..........", "..........",
                       "..........", "..........", "..........", "..........", ".........."});
    EXPECT_EQ(CountUncoveredHits(board), 2);  // the sunk square is not open
    board[0].occupied = true;
    EXPECT_EQ(CountUncoveredHits(board), 1);
    EXPECT_EQ(CountSupply(board), 4);
    EXPECT_EQ(CountMarked(board), 2);
}

TEST(StateStringAccess, FullStringReadsEveryPosition) {
    StateString s;
    EXPECT_EQ(s.Length(), 130u);
    EXPECT_EQ(s.At(129), '.');
    s.Set(state::kExtend, true);
    EXPECT_TRUE(s.IsSet(state::kExtend));
    EXPECT_EQ(s.Text()[113], 'X');
    s.Set(state::kExtend, false);
    EXPECT_EQ(s, StateString());
}

TEST(StateStringAccess, PositionBeyondTheTextIsAnInvalidArgument) {
    const StateString s;
    EXPECT_THROW(s.At(130), std::invalid_argument);
    EXPECT_THROW(StateString::Empty().IsSet(0), std::invalid_argument);
    StateString shorter(std::string(10, '.'));
    EXPECT_THROW(shorter.Set(10, true), std::invalid_argument);
}
