#pragma once
// Renderer: draws the practice page (the 848 x 600 content area) and the popup windows from the
// game's state. The page honours what a reader of the game expects: the anchor mark of each
// screen with its surroundings, the home icon in the right-hand strip, every element's picture
// at its offset, cells whose colour counts give their flags, and nothing else that could pass
// for any of them. Free functions; the pictures come from the caller's book.

#include <vector>

#include "platform/rgb_image.h"
#include "practice/game.h"
#include "practice/picture_book.h"

namespace practice {

platform::RgbImage RenderPage(const PracticeGame& game, PictureBook& pictures);

// The popup window's whole outer area (260 x 190, window coordinates, caption included).
platform::RgbImage RenderPopup(PopupKind kind, const PracticeGame& game, PictureBook& pictures);

// Cells of the target grid that something on the page covers at the moment (a dialog's button
// drawn over the grid); their colours say nothing about the cell.
std::vector<int> CoveredCells(const PracticeGame& game);

}  // namespace practice
