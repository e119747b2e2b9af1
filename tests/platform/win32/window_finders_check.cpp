// Which window is found: the top-level windows in z-order (new over old, raised, topmost), the
// finders by title over them (letter case, hidden, minimised and thumbnail windows), the
// foreground window, and a window's descendants with the finders of a child.

#include <windows.h>

#include <cstddef>
#include <vector>

#include "platform/system.h"
#include "screen/window_finder.h"
#include "tests/platform/win32/backend_checks.h"
#include "tests/platform/win32/window_places.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"

namespace backend_check {

using platform::WindowHandle;
using probe::Options;
using probe::ProbeWindow;

void CheckTopLevelOrderAndFinders(platform::System& os) {
    check::Section section("top-level order and finders");
    Options one;
    one.title = "Zentrel Finder One";
    one.outer = Rect(700, 100, 200, 150);
    ProbeWindow first(one);
    Options two = one;
    two.title = "Zentrel Finder Two";
    two.outer = Rect(750, 130, 200, 150);
    ProbeWindow second(two);
    probe::Settle();

    {
        check::Section s("a new window is above the older one");
        const auto order = os.TopLevelWindows();
        CHECK(IndexOf(order, second.Handle()) >= 0);
        CHECK(IndexOf(order, second.Handle()) < IndexOf(order, first.Handle()));
        CHECK_EQ(screen::FindTopWindowByTitle("Zentrel Finder", false, true, false),
                 second.Handle());
    }
    {
        check::Section s("raising the older window puts it first");
        RaiseToTop(first.Hwnd());
        probe::Settle(50);
        const auto order = os.TopLevelWindows();
        CHECK(IndexOf(order, first.Handle()) < IndexOf(order, second.Handle()));
        CHECK_EQ(screen::FindTopWindowByTitle("Zentrel Finder", false, true, false),
                 first.Handle());
        CHECK_EQ(screen::FindTopWindow({"Zentrel Finder"}, {"One"}, false, true, false),
                 second.Handle());
    }
    {
        check::Section s("a topmost window comes before every normal one");
        ::SetWindowPos(second.Hwnd(), HWND_TOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        RaiseToTop(first.Hwnd());
        probe::Settle(50);
        const auto order = os.TopLevelWindows();
        CHECK(IndexOf(order, second.Handle()) < IndexOf(order, first.Handle()));
        CHECK_EQ(screen::FindTopWindowByTitle("Zentrel Finder", false, true, false),
                 second.Handle());
        ::SetWindowPos(second.Hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    {
        check::Section s("letter case");
        Options again = one;
        again.title = "Play Again?";
        again.outer = Rect(720, 400, 120, 60);
        ProbeWindow popup(again);
        probe::Settle(50);
        CHECK_EQ(screen::FindTopWindowByTitle("play again?", false, true, false), popup.Handle());
        CHECK_EQ(screen::FindTopWindowByTitle("play again?", false, true, true),
                 platform::kNoWindow);
        CHECK_EQ(screen::FindTopWindowByTitle("Play Again?", false, true, true), popup.Handle());
    }
    {
        check::Section s("hidden, minimised and thumbnail windows");
        Options hiddenOptions = one;
        hiddenOptions.title = "Zentrel Shy Finder";
        hiddenOptions.style = WS_POPUP;
        ProbeWindow hidden(hiddenOptions);

        Options restoredOptions = one;
        restoredOptions.title = "Zentrel Iconic Finder (restored)";
        restoredOptions.outer = Rect(700, 500, 150, 100);
        ProbeWindow restored(restoredOptions);
        Options minimisedOptions = restoredOptions;
        minimisedOptions.title = "Zentrel Iconic Finder (minimised)";
        ProbeWindow minimised(minimisedOptions);
        ::ShowWindow(minimised.Hwnd(), SW_SHOWMINNOACTIVE);

        Options thumbOptions = one;
        thumbOptions.className = "ZentrelThumbnailClassProbe";
        thumbOptions.title = "Zentrel Thumb Finder";
        ProbeWindow thumb(thumbOptions);
        probe::Settle();

        CHECK_EQ(os.FindNamedWindow("", "Zentrel Shy Finder"), hidden.Handle());
        CHECK_EQ(screen::FindTopWindowByTitle("Zentrel Shy Finder", false, true, false),
                 platform::kNoWindow);

        CHECK(os.IsMinimized(minimised.Handle()));
        CHECK_EQ(screen::FindTopWindowByTitle("Zentrel Iconic Finder", false, true, false),
                 restored.Handle());
        CHECK_EQ(
            screen::FindTopWindowByTitle("Zentrel Iconic Finder (minimised)", false, false, false),
            minimised.Handle());

        CHECK(os.IsWindowVisible(thumb.Handle()));
        CHECK_EQ(screen::FindTopWindowByTitle("Zentrel Thumb Finder", false, true, false),
                 platform::kNoWindow);
    }
}

void CheckForeground(platform::System& os) {
    check::Section section("foreground");
    Options one;
    one.title = "Zentrel Front One";
    one.outer = Rect(700, 100, 200, 150);
    ProbeWindow first(one);
    Options two = one;
    two.title = "Zentrel Front Two";
    two.outer = Rect(750, 130, 200, 150);
    ProbeWindow second(two);
    probe::Settle();

    for (ProbeWindow* target : {&first, &second, &first}) {
        CHECK(os.SetForegroundWindow(target->Handle()));
        probe::Settle(50);
        CHECK_EQ(os.ForegroundWindow(), target->Handle());
        CHECK_EQ(screen::FindTopWindowByTitle("Zentrel Front", true, true, false),
                 target->Handle());
    }
}

void CheckDescendants(platform::System& os) {
    check::Section section("descendants and child finders");
    Options parentOptions;
    parentOptions.title = "Zentrel Browser Probe";
    parentOptions.className = "Chrome_WidgetWin_Probe";
    parentOptions.outer = Rect(700, 100, 300, 200);
    ProbeWindow parent(parentOptions);

    Options paneOptions;
    paneOptions.className = "ZentrelPaneProbe";
    paneOptions.style = WS_CHILD | WS_VISIBLE;
    paneOptions.parent = parent.Hwnd();
    paneOptions.title = "Pane One";
    paneOptions.outer = Rect(0, 0, 100, 100);
    ProbeWindow paneOne(paneOptions);
    paneOptions.title = "Pane Two";
    paneOptions.outer = Rect(100, 0, 100, 100);
    ProbeWindow paneTwo(paneOptions);

    Options contentOptions;
    contentOptions.className = "Chrome_RenderWidgetHostHWND";
    contentOptions.style = WS_CHILD;  // hidden: descendants are found whatever their visibility
    contentOptions.parent = paneOne.Hwnd();
    contentOptions.outer = Rect(5, 5, 50, 50);
    ProbeWindow content(contentOptions);
    probe::Settle(50);

    const auto all = os.Descendants(parent.Handle());
    CHECK_EQ(all.size(), std::size_t{3});
    const auto one = IndexOf(all, paneOne.Handle());
    CHECK(one >= 0 && IndexOf(all, paneTwo.Handle()) >= 0);
    // Depth first: a window's children follow it directly.
    CHECK_EQ(IndexOf(all, content.Handle()), one + 1);
    CHECK_EQ(os.Descendants(paneOne.Handle()), std::vector<WindowHandle>{content.Handle()});

    CHECK_EQ(screen::FindChildWindowByClass(parent.Handle(), "renderwidgethost", false),
             content.Handle());
    CHECK_EQ(screen::FindChildWindowByClass(parent.Handle(), "renderwidgethost", true),
             platform::kNoWindow);
    CHECK_EQ(screen::FindChildWindowByTitle(parent.Handle(), "pane two", false), paneTwo.Handle());
    CHECK_EQ(screen::FindChildByTitle(parent.Handle(), {"Pane"}, {"One"}, true), paneTwo.Handle());

    // The first pane in z-order is the one found.
    for (ProbeWindow* front : {&paneTwo, &paneOne, &paneTwo}) {
        RaiseToTop(front->Hwnd());
        CHECK_EQ(screen::FindChildWindowByClass(parent.Handle(), "ZentrelPane", false),
                 front->Handle());
        CHECK_EQ(screen::FindChildWindowByTitle(parent.Handle(), "Pane", true), front->Handle());
    }
}

}  // namespace backend_check
