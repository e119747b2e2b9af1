#include "game/page_view.h"

#include "game/element_table.h"
#include "game/game_page.h"
#include "page/cell_grid.h"
#include "platform/system.h"

namespace game {

void PageView::PlaceElements() {
    // Positions that belong to no check get a harmless box; PlayMoves never clicks them.
    elements.fill(screen::Rect{0, 10, 0, 10});
    for (const ElementCheck& check : ElementChecks()) {
        elements[check.index] =
            FromAnchor(check.area.left, check.area.top, check.area.right, check.area.bottom);
    }
    // Popup buttons are placed as if the popup's corner (1, 1) were the anchor, so that a
    // popup check, which takes (1, 1) as its anchor, searches the popup's own rectangle.
    for (const PopupCheck& popup : PopupChecks()) {
        elements[popup.index] = FromAnchor(popup.area.left - 1, popup.area.top - 1,
                                           popup.area.right - 1, popup.area.bottom - 1);
    }
}

bool PageView::IsInFront() const {
    return IsLocated() && platform::Os().ForegroundWindow() == window;
}

platform::Point PageView::CellClickPoint(int cell) const {
    const std::int32_t column = cell % kGridColumns;
    const std::int32_t row = cell / kGridColumns;
    return {origin.x + page::kFirstCellClick.x + page::kCellPitch * column,
            origin.y + page::kFirstCellClick.y + page::kCellPitch * row};
}

screen::Rect PageView::GridPicture() const {
    return FromAnchor(kBoardPicture.left, kBoardPicture.top, kBoardPicture.right,
                      kBoardPicture.bottom);
}

}  // namespace game
