// The game's edge mark on a page the browser shows at another scale than one page pixel per
// screen pixel: found, with its scale, at the display scales and zooms a browser shows and
// through each filter it may resample with; nothing is found on a page without the game, nor on
// one shown one to one.

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/game_page.h"
#include "game/scaled_mark.h"
#include "page/browser_zoom.h"
#include "platform/resample.h"
#include "practice/page_layout.h"
#include "practice/renderer.h"
#include "screen/capture.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

using practice::testing::QuietConfig;

class ScaledMark : public GameFixture {
protected:
    // A browser window whose content shows `page` at `scale` through `filter`.
    WindowHandle ShowPage(const platform::RgbImage& page, int scale, platform::Resample filter) {
        const platform::RgbImage shown = platform::Resampled(page, scale, filter);
        return PageWindow("Chrome_WidgetWin_1", shown, {20, 10}, kFrame, shown.Width(),
                          shown.Height());
    }
    std::optional<game::ScaledMark> Find(WindowHandle window) {
        EXPECT_TRUE(screen::SnapshotWindow(captures_, window));
        const platform::WindowRect outer = desktop_.WindowRectOf(window).value();
        return FindScaledEdgeMark(captures_, window, {0, 0, outer.Width() - 1, outer.Height() - 1});
    }
    platform::RgbImage PlayingPage() {
        practice::PracticeGame game(QuietConfig(5));
        return practice::RenderPage(game, pictures_);
    }

    static constexpr FrameInset kFrame{8, 88, 8, 8};
    practice::PictureBook pictures_{practice::ResourcePictureSource()};
};

TEST_F(ScaledMark, FoundAtEveryScaleAndFilterWithItsScale) {
    const platform::RgbImage page = PlayingPage();
    // 110 % is left out: through a smooth filter the mark looks as much like one to one, and such
    // a page (the user's one step of zoom) gets the zoom reset instead.
    for (const int scale : {8000, 9000, 12500, 15000, 17500, 20000, 25000}) {
        for (const platform::Resample filter :
             {platform::Resample::kNearest, platform::Resample::kBilinear,
              platform::Resample::kBicubic, platform::Resample::kArea}) {
            // Nearest-pixel drops whole rows and columns of a page shown smaller; browsers
            // shrink pictures with smooth filters.
            if (filter == platform::Resample::kNearest && scale < page::kScaleOne) continue;
            SCOPED_TRACE(::testing::Message()
                         << "scale " << scale << ", filter " << static_cast<int>(filter));
            const WindowHandle window = ShowPage(page, scale, filter);
            const std::optional<game::ScaledMark> found = Find(window);
            desktop_.DestroyWindow(window);
            EXPECT_TRUE(found.has_value());
            if (!found) continue;
            // Within an eighth: the zoom steps need the side of one to one, and a zoom level's
            // scale told from the next one's.
            EXPECT_LE(std::abs(found->scale - scale), scale / 8) << found->scale;
            EXPECT_EQ(found->scale > page::kScaleOne, scale > page::kScaleOne) << found->scale;
            const double anchorX = kFrame.left + (practice::kPlayingAnchor.x + 0.5) * scale / 1e4;
            const double anchorY = kFrame.top + (practice::kPlayingAnchor.y + 0.5) * scale / 1e4;
            EXPECT_LE(std::abs(found->centre.x - anchorX), 2 + scale / 5000) << found->centre.x;
            EXPECT_LE(std::abs(found->centre.y - anchorY), 2 + scale / 5000) << found->centre.y;
        }
    }
}

TEST_F(ScaledMark, NotFoundWithoutTheGameNorAtOneToOne) {
    // A page at one to one that the exact search missed is no page at another scale.
    const WindowHandle exact =
        ShowPage(PlayingPage(), page::kScaleOne, platform::Resample::kNearest);
    EXPECT_FALSE(Find(exact).has_value());
    desktop_.DestroyWindow(exact);
    // Orange corners without the game's dark band beside them.
    platform::RgbImage other(848, 600, platform::Rgb(240, 240, 240));
    for (int i = 0; i < 6; ++i) {
        FillArea(other, {40 + 120 * i, 100, 40 + 120 * i + 18, 118}, kEdgeOrange);
    }
    const WindowHandle window = ShowPage(other, 15000, platform::Resample::kBilinear);
    EXPECT_FALSE(Find(window).has_value());
}

}  // namespace
}  // namespace game::testing
