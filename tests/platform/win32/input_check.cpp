// Input through the backend: the cursor set and read, absolute moves that land on the pixel
// asked for, button and key state that follow the synthetic events to the window under the
// pointer or in front, and screen::ClickAt into a framed window (the point inside the square
// asked for, the pointer restored or not, nothing for a window that has gone).

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/system.h"
#include "screen/input.h"
#include "screen/random.h"
#include "tests/platform/win32/backend_checks.h"
#include "tests/platform/win32/window_places.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"

namespace backend_check {

using platform::WindowHandle;
using probe::Options;
using probe::ProbeWindow;

void CheckPointerAndButtons(platform::System& os) {
    check::Section section("pointer and buttons");
    const auto desktop = os.WindowRectOf(os.DesktopWindow());
    CHECK(desktop && desktop->left == 0 && desktop->top == 0 &&
          desktop->right == os.ScreenWidth() && desktop->bottom == os.ScreenHeight());
    // One screen here: the virtual screen is the primary one. (Moves below go over the
    // virtual screen, so they check its mapping too.)
    CHECK(os.VirtualScreen() == (platform::WindowRect{0, 0, os.ScreenWidth(), os.ScreenHeight()}));
    CHECK(!os.MouseButtonsSwapped());

    for (const platform::Point p : {platform::Point{10, 20}, platform::Point{640, 512}}) {
        CHECK(os.SetCursorPos(p));
        CHECK_EQ(os.CursorPos(), p);
    }
    // Absolute moves land on the pixel asked for, corners included.
    const std::int32_t right = os.ScreenWidth() - 1;
    const std::int32_t bottom = os.ScreenHeight() - 1;
    for (const platform::Point p :
         {platform::Point{0, 0}, platform::Point{640, 512}, platform::Point{101, 203},
          platform::Point{right, bottom}, platform::Point{333, 777}}) {
        CHECK_EQ(screen::MoveMouseTo(p.x, p.y), 1u);
        const platform::Point at = os.CursorPos();
        if (!CHECK(at == p)) {
            std::printf("  moved to (%d, %d), asked for (%d, %d)\n", at.x, at.y, p.x, p.y);
        }
    }

    // Button state follows the synthetic events.
    Options o;
    o.title = "Zentrel Button Pad";
    o.outer = Rect(900, 600, 100, 100);
    o.exStyle = WS_EX_TOPMOST;
    ProbeWindow pad(o);
    probe::Settle();
    os.SetCursorPos(platform::Point{950, 650});
    CHECK(!os.IsKeyDownAsync(VK_LBUTTON));
    os.SendMouseInput(0, 0, platform::mouse::kLeftDown);
    CHECK(os.IsKeyDownAsync(VK_LBUTTON));
    CHECK(screen::IsMouseButtonDown(false));
    CHECK(!screen::IsMouseButtonDown(true));
    os.SendMouseInput(0, 0, platform::mouse::kLeftUp);
    CHECK(!os.IsKeyDownAsync(VK_LBUTTON));
    os.SendMouseInput(0, 0, platform::mouse::kRightDown);
    CHECK(screen::IsMouseButtonDown(true));
    os.SendMouseInput(0, 0, platform::mouse::kRightUp);
    CHECK(!screen::IsMouseButtonDown(true));
    probe::Settle(50);
    const auto& mouse = pad.Received().mouse;
    CHECK_EQ(mouse.size(), std::size_t{4});
    if (mouse.size() == 4) {
        CHECK_EQ(mouse[0].message, UINT{WM_LBUTTONDOWN});
        CHECK_EQ(mouse[1].message, UINT{WM_LBUTTONUP});
        CHECK_EQ(mouse[2].message, UINT{WM_RBUTTONDOWN});
        CHECK_EQ(mouse[3].message, UINT{WM_RBUTTONUP});
        CHECK(mouse[0].client.x == 50 && mouse[0].client.y == 50);
    }

    // A key chord reaches the focused window.
    CHECK(os.SetForegroundWindow(pad.Handle()));
    probe::Settle(50);
    pad.Received().keys.clear();
    pad.Received().keyMessages.clear();
    // The checks run on the user's own desktop: input reaches its windows.
    CHECK(os.InputDesktopIsTheUsers());
    const platform::KeyStroke controlDown[] = {{platform::vk::kControl, true}};
    CHECK_EQ(os.SendKeyInputs(controlDown), 1u);
    CHECK(os.IsKeyDownAsync(platform::vk::kControl));
    const platform::KeyStroke rest[] = {
        {platform::vk::kZero, true}, {platform::vk::kZero, false}, {platform::vk::kControl, false}};
    CHECK_EQ(os.SendKeyInputs(rest), 3u);
    CHECK(!os.IsKeyDownAsync(platform::vk::kControl));
    probe::Settle(50);
    const auto& keys = pad.Received().keys;
    const std::vector<WPARAM> expectedKeys{VK_CONTROL, '0', '0', VK_CONTROL};
    const std::vector<UINT> expectedMessages{WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP, WM_KEYUP};
    CHECK(keys == expectedKeys);
    CHECK(pad.Received().keyMessages == expectedMessages);
}

void CheckClickAt(platform::System& os) {
    check::Section section("screen::ClickAt");
    Options o;
    o.title = "Zentrel Click Target";
    o.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    o.exStyle = WS_EX_TOPMOST;
    o.outer = Rect(100, 480, 300, 220);
    ProbeWindow target(o);
    probe::Settle(200);
    const POINT offset = probe::ClientOffset(target.Hwnd());
    const platform::Point home{1100, 950};
    screen::SeedRandom(7);

    // The 6 x 6 square around (100, 100), window-relative (frame included).
    constexpr int kX1 = 97, kY1 = 97, kX2 = 103, kY2 = 103;
    for (int i = 0; i < 12; ++i) {
        os.SetCursorPos(home);
        target.Received().mouse.clear();
        const screen::ClickResult click = screen::ClickAt(target.Handle(), kX1, kY1, kX2, kY2,
                                                          screen::kPrimaryButton, true, 20, 0);
        CHECK(click);
        // The pointer was read back where it was sent before the button went down.
        CHECK(click.aimed && click.pointer && *click.pointer == *click.aimed);
        CHECK_EQ(os.CursorPos(), home);
        probe::Settle(30);
        const auto& mouse = target.Received().mouse;
        CHECK_EQ(mouse.size(), std::size_t{2});
        if (mouse.size() != 2) continue;
        CHECK_EQ(mouse[0].message, UINT{WM_LBUTTONDOWN});
        CHECK_EQ(mouse[1].message, UINT{WM_LBUTTONUP});
        const LONG x = mouse[0].client.x + offset.x;
        const LONG y = mouse[0].client.y + offset.y;
        CHECK(x >= kX1 && x < kX2 && y >= kY1 && y < kY2);
        CHECK(mouse[1].client.x == mouse[0].client.x && mouse[1].client.y == mouse[0].client.y);
    }

    // Without the restore flag the pointer stays on the click point.
    os.SetCursorPos(home);
    CHECK(screen::ClickAt(target.Handle(), 150, 60, 151, 61, screen::kPrimaryButton, false, 20, 0));
    const auto outer = os.WindowRectOf(target.Handle());
    CHECK(outer && os.CursorPos() == (platform::Point{outer->left + 150, outer->top + 60}));
    probe::Settle(30);

    // A window that has gone gets nothing, and the pointer stays where it is.
    const WindowHandle gone = target.Handle();
    target.Destroy();
    os.SetCursorPos(home);
    CHECK(!screen::ClickAt(gone, kX1, kY1, kX2, kY2, screen::kPrimaryButton, true, 20, 0));
    CHECK_EQ(os.CursorPos(), home);
}

}  // namespace backend_check
