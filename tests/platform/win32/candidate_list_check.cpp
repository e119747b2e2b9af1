// The list of windows offered as the game's: visible, titled, large enough top-level windows
// in z-order, added to what the list held, without the shapes and titles it passes over.

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/system.h"
#include "screen/candidate_windows.h"
#include "tests/platform/win32/backend_checks.h"
#include "tests/platform/win32/window_places.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"

namespace backend_check {

using platform::WindowHandle;
using probe::Options;
using probe::ProbeWindow;

void CheckCandidateList() {
    check::Section section("candidate list");
    Options base;
    base.outer = Rect(650, 50, 451, 401);
    base.title = "Zentrel Candidate";
    ProbeWindow candidate(base);

    Options o = base;
    o.title = "Zentrel Narrow";
    o.outer = Rect(660, 60, 450, 600);
    ProbeWindow narrow(o);
    o.title = "Zentrel Flat";
    o.outer = Rect(660, 60, 600, 400);
    ProbeWindow flat(o);
    o.title = "Zentrel Button Probe";
    o.className = "ZentrelButtonProbe";
    o.outer = Rect(670, 70, 500, 500);
    ProbeWindow buttonish(o);
    o.className = "ZentrelProbe";
    o.title = "Microsoft Store - Zentrel";
    ProbeWindow store(o);
    o.title = "";
    ProbeWindow untitled(o);
    o.title = "Zentrel Hidden Candidate";
    o.style = WS_POPUP;
    ProbeWindow hidden(o);
    o.title = "Zentrel Minimised Candidate";
    o.style = WS_POPUP | WS_VISIBLE;
    ProbeWindow minimised(o);
    ::ShowWindow(minimised.Hwnd(), SW_SHOWMINNOACTIVE);
    o.title = "Zentrel Candidate Two";
    o.outer = Rect(680, 80, 600, 500);
    ProbeWindow newer(o);
    probe::Settle();

    std::vector<WindowHandle> list{12345};  // what the list held stays
    const std::size_t count = screen::ListCandidateWindows(list);
    CHECK_EQ(count, list.size());
    CHECK_EQ(list.front(), WindowHandle{12345});
    const auto at = IndexOf(list, candidate.Handle());
    CHECK(at > 0);
    CHECK(IndexOf(list, newer.Handle()) > 0);
    CHECK(IndexOf(list, newer.Handle()) < at);  // topmost first
    for (const ProbeWindow* rejected :
         {&narrow, &flat, &buttonish, &store, &untitled, &hidden, &minimised}) {
        CHECK_EQ(IndexOf(list, rejected->Handle()), -1);
    }
    const std::size_t again = screen::ListCandidateWindows(list);
    CHECK_EQ(again, 2 * count - 1);
    CHECK_EQ(std::count(list.begin(), list.end(), candidate.Handle()), 2);
}

}  // namespace backend_check
