// The board as zentrel-read prints it: one token per cell whose letters follow the legend, ten
// rows of ten, nothing for a partial read.

#include <gtest/gtest.h>

#include <string>

#include "tools/zentrel_read/board_text.h"

namespace zentrel_read {
namespace {

Cell MakeCell(bool hit, bool sunk, bool miss, bool supply, bool marked, bool rowMarker) {
    Cell cell;
    cell.hit = hit;
    cell.sunk = sunk;
    cell.miss = miss;
    cell.supply = supply;
    cell.marked = marked;
    cell.rowMarker = rowMarker;
    return cell;
}

TEST(BoardText, EachFlagHasItsLetterAndCombinationsReadInLegendOrder) {
    struct Case {
        const char* what;
        Cell cell;
        const char* token;
    };
    // hit, sunk, miss, supply, marked, rowMarker
    const Case cases[] = {
        {"open water", MakeCell(false, false, false, false, false, false), "."},
        {"miss", MakeCell(false, false, true, false, false, false), "o"},
        {"hit", MakeCell(true, false, false, false, false, false), "x"},
        {"sunk (a hit)", MakeCell(true, true, false, false, false, false), "#"},
        {"supply", MakeCell(false, false, false, true, false, false), "+"},
        {"marked", MakeCell(false, false, false, false, true, false), "m"},
        {"row marker (marked)", MakeCell(false, false, false, false, true, true), "r"},
        {"hit and marked", MakeCell(true, false, false, false, true, false), "xm"},
        {"miss and supply", MakeCell(false, false, true, true, false, false), "o+"},
        {"sunk, miss and row marker", MakeCell(true, true, true, false, true, true), "#or"},
        {"everything", MakeCell(true, true, true, true, true, true), "#o+r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CellToken(c.cell), c.token);
    }
}

TEST(BoardText, TenRowsOfTenInRowMajorOrder) {
    Board board(kBoardSquares);
    board[0].miss = true;     // row 0, column 0
    board[9].hit = true;      // row 0, column 9
    board[10].supply = true;  // row 1, column 0
    board[99].marked = true;  // row 9, column 9
    const auto rows = BoardTokens(board);
    ASSERT_EQ(rows.size(), 10u);
    for (const auto& row : rows) ASSERT_EQ(row.size(), 10u);
    EXPECT_EQ(BoardRowText(rows[0], 0), "o . . . . . . . . x");
    EXPECT_EQ(BoardRowText(rows[1], 0), "+ . . . . . . . . .");
    EXPECT_EQ(BoardRowText(rows[9], 0), ". . . . . . . . . m");
    EXPECT_EQ(WidestToken(rows), 1u);
}

TEST(BoardText, RowsArePaddedToTheWidestToken) {
    Board board(kBoardSquares);
    board[0].hit = true;
    board[0].marked = true;
    const auto rows = BoardTokens(board);
    EXPECT_EQ(WidestToken(rows), 2u);
    EXPECT_EQ(BoardRowText(rows[0], 2), "xm .  .  .  .  .  .  .  .  .");
}

TEST(BoardText, APartialReadGivesNoRows) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{99}, std::size_t{101}}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(BoardTokens(Board(size)).empty());
    }
}

}  // namespace
}  // namespace zentrel_read
