#pragma once
// Candidate windows: the top-level windows big enough to show the game that are not a known
// piece of the desktop shell, a tool window, a click-through overlay or another program's small
// panel. The game
// screen reader picks the browser from this list; the caller owns the list.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace screen {

// Class-name fragments (byte-exact) that keep a window off the list, in the order tested.
inline constexpr std::array<std::string_view, 40> SkippedWindowClasses = {
    "ThumbnailClass",
    "Button",
    "Shell_TrayWnd",
    "Progman",
    "SysListView32",
    "SHELLDLL_DefView",
    "SysHeader",
    "CabinetWClass",
    "Desktop User Picture",
    "DV2ControlHost",
    "SideBar",
    "tooltips_class",
    "WorkerW",
    "Internet Explorer_Hidden",
    "ComboLBox",
    "ThumbnailStackClass",
    "#32770",
    "libBRDlg",
    "TCallMonitorForm",
    "HwndWrapper",
    "WindowsForms",
    "ACMON",
    "YahooBuddyMain",
    "ROCKETDOCK",
    "wndclass NumLock OSD",
    "BasicWindow",
    "TStarForm",
    "RfFloatingBar",
    "TForm1",
    "Afx:0000000000400000:0",
    "CompatWindowDesktop",
    "StartMenuSearchPane",
    "MagnifierWindow",
    "SymHTMLDialog",
    "Windows.UI.Core.CoreWindow",
    "PokkiSimpleAppClass",
    "OSKMainClass",
    "CisMainWizard",
    "OtakuSoftware",
    "Qt5QWindow",
};

// Title fragment (byte-exact) that keeps a window off the list after the class test.
inline constexpr std::string_view kSkippedWindowTitle = "Microsoft Store";

// A candidate is more than this many pixels wide and high (outer rectangle).
inline constexpr int kCandidateMinWidthExclusive = 450;
inline constexpr int kCandidateMinHeightExclusive = 400;

// Appends every candidate, topmost first, to `candidates` (what it held stays) and answers
// the list's length afterwards.
std::size_t ListCandidateWindows(std::vector<platform::WindowHandle>& candidates);

}  // namespace screen
