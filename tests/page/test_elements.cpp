// The page's elements as the practice table draws them and the reader looks for them: every
// picture the table may show at an element is one the reader searches for there, and it lies
// wholly inside the element's rectangle, placed from the anchor of the screen the contract
// names for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/element_table.h"
#include "page/cell_colours.h"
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

int ChannelDistance(platform::Colour a, platform::Colour b) {
    return std::max({std::abs(platform::RedOf(a) - platform::RedOf(b)),
                     std::abs(platform::GreenOf(a) - platform::GreenOf(b)),
                     std::abs(platform::BlueOf(a) - platform::BlueOf(b))});
}

// Pictures that can show at one place for different elements (the weapon icons share theirs)
// stay apart on a screen whose colours lie off: wherever the reader may find one picture of an
// element in its rectangle lying wholly on a picture the table draws there for another element,
// the two differ in some pixel by more than twice the largest colour allowance. Shown up to that
// allowance off, it then still disagrees with the picture searched for at that allowance.
TEST(PageElements, PicturesOfDifferentElementsAtOnePlaceStayApartAtEveryAllowance) {
    practice::PictureBook book(practice::ResourcePictureSource());
    int pairs = 0;
    for (const Element& searched : kElements) {
        const game::ElementCheck* check = game::ElementCheckFor(searched.position);
        ASSERT_NE(check, nullptr);
        for (const Element& drawn : kElements) {
            const bool overlaps =
                drawn.onEndScreen == searched.onEndScreen &&
                drawn.area.left <= searched.area.right && searched.area.left <= drawn.area.right &&
                drawn.area.top <= searched.area.bottom && searched.area.top <= drawn.area.bottom;
            if (drawn.position == searched.position || !overlaps) continue;
            const practice::ElementPlace* place =
                practice::ElementAt(practice::ElementIndex(drawn.position));
            ASSERT_NE(place, nullptr);
            const PixelPoint at = place->picture;  // offsets from the anchor
            for (const int drawnId : PicturesDrawnAt(drawn.position, *place)) {
                const platform::RgbImage& shown = book.Picture(drawnId);
                for (const int searchedId : check->pictures) {
                    if (searchedId == 0 || searchedId == drawnId) continue;
                    SCOPED_TRACE(std::string(game::ElementName(searched.position)) + " picture " +
                                 std::to_string(searchedId) + " over " +
                                 std::string(game::ElementName(drawn.position)) + " picture " +
                                 std::to_string(drawnId));
                    const platform::RgbImage& sought = book.Picture(searchedId);
                    // Every place of the sought picture inside its element's rectangle where it
                    // overlaps the drawn one.
                    for (int y = searched.area.top; y + sought.Height() - 1 <= searched.area.bottom;
                         ++y) {
                        for (int x = searched.area.left;
                             x + sought.Width() - 1 <= searched.area.right; ++x) {
                            // Only where it lies wholly on the drawn picture: what lies
                            // around a picture is the page's, which the table draws elsewhere.
                            if (!shown.Contains(x - at.x, y - at.y) ||
                                !shown.Contains(x - at.x + sought.Width() - 1,
                                                y - at.y + sought.Height() - 1)) {
                                continue;
                            }
                            int farthest = 0;
                            for (int py = 0; py < sought.Height(); ++py) {
                                for (int px = 0; px < sought.Width(); ++px) {
                                    farthest = std::max(
                                        farthest,
                                        ChannelDistance(sought.At(px, py),
                                                        shown.At(x + px - at.x, y + py - at.y)));
                                }
                            }
                            ++pairs;
                            EXPECT_GT(farthest, 2 * kMaxColourAllowance)
                                << "at (" << x << ", " << y << ")";
                            if (HasFailure()) return;
                        }
                    }
                }
            }
        }
    }
    // The weapon icons' place at least.
    EXPECT_GT(pairs, 0);
}

}  // namespace
}  // namespace page
