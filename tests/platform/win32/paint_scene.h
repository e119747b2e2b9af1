#pragma once
// The paint window of the capture checks and its neighbours: a window with a background, a
// patch and the test bitmap at known places, and the pixels just right of and below it known
// too. The checks that read the screen put it up and take it down with this value.

#include <windows.h>

#include "tests/win32/probe_window.h"

namespace backend_check {

struct PaintScene {
    static constexpr COLORREF kBackground = RGB(10, 120, 200);
    static constexpr COLORREF kPatch = RGB(250, 20, 20);
    static constexpr COLORREF kRight = RGB(30, 200, 40);
    static constexpr COLORREF kBelow = RGB(240, 230, 20);
    static constexpr RECT kOuter{200, 150, 520, 390};  // 320 x 240
    static constexpr RECT kPatchArea{30, 40, 80, 70};  // 50 x 30, client coordinates
    static constexpr POINT kTemplateAt{150, 100};

    probe::ProbeWindow window;
    probe::ProbeWindow right;
    probe::ProbeWindow below;

    static probe::Options WindowOptions() {
        probe::Options o;
        o.title = "Zentrel Paint Probe";
        o.outer = kOuter;
        o.exStyle = WS_EX_TOPMOST;
        o.look.background = kBackground;
        o.look.hasPatch = true;
        o.look.patch = kPatchArea;
        o.look.patchColour = kPatch;
        o.look.hasTemplate = true;
        o.look.templateAt = kTemplateAt;
        return o;
    }
    static probe::Options Neighbour(const char* title, RECT outer, COLORREF colour) {
        probe::Options o;
        o.title = title;
        o.outer = outer;
        o.exStyle = WS_EX_TOPMOST;
        o.look.background = colour;
        return o;
    }
    PaintScene()
        : window(WindowOptions()),
          right(Neighbour("Zentrel Paint Right", RECT{520, 150, 620, 390}, kRight)),
          below(Neighbour("Zentrel Paint Below", RECT{200, 390, 600, 440}, kBelow)) {
        probe::Settle(300);
    }
};

}  // namespace backend_check
