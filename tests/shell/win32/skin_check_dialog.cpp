// The skinned dialog's script: it puts the dialog in a known place, checks what it opened with,
// that the skin fills the client area, the panes (skin_panes_check.cpp) and the buttons
// (skin_buttons_check.cpp); and the means the parts share to size the dialog, place its buttons
// and compare what it shows with the skin and the button faces.

#include "tests/shell/win32/skin_check_dialog.h"

#include <cstddef>
#include <string>

#include "tests/shell/win32/skin_checks.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"
#include "tests/win32/screen_pixels.h"

namespace skin_check {

using screen_pixels::CaptureClient;

// Sizes the whole window so that its client area comes out at width x height: AdjustWindowRectEx
// grows the rectangle by the frame the current styles need (no menu), and SetWindowPos changes
// only the size, keeping position and z-order.
void SkinCheckDialog::SetClientSize(int width, int height) {
    RECT outer{0, 0, width, height};
    ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongW(Handle(), GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongW(Handle(), GWL_EXSTYLE)));
    ::SetWindowPos(Handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                   SWP_NOMOVE | SWP_NOZORDER);
    // Lets the resize messages be handled before callers read pane rectangles or capture pixels.
    probe::Settle();
}

// CheckCollapsed passes -kCollapseRows, so a button at y 233 lands at y 1; 0 restores the layout.
void SkinCheckDialog::PlaceButtons(int shiftY) {
    for (const ButtonPlace& b : kButtons) {
        ::MoveWindow(GetDlgItem(b.id), b.x, b.y + shiftY, kButtonWidth, kButtonHeight, TRUE);
    }
}

RECT SkinCheckDialog::ControlRect(int id) const {
    RECT r{};
    ::GetWindowRect(GetDlgItem(id), &r);
    ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void SkinCheckDialog::CheckFace(const RgbImage& shot, int buttonId, int bitmapId,
                                const char* what) {
    const check::Section section(std::string("button ") + std::to_string(buttonId) + " shows " +
                                 what + " (bitmap " + std::to_string(bitmapId) + ")");
    // The face must be exactly one button wide; the shot inside the control's rectangle is then
    // compared with it from its top-left corner, and the count and first mismatch are reported.
    const RgbImage face = ResourcePixels(bitmapId);
    CHECK_EQ(face.Width(), kButtonWidth);
    std::string first;
    const int mismatches = Mismatches(shot, ControlRect(buttonId), face, POINT{0, 0}, &first);
    CHECK_NO_MISMATCH(mismatches, first);
}

// Every pixel outside the buttons, the board display and the panes is the skin's, from row
// `skinRow` of the skin down.
void SkinCheckDialog::CheckSkin(const RgbImage& shot, int skinRow) {
    // Room for each of the four buttons, the board display and every pane.
    RECT covered[4 + 1 + shell::kPaneCount];
    int n = 0;
    for (const ButtonPlace& b : kButtons) covered[n++] = ControlRect(b.id);
    RECT display{};
    // While hidden, as when collapsed, the display contributes an empty rectangle instead of its
    // own.
    if (::IsWindowVisible(GetDlgItem(kDisplayId))) {
        ::GetWindowRect(GetDlgItem(kDisplayId), &display);
        ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&display), 2);
    }
    covered[n++] = display;
    for (int i = 0; i < shell::kPaneCount; ++i) covered[n++] = PaneRect(i);
    int mismatches = 0;
    int compared = 0;
    std::string first;
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            bool skip = false;
            for (int i = 0; i < n && !skip; ++i) skip = Inside(covered[i], x, y);
            if (skip) continue;
            ++compared;
            // skinRow shifts the lookup: collapsed with skinRow 232, client row 0 is compared with
            // skin row 232.
            const platform::Colour expected = skin_.At(x, y + skinRow);
            if (shot.At(x, y) == expected) continue;
            // Only the first mismatch is described; the rest are just counted.
            if (mismatches++ == 0) {
                first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                        ShowColour(shot.At(x, y)) + " instead of " + ShowColour(expected);
            }
        }
    }
    // Keeps the check from passing when nearly every pixel was excluded.
    CHECK(compared > 3000);
    CHECK_NO_MISMATCH(mismatches, first);
}

void SkinCheckDialog::RunScript() {
    ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    {
        // Moves the window so its client origin lands on kClientOrigin: with the outer left at 100
        // and the client left at 108, the new left is 100 + 40 - 108 = 32, putting the client at
        // 40. Topmost keeps other windows off the captures.
        RECT outer{};
        ::GetWindowRect(Handle(), &outer);
        POINT origin{0, 0};
        ::ClientToScreen(Handle(), &origin);
        ::SetWindowPos(Handle(), nullptr, outer.left + kClientOrigin.x - origin.x,
                       outer.top + kClientOrigin.y - origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    ::SetCursorPos(kPointerAway.x, kPointerAway.y);
    // The pointer is parked away from the buttons first, so none starts lit.
    probe::Settle(300);
    {
        const check::Section section("opened");
        CHECK_EQ(skin_.Width(), kSkinWidth);
        CHECK_EQ(skin_.Height(), kSkinHeight);
        // The panes are laid out for the first client area without waiting for a size change.
        const auto expected = shell::PaneRects(clientAtStart.right, clientAtStart.bottom);
        CHECK(clientAtStart.bottom > 200);
        for (int i = 0; i < shell::kPaneCount; ++i) {
            const shell::PaneRect& p = expected[static_cast<std::size_t>(i)];
            CHECK_EQ(Show(panesAtStart[i]), Show(RECT{p.left, p.top, p.right, p.bottom}));
        }
        for (const ButtonPlace& b : kButtons) {
            HWND control = GetDlgItem(b.id);
            // Masking the button type and the tab-stop bit must leave exactly BS_OWNERDRAW:
            // owner-drawn, never a tab stop.
            CHECK_EQ(::GetWindowLongW(control, GWL_STYLE) & (BS_TYPEMASK | WS_TABSTOP),
                     LONG{BS_OWNERDRAW});
        }
    }
    // The pixel checks below assume the buttons at their layout places and a client the skin's
    // size.
    PlaceButtons(0);
    SetClientSize(kSkinWidth, kSkinHeight);
    {
        const check::Section section("the skin fills the client area");
        CheckSkin(CaptureClient(Handle()), 0);
    }
    // The order keeps state each check needs: CheckPanesAfterResize ends at the skin's size, and
    // CheckCollapsed restores the expanded layout before CheckPointer.
    CheckPanesAfterResize();
    CheckPaneText(0, "Thinking...");
    CheckPaneText(1, "01:02:03");
    CheckPaneText(3, "HiScore: 1234");
    // The last argument marks a text wider than its pane, checked to be cut at the right edge.
    CheckPaneText(4, "Tokens: 8888888888 8888888888 8888888888 8888888888 8888888888", true);
    CheckHiddenPaneControls();
    CheckAutoPlayLook();
    CheckCollapsed();
    CheckPointer();
}

void CheckSkinDialog() {
    SkinCheckDialog dialog;
    // IDOK comes from the timer handler, which ends the dialog after RunScript; afterwards the
    // handle must be cleared.
    const INT_PTR result = dialog.DoModal();
    CHECK_EQ(result, INT_PTR{IDOK});
    CHECK(dialog.Handle() == nullptr);
}

}  // namespace skin_check
