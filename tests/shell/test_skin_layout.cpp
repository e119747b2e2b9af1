// The skinned window's layout: the status panes for the skin's full and collapsed client sizes,
// where they sit against each other, and the picture sets of the four buttons.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/bmp_file.h"
#include "resources/embedded_resources.h"
#include "shell/skin_layout.h"

namespace {

using shell::ButtonFaces;
using shell::kPaneCount;
using shell::PaneRect;
using shell::PaneRects;

// The skin bitmap's size: the client area of the expanded window at 96 dpi.
constexpr int kSkinWidth = 227;
constexpr int kSkinHeight = 328;
// The client height of the collapsed window: the skin from its row 232 down.
constexpr int kCollapsedHeight = kSkinHeight - 232;

std::string Show(const PaneRect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

TEST(SkinLayout, PanesOfTheFullSkin) {
    const auto panes = PaneRects(kSkinWidth, kSkinHeight);
    // clang-format off
    const PaneRect expected[kPaneCount] = {
        {9,   309, 152, 326},  // status line: the bottom bar, left of the clock
        {168, 309, 227, 324},  // clock: the bottom bar's right end, up to the client edge
        {9,   190, 111, 203},  // games: the stats box's first row, left
        {112, 190, 222, 203},  // high score: the first row, right
        {9,   208, 222, 223},  // tokens: the second row, full width
    };
    // clang-format on
    for (int i = 0; i < kPaneCount; ++i) {
        SCOPED_TRACE("pane " + std::to_string(i));
        EXPECT_EQ(panes[i], expected[i]) << Show(panes[i]);
    }
}

TEST(SkinLayout, CollapsedWindowKeepsTheBottomBarAndHidesTheStats) {
    const auto panes = PaneRects(kSkinWidth, kCollapsedHeight);
    EXPECT_EQ(panes[0], (PaneRect{9, 77, 152, 94})) << Show(panes[0]);
    EXPECT_EQ(panes[1], (PaneRect{168, 77, 227, 92})) << Show(panes[1]);
    // The stats panes end above the client area (exclusive bottom at or above row 0).
    for (int i = 2; i < kPaneCount; ++i) {
        SCOPED_TRACE("pane " + std::to_string(i));
        EXPECT_LE(panes[i].bottom, 0) << Show(panes[i]);
    }
}

// Whatever the size, the panes keep their own sizes and their distances to the bottom-right
// corner: growing the window moves them, it never stretches them.
TEST(SkinLayout, PanesMoveWithTheBottomRightCorner) {
    const auto base = PaneRects(kSkinWidth, kSkinHeight);
    struct Size {
        int width;
        int height;
    };
    const Size sizes[] = {{kSkinWidth + 6, kSkinHeight + 59}, {kSkinWidth, kCollapsedHeight}};
    for (const Size& size : sizes) {
        const auto panes = PaneRects(size.width, size.height);
        const int dx = size.width - kSkinWidth;
        const int dy = size.height - kSkinHeight;
        for (int i = 0; i < kPaneCount; ++i) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) +
                         ", pane " + std::to_string(i));
            // Pane 0 starts at a fixed left edge and widens with the window; the others move.
            const int dxLeft = i == 0 ? 0 : dx;
            EXPECT_EQ(panes[i], (PaneRect{base[i].left + dxLeft, base[i].top + dy,
                                          base[i].right + dx, base[i].bottom + dy}))
                << Show(panes[i]);
        }
    }
}

// On the full skin every pane is a non-empty rectangle inside the client area, and no two
// panes share a pixel (one pane's text never runs into another's).
TEST(SkinLayout, PanesOfTheFullSkinAreInsideAndApart) {
    const auto panes = PaneRects(kSkinWidth, kSkinHeight);
    for (int i = 0; i < kPaneCount; ++i) {
        SCOPED_TRACE("pane " + std::to_string(i) + " " + Show(panes[i]));
        EXPECT_LT(panes[i].left, panes[i].right);
        EXPECT_LT(panes[i].top, panes[i].bottom);
        EXPECT_GE(panes[i].left, 0);
        EXPECT_GE(panes[i].top, 0);
        EXPECT_LE(panes[i].right, kSkinWidth);
        EXPECT_LE(panes[i].bottom, kSkinHeight);
        for (int j = i + 1; j < kPaneCount; ++j) {
            const bool apart = panes[i].right <= panes[j].left || panes[j].right <= panes[i].left ||
                               panes[i].bottom <= panes[j].top || panes[j].bottom <= panes[i].top;
            EXPECT_TRUE(apart) << "overlaps pane " << j << " " << Show(panes[j]);
        }
    }
}

struct FaceCase {
    const char* button;
    ButtonFaces faces;
    ButtonFaces expected;
};

// Every set against the numbers of the program's art: the Autoplay and Stop sets of 1003, the
// two hint buttons, and the Collapse and Expand sets of 1006.
TEST(SkinLayout, ButtonFaceSets) {
    // clang-format off
    const FaceCase cases[] = {
        {"AutoPlay, auto-play off", shell::kAutoPlayOffFaces,       {150, 151, 152, 164}},
        {"AutoPlay, auto-play on",  shell::kAutoPlayOnFaces,        {153, 154, 155, 159}},
        {"Play Hint",               shell::kPlayHintFaces,          {144, 145, 146, 162}},
        {"Show Hint",               shell::kShowHintFaces,          {147, 148, 149, 163}},
        {"Collapse, expanded",      shell::kCollapseExpandedFaces,  {138, 139, 140, 160}},
        {"Collapse, collapsed",     shell::kCollapseCollapsedFaces, {141, 142, 143, 161}},
    };
    // clang-format on
    std::set<int> seen;
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(c.faces.normal, c.expected.normal);
        EXPECT_EQ(c.faces.hover, c.expected.hover);
        EXPECT_EQ(c.faces.pressed, c.expected.pressed);
        EXPECT_EQ(c.faces.disabled, c.expected.disabled);
        for (const int id : {c.faces.normal, c.faces.hover, c.faces.pressed, c.faces.disabled}) {
            SCOPED_TRACE("bitmap " + std::to_string(id));
            EXPECT_TRUE(seen.insert(id).second) << "used by two faces";
            // Each face is a picture of the button's size that the program carries.
            const auto picture = platform::DecodeBmp(resources::EmbeddedBitmapFile(id));
            ASSERT_TRUE(picture.has_value());
            EXPECT_EQ(picture->Width(), 100);
            EXPECT_EQ(picture->Height(), 34);
        }
    }
}

}  // namespace
