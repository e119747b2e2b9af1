#include <gtest/gtest.h>

#include <stdexcept>

#include "board_builder.h"
#include "engine/board.h"
#include "engine/state_string.h"

TEST(BoardsDiffer, ComparesOnlyWhatTheEngineSees) {
    struct Case {
        const char* name;
        void (*change)(Cell&);
        bool differs;
    };
    const Case cases[] = {
        {"hit", [](Cell& s) { s.hit = true; }, true},
        {"sunk", [](Cell& s) { s.sunk = true; }, true},
        {"miss", [](Cell& s) { s.miss = true; }, true},
        {"marked", [](Cell& s) { s.marked = true; }, true},
        {"supply", [](Cell& s) { s.supply = true; }, false},
        {"rowMarker", [](Cell& s) { s.rowMarker = true; }, false},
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

TEST(BoardCounts, CountSupplyAndMarks) {
    const Board board =
        BoardFromRows({"HHS.......", "$$$.......", "m.M.......", "..........", "..........",
                       "..........", "..........", "..........", "..........", ".........."});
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
