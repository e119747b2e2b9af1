// Reading the opponent's 10 x 10 target grid from colour counts of each cell, and where a shot
// at a cell is clicked.

#include "engine/board.h"
#include "game/game_page.h"
#include "game/game_screen.h"
#include "platform/bitmap.h"
#include "screen/capture.h"
#include "screen/colour.h"

namespace game {
namespace {

// Colours counted in a cell's sampling square, with their tolerances.
constexpr platform::Colour kRed = platform::Rgb(156, 24, 21);
constexpr int kRedTolerance = 100;
constexpr platform::Colour kGreen = platform::Rgb(33, 182, 113);
constexpr int kGreenTolerance = 10;
constexpr platform::Colour kPale = platform::Rgb(147, 191, 211);
constexpr int kPaleTolerance = 0;
constexpr platform::Colour kYellow = platform::Rgb(255, 221, 119);
constexpr int kYellowTolerance = 10;
constexpr platform::Colour kOrange = platform::Rgb(208, 74, 11);
constexpr int kOrangeTolerance = 0;

}  // namespace

platform::Point GameScreen::CellClickPoint(int cell) const {
    const std::int32_t column = cell % kGridColumns;
    const std::int32_t row = cell / kGridColumns;
    return {page_.origin.x + kGridLeft + kGridPitchX * column - 7,
            page_.origin.y + kGridTop + kGridPitchY * row + 5};
}

const Board& GameScreen::ReadBoard() {
    board_.clear();
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const std::int32_t cx = page_.origin.x + kGridLeft + kGridPitchX * column;
            const std::int32_t cy = page_.origin.y + kGridTop + kGridPitchY * row;
            // A cell that cannot be captured is left out: the board then holds fewer cells.
            if (!screen::CanCaptureRect(page_.window, {cx - 2, cy - 4, cx + 2, cy})) continue;

            Cell cell;
            // The 21 x 21 sampling square, centred on the cell's click point.
            const screen::Rect sample{cx - 17, cy - 5, cx + 3, cy + 15};
            const int red = screen::CountColour(page_.window, kRed, sample, kRedTolerance);
            const int green = screen::CountColour(page_.window, kGreen, sample, kGreenTolerance);
            const int pale = screen::CountColour(page_.window, kPale, sample, kPaleTolerance);
            cell.hit = (red >= 219 && red <= 222) || red > 230;
            cell.sunk = red > 230;
            if (red >= 10) {
                cell.marked =
                    screen::CountColour(page_.window, kYellow, sample, kYellowTolerance) >= 10;
                if (cell.marked && column == 0) {
                    const int orange =
                        screen::CountColour(page_.window, kOrange, sample, kOrangeTolerance);
                    cell.rowMarker = orange >= 19 && orange <= 21;
                }
            }
            cell.supply = green >= 2 && !cell.marked;
            cell.miss = pale >= 52 && pale <= 54;
            board_.push_back(cell);
        }
    }
    return board_;
}

// A row marker in column 0 marks every following square of its row. Supply was decided before,
// so a square marked only this way may still carry it.
void GameScreen::SpreadRowMarkers() {
    for (std::size_t i = 0; i < board_.size(); ++i) {
        if (!board_[i].rowMarker) continue;
        for (std::size_t j = i + 1; j < board_.size() && j / 10 == i / 10; ++j) {
            board_[j].marked = true;
        }
    }
}

}  // namespace game
