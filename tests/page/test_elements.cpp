// The page's elements as the practice table draws them and the reader looks for them: every
// picture the table may show at an element is one the reader searches for there, and it lies
// wholly inside the element's rectangle, placed from the anchor of the screen the contract
// names for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/element_table.h"
#include "page/elements.h"
#include "practice/page_layout.h"
#include "practice/picture_book.h"

namespace page {
namespace {

using practice::PixelPoint;
using practice::PixelRect;

// Every picture the table may draw at `place`: its plain shade and its pointer-over shade, or
// for the suppression line one of its three.
std::vector<int> PicturesDrawnAt(std::size_t position, const practice::ElementPlace& place) {
    if (position == state::kWeaponSuppressed) {
        return {practice::kSuppressionPictures.begin(), practice::kSuppressionPictures.end()};
    }
    std::vector<int> pictures = {place.pictureId};
    if (place.hoverPictureId != 0) pictures.push_back(place.hoverPictureId);
    return pictures;
}

TEST(PageElements, EveryPictureTheTableDrawsIsSearchedForInsideItsRectangle) {
    practice::PictureBook book(practice::ResourcePictureSource());
    for (const Element& element : kElements) {
        SCOPED_TRACE(std::string(game::ElementName(element.position)));
        const practice::ElementPlace* place =
            practice::ElementAt(practice::ElementIndex(element.position));
        ASSERT_NE(place, nullptr);
        const game::ElementCheck* check = game::ElementCheckFor(element.position);
        ASSERT_NE(check, nullptr);

        const PixelPoint anchor =
            element.onEndScreen ? practice::kEndAnchor : practice::kPlayingAnchor;
        const PixelRect area =
            PixelRect{element.area.left, element.area.top, element.area.right, element.area.bottom}
                .Shifted(anchor);
        const PixelPoint at = practice::ElementPicture(*place);
        for (const int id : PicturesDrawnAt(element.position, *place)) {
            SCOPED_TRACE("picture " + std::to_string(id));
            ASSERT_TRUE(book.Real(id));
            const platform::RgbImage& picture = book.Picture(id);
            const PixelPoint last{at.x + picture.Width() - 1, at.y + picture.Height() - 1};
            EXPECT_TRUE(area.Contains(at) && area.Contains(last))
                << "drawn at (" << at.x << ", " << at.y << ")-(" << last.x << ", " << last.y
                << "), searched in (" << area.left << ", " << area.top << ")-(" << area.right
                << ", " << area.bottom << ")";
            EXPECT_NE(std::find(check->pictures.begin(), check->pictures.end(), id),
                      check->pictures.end())
                << "the reader does not look for this picture here";
        }
    }
}

}  // namespace
}  // namespace page
