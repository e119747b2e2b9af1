// The skinned dialog's status panes: texts in white inside their rectangles only, shown once
// repainted and gone with an empty text; the hidden pane controls that answer WM_GETTEXT; and
// the panes' places after size changes and while minimised.

#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/shell/win32/skin_check_dialog.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"
#include "tests/win32/screen_pixels.h"

namespace skin_check {

using screen_pixels::CaptureClient;

// The text appears once the pane is repainted, in white, inside its rectangle only.
void SkinCheckDialog::CheckPaneText(unsigned pane, const std::string& text, bool longerThanPane) {
    const check::Section section("pane " + std::to_string(pane) + " shows \"" + text + "\"");
    const RECT area = PaneRect(static_cast<int>(pane));
    const RgbImage before = CaptureClient(Handle());
    CHECK(SetPaneText(pane, text, false));
    CHECK_EQ(PaneText(static_cast<int>(pane)), text);
    probe::Settle();
    {
        const check::Section quiet("without redraw, nothing shows yet");
        CHECK_EQ(Compare(before, CaptureClient(Handle()), area).count, 0);
    }
    // The whole window: the text must keep to its pane by itself.
    ::InvalidateRect(Handle(), nullptr, FALSE);
    probe::Settle();
    const Change change = Compare(before, CaptureClient(Handle()), area);
    CHECK(change.count > 20);
    CHECK_EQ(change.outside, 0);
    if (change.outside != 0)
        std::printf("  changed %s, pane %s\n", Show(change.bounds).c_str(), Show(area).c_str());
    // Blending towards white only brightens; the strokes' cores are white.
    CHECK_EQ(change.darker, 0);
    CHECK(change.white > 0);
    if (longerThanPane) {
        // One line, cut at the pane's right edge (not wrapped at a space before it).
        CHECK(change.bounds.right >= area.right - 3);
    }
    {
        const check::Section back("an empty text brings the skin back");
        CHECK(SetPaneText(pane, "", true));
        probe::Settle();
        CHECK_EQ(Compare(before, CaptureClient(Handle()), area).count, 0);
    }
}

void SkinCheckDialog::CheckHiddenPaneControls() {
    const check::Section section("the hidden pane controls");
    const char* const texts[] = {"Monitoring game...", "00:12:34", "Games: 3", "HiScore: 1200",
                                 "Tokens: 45"};
    for (int i = 0; i < shell::kPaneCount; ++i) {
        const check::Section one("pane " + std::to_string(i));
        CHECK(SetPaneText(static_cast<unsigned>(i), texts[i], false));
        HWND control = GetDlgItem(kPaneControlBase + i);
        CHECK(control != nullptr);
        char answer[64] = {};
        ::SendMessageA(control, WM_GETTEXT, sizeof answer, reinterpret_cast<LPARAM>(answer));
        CHECK_EQ(std::string(answer), std::string(texts[i]));
        const LONG style = ::GetWindowLongW(control, GWL_STYLE);
        CHECK(!::IsWindowVisible(control));
        CHECK(!::IsWindowEnabled(control));
        CHECK((style & WS_TABSTOP) == 0);
    }
    {
        const check::Section beyond("an index above 4 changes nothing");
        CHECK(!SetPaneText(5, "five", true));
        CHECK(!SetPaneText(static_cast<unsigned>(-1), "minus one", true));
        CHECK(GetDlgItem(kPaneControlBase + 5) == nullptr);
        for (int i = 0; i < shell::kPaneCount; ++i) CHECK_EQ(PaneText(i), std::string(texts[i]));
    }
    for (int i = 0; i < shell::kPaneCount; ++i) SetPaneText(static_cast<unsigned>(i), "", true);
    probe::Settle();
}

void SkinCheckDialog::CheckPanesAfterResize() {
    struct Case {
        int width;
        int height;
        RECT panes[shell::kPaneCount];
    };
    // clang-format off
    const Case cases[] = {
        // The skin's own size.
        {227, 328, {{9, 309, 152, 326}, {168, 309, 227, 324}, {9, 190, 111, 203},
                    {112, 190, 222, 203}, {9, 208, 222, 223}}},
        // Larger, as at high dpi: the panes keep to the bottom-right corner.
        {233, 360, {{9, 341, 158, 358}, {174, 341, 233, 356}, {15, 222, 117, 235},
                    {118, 222, 228, 235}, {15, 240, 228, 255}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const check::Section section("client " + std::to_string(c.width) + " x " +
                                     std::to_string(c.height));
        SetClientSize(c.width, c.height);
        RECT client{};
        ::GetClientRect(Handle(), &client);
        CHECK_EQ(client.right, c.width);
        CHECK_EQ(client.bottom, c.height);
        for (int i = 0; i < shell::kPaneCount; ++i) {
            const check::Section pane("pane " + std::to_string(i));
            CHECK_EQ(Show(PaneRect(i)), Show(c.panes[i]));
            // Its hidden text control lies over it.
            CHECK_EQ(Show(ControlRect(kPaneControlBase + i)), Show(c.panes[i]));
        }
    }
    {
        const check::Section section("minimised: the panes stay");
        const RECT before = PaneRect(0);
        ::ShowWindow(Handle(), SW_MINIMIZE);
        probe::Settle();
        CHECK_EQ(Show(PaneRect(0)), Show(before));
        ::ShowWindow(Handle(), SW_RESTORE);
        probe::Settle();
        CHECK_EQ(Show(PaneRect(0)), Show(before));
    }
    SetClientSize(kSkinWidth, kSkinHeight);
}

}  // namespace skin_check
