// The backend's answers about windows it did not make: titles and classes cut to a buffer's
// size, rectangles, parents and owners, the window under a point, the finder by class and title,
// moves and sizes that keep the z-order, minimising, and a window that has gone.

#include <windows.h>

#include <string>
#include <vector>

#include "platform/system.h"
#include "screen/geometry.h"
#include "tests/platform/win32/backend_checks.h"
#include "tests/platform/win32/window_places.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"

namespace backend_check {

using platform::WindowHandle;
using probe::Options;
using probe::ProbeWindow;

void CheckWindowQueries(platform::System& os) {
    check::Section section("window queries");
    Options top;
    top.title = "Zentrel Query Window";
    top.className = "ZentrelQueryClass";
    top.outer = Rect(40, 60, 300, 200);
    ProbeWindow window(top);

    Options childOptions;
    childOptions.className = "ZentrelPaneProbe";
    childOptions.title = "Pane";
    childOptions.style = WS_CHILD | WS_VISIBLE;
    childOptions.parent = window.Hwnd();
    childOptions.outer = Rect(10, 20, 50, 40);
    ProbeWindow child(childOptions);

    Options ownedOptions;
    ownedOptions.title = "Zentrel Owned Popup";
    ownedOptions.parent = window.Hwnd();
    ownedOptions.outer = Rect(400, 60, 60, 60);
    ProbeWindow owned(ownedOptions);

    Options hiddenOptions;
    hiddenOptions.title = "Zentrel Hidden Query";
    hiddenOptions.style = WS_POPUP;
    hiddenOptions.outer = Rect(40, 300, 50, 50);
    ProbeWindow hidden(hiddenOptions);
    probe::Settle();

    const WindowHandle h = window.Handle();
    CHECK(os.IsWindow(h));
    CHECK(os.IsWindowVisible(h));
    CHECK(!os.IsWindowVisible(hidden.Handle()));
    CHECK(!os.IsMinimized(h));
    CHECK_EQ(os.WindowTitle(h, 256), std::string("Zentrel Query Window"));
    // A buffer of n bytes holds n - 1 characters.
    CHECK_EQ(os.WindowTitle(h, 8), std::string("Zentrel"));
    CHECK_EQ(os.WindowTitle(h, 1), std::string());
    CHECK_EQ(os.ClassName(h, 100), std::string("ZentrelQueryClass"));
    CHECK_EQ(os.ClassName(h, 6), std::string("Zentr"));

    const auto outer = os.WindowRectOf(h);
    CHECK(outer && *outer == (platform::WindowRect{40, 60, 340, 260}));
    const auto client = os.ClientRectOf(h);
    CHECK(client && *client == (platform::WindowRect{0, 0, 300, 200}));
    // A child's outer rectangle is in screen coordinates too.
    const auto childOuter = os.WindowRectOf(child.Handle());
    CHECK(childOuter && *childOuter == (platform::WindowRect{50, 80, 100, 120}));

    CHECK_EQ(os.Parent(child.Handle()), h);
    CHECK_EQ(os.Parent(owned.Handle()), h);  // an owned pop-up answers its owner
    CHECK_EQ(os.Parent(h), platform::kNoWindow);
    CHECK_EQ(os.DesktopWindow(), reinterpret_cast<WindowHandle>(::GetDesktopWindow()));
    CHECK_EQ(screen::TopLevelWindowOf(child.Handle()), h);

    // The deepest window under a point, the child over its parent.
    CHECK_EQ(os.WindowFromPoint(platform::Point{60, 90}), child.Handle());
    CHECK_EQ(os.WindowFromPoint(platform::Point{200, 200}), h);

    // A see-through overlay above both: the mouse passes through it; a layered window alone,
    // or one only transparent to painting, is no overlay.
    struct Overlay {
        DWORD exStyle;
        bool clickThrough;
    };
    for (const Overlay& o : {Overlay{WS_EX_LAYERED | WS_EX_TRANSPARENT, true},
                             Overlay{WS_EX_LAYERED, false}, Overlay{WS_EX_TRANSPARENT, false}}) {
        Options overlayOptions;
        overlayOptions.title = "Zentrel Overlay Probe";
        overlayOptions.exStyle = WS_EX_TOPMOST | o.exStyle;
        overlayOptions.outer = Rect(20, 40, 360, 260);
        ProbeWindow overlay(overlayOptions);
        if ((o.exStyle & WS_EX_LAYERED) != 0) {
            ::SetLayeredWindowAttributes(overlay.Hwnd(), 0, 255, LWA_ALPHA);
        }
        probe::Settle();
        CHECK_EQ(os.IsClickThrough(overlay.Handle()), o.clickThrough);
        if (o.clickThrough) CHECK_EQ(os.WindowFromPoint(platform::Point{200, 200}), h);
    }
    CHECK(!os.IsClickThrough(h));

    CHECK_EQ(os.FindNamedWindow("ZentrelQueryClass", "Zentrel Query Window"), h);
    CHECK_EQ(os.FindNamedWindow("", "Zentrel Query Window"), h);
    CHECK_EQ(os.FindNamedWindow("ZentrelQueryClass", ""), h);
    CHECK_EQ(os.FindNamedWindow("ZentrelQueryClass", "Another Title"), platform::kNoWindow);
    CHECK_EQ(os.FindNamedWindow("NoSuchZentrelClass", ""), platform::kNoWindow);

    CHECK(os.MoveWindow(h, platform::WindowRect{70, 90, 470, 390}));
    const auto moved = os.WindowRectOf(h);
    CHECK(moved && *moved == (platform::WindowRect{70, 90, 470, 390}));

    // A new size keeps the corner and the place in the z-order (the owned pop-up above it).
    const std::vector<WindowHandle> before = os.TopLevelWindows();
    CHECK(os.SetWindowSize(h, 250, 180));
    const auto resized = os.WindowRectOf(h);
    CHECK(resized && *resized == (platform::WindowRect{70, 90, 320, 270}));
    const std::vector<WindowHandle> after = os.TopLevelWindows();
    CHECK(IndexOf(before, owned.Handle()) < IndexOf(before, h));
    CHECK(IndexOf(after, owned.Handle()) < IndexOf(after, h));
    CHECK_EQ(IndexOf(after, h) - IndexOf(after, owned.Handle()),
             IndexOf(before, h) - IndexOf(before, owned.Handle()));
    probe::Settle(50);
    const auto resizedClient = os.ClientRectOf(h);
    CHECK(resizedClient && *resizedClient == (platform::WindowRect{0, 0, 250, 180}));

    ::ShowWindow(window.Hwnd(), SW_MINIMIZE);
    probe::Settle(50);
    CHECK(os.IsMinimized(h));
    ::ShowWindow(window.Hwnd(), SW_RESTORE);
    probe::Settle(50);
    CHECK(!os.IsMinimized(h));

    const WindowHandle gone = hidden.Handle();
    hidden.Destroy();
    CHECK(!os.IsWindow(gone));
    CHECK_EQ(os.WindowTitle(gone, 256), std::string());
    CHECK_EQ(os.ClassName(gone, 100), std::string());
    CHECK(!os.WindowRectOf(gone));
}

}  // namespace backend_check
