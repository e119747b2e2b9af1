#pragma once
// The skinned main window's fixed layout, as data: the five status panes' rectangles for a client
// size, and the picture sets of the four picture buttons. Portable, so that it is tested
// natively; the Windows dialog (shell/win32/skin_dialog.h) paints from it.

#include <array>

#include "resources/resource_ids.h"

namespace shell {

// The status panes: 0 status line, 1 auto-play clock, 2 games, 3 high score, 4 tokens.
inline constexpr int kPaneCount = 5;

// A pane rectangle in client pixels; right and bottom are exclusive, as for window rectangles.
struct PaneRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PaneRect&) const = default;
};

// The five panes for a client area of `width` x `height` pixels. Every pane hangs from the
// client area's bottom edge (panes 0 and 1 in the skin's bottom bar, 2 to 4 in its stats box), so
// they follow the window when it is collapsed; panes above the client area are simply not seen.
std::array<PaneRect, kPaneCount> PaneRects(int width, int height);

// The four faces of a picture button, as bitmap resource numbers.
struct ButtonFaces {
    int normal = 0;
    int hover = 0;
    int pressed = 0;
    int disabled = 0;
};

// The picture sets of the four buttons, by button and state.
// The AutoPlay button (control 1003) while auto-play is off (Autoplay) and while it is on (Stop).
inline constexpr ButtonFaces kAutoPlayOffFaces{
    resources::kBmpAutoplay, resources::kBmpAutoplayHover, resources::kBmpAutoplayPressed,
    resources::kBmpAutoplayDisabled};
inline constexpr ButtonFaces kAutoPlayOnFaces{resources::kBmpStop, resources::kBmpStopHover,
                                              resources::kBmpStopPressed,
                                              resources::kBmpStopDisabled};
// Play Hint (1005) and Show Hint (1004): one set each.
inline constexpr ButtonFaces kPlayHintFaces{resources::kBmpPlayHint, resources::kBmpPlayHintHover,
                                            resources::kBmpPlayHintPressed,
                                            resources::kBmpPlayHintDisabled};
inline constexpr ButtonFaces kShowHintFaces{resources::kBmpShowHint, resources::kBmpShowHintHover,
                                            resources::kBmpShowHintPressed,
                                            resources::kBmpShowHintDisabled};
// The Collapse button (1006) while the window is expanded (Collapse) and collapsed (Expand).
inline constexpr ButtonFaces kCollapseExpandedFaces{
    resources::kBmpCollapse, resources::kBmpCollapseHover, resources::kBmpCollapsePressed,
    resources::kBmpCollapseDisabled};
inline constexpr ButtonFaces kCollapseCollapsedFaces{
    resources::kBmpExpand, resources::kBmpExpandHover, resources::kBmpExpandPressed,
    resources::kBmpExpandDisabled};

}  // namespace shell
