// Reading the opponent's 10 x 10 target grid from colour counts of each cell.

#include "engine/board.h"
#include "game/game_page.h"
#include "game/page_reader.h"
#include "page/cell_colours.h"
#include "page/cell_grid.h"
#include "platform/bitmap.h"
#include "screen/capture.h"
#include "screen/colour.h"

namespace game {
namespace {

// The colours counted in a cell's sampling square and the bands of their counts: the page's
// (page/cell_colours.h).
using page::kHitRedBand;
using page::kMarkedRedBand;
using page::kMarkedYellowBand;
using page::kMissPaleBand;
using page::kRowMarkerOrangeBand;
using page::kSunkRedBand;
using page::kSupplyGreenBand;

}  // namespace

const Board& PageReader::ReadBoard(screen::CaptureSource& source, const PageView& view) {
    board_.clear();
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const std::int32_t cx = view.origin.x + kGridLeft + kGridPitchX * column;
            const std::int32_t cy = view.origin.y + kGridTop + kGridPitchY * row;
            // A cell that cannot be captured is left out: the board then holds fewer cells.
            if (!screen::CanCaptureRect(source, view.window, {cx - 2, cy - 4, cx + 2, cy}))
                continue;

            Cell cell;
            // The 21 x 21 sampling square, centred on the cell's click point.
            const screen::Rect sample{cx - 17, cy - 5, cx + 3, cy + 15};
            const auto count = [&](const page::CountedColour& counted) {
                return screen::CountColour(source, view.window, counted.colour, sample,
                                           counted.ToleranceWith(view.colourAllowance));
            };
            const int red = count(page::kCellRed);
            const int green = count(page::kCellGreen);
            const int pale = count(page::kCellPale);
            cell.hit = kHitRedBand.Holds(red) || kSunkRedBand.Holds(red);
            cell.sunk = kSunkRedBand.Holds(red);
            if (kMarkedRedBand.Holds(red)) {
                cell.marked = kMarkedYellowBand.Holds(count(page::kCellYellow));
                if (cell.marked && column == 0) {
                    cell.rowMarker = kRowMarkerOrangeBand.Holds(count(page::kCellOrange));
                }
            }
            cell.supply = kSupplyGreenBand.Holds(green) && !cell.marked;
            cell.miss = kMissPaleBand.Holds(pale);
            board_.push_back(cell);
        }
    }
    return board_;
}

// A row marker in column 0 marks every following square of its row. Supply was decided before,
// so a square marked only this way may still carry it.
void PageReader::SpreadRowMarkers() {
    for (std::size_t i = 0; i < board_.size(); ++i) {
        if (!board_[i].rowMarker) continue;
        for (std::size_t j = i + 1; j < board_.size() && j / 10 == i / 10; ++j) {
            board_[j].marked = true;
        }
    }
}

}  // namespace game
