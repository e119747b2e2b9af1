// The skinned dialog's picture buttons: the faces of the AutoPlay look and of a disabled button,
// the enabling of the hint buttons, the collapsed window with the skin from row 232, and the
// buttons lit, pressed and clicked under the real pointer.

#include <windows.h>

#include <string>

#include "shell/win32/bitmap_button.h"
#include "tests/shell/win32/skin_check_dialog.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"
#include "tests/win32/screen_pixels.h"

namespace skin_check {

using screen_pixels::CaptureClient;

namespace {

// Dispatches messages until `done` holds or `milliseconds` have passed; whether it holds. Wine
// delivers injected input a little later, and sometimes twice (once more from the X server).
template <typename Condition>
bool WaitFor(Condition done, DWORD milliseconds = 2000) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > milliseconds) return false;
        probe::Settle(20);
    }
    return true;
}

void SendMouse(DWORD flags, POINT screen = {0, 0}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    if ((flags & MOUSEEVENTF_MOVE) != 0) {
        flags |= MOUSEEVENTF_ABSOLUTE;
        const int width = ::GetSystemMetrics(SM_CXSCREEN);
        const int height = ::GetSystemMetrics(SM_CYSCREEN);
        // The system maps 0..65535 onto the screen, truncating: round up to land on the pixel.
        input.mi.dx = static_cast<LONG>((screen.x * 65536LL + width - 1) / width);
        input.mi.dy = static_cast<LONG>((screen.y * 65536LL + height - 1) / height);
    }
    input.mi.dwFlags = flags;
    ::SendInput(1, &input, sizeof input);
}

}  // namespace

void SkinCheckDialog::CheckAutoPlayLook() {
    HWND showHint = GetDlgItem(kShowHintId);
    HWND playHint = GetDlgItem(kPlayHintId);
    {
        const check::Section section("at start");
        const RgbImage shot = CaptureClient(Handle());
        CheckFace(shot, kAutoPlayId, 150, "Autoplay");
        CheckFace(shot, kShowHintId, 147, "Show Hint");
        CheckFace(shot, kPlayHintId, 144, "Play Hint");
        CheckFace(shot, kCollapseId, 138, "Collapse");
    }
    {
        const check::Section section("auto-play on");
        SetAutoPlayLook(true);
        probe::Settle();
        CHECK(!::IsWindowEnabled(showHint));
        CHECK(!::IsWindowEnabled(playHint));
        CHECK(::IsWindowEnabled(GetDlgItem(kAutoPlayId)));
        const RgbImage shot = CaptureClient(Handle());
        CheckFace(shot, kAutoPlayId, 153, "Stop");
        CheckFace(shot, kShowHintId, 163, "Show Hint disabled");
        CheckFace(shot, kPlayHintId, 162, "Play Hint disabled");
        CheckSkin(shot, 0);
    }
    {
        const check::Section section("auto-play off again");
        SetAutoPlayLook(false);
        probe::Settle();
        CHECK(::IsWindowEnabled(showHint));
        CHECK(::IsWindowEnabled(playHint));
        const RgbImage shot = CaptureClient(Handle());
        CheckFace(shot, kAutoPlayId, 150, "Autoplay");
        CheckFace(shot, kShowHintId, 147, "Show Hint");
        CheckFace(shot, kPlayHintId, 144, "Play Hint");
    }
    {
        const check::Section section("a disabled Collapse button");
        ::EnableWindow(GetDlgItem(kCollapseId), FALSE);
        probe::Settle();
        CheckFace(CaptureClient(Handle()), kCollapseId, 160, "Collapse disabled");
        ::EnableWindow(GetDlgItem(kCollapseId), TRUE);
        probe::Settle();
    }
    {
        const check::Section section("collapsed, auto-play turned off");
        m_bExpanded = 0;
        SetAutoPlayLook(true);
        SetAutoPlayLook(false);
        CHECK(!::IsWindowEnabled(showHint));
        CHECK(::IsWindowEnabled(playHint));
        m_bExpanded = 1;
        SetAutoPlayLook(false);
        CHECK(::IsWindowEnabled(showHint));
        probe::Settle();
    }
}

// Collapsed as the main window does it: the skin from row 232, the buttons moved up, the window
// 232 pixels shorter.
void SkinCheckDialog::CheckCollapsed() {
    const check::Section section("collapsed");
    m_nSkinOffsetY = kCollapseRows;
    m_bExpanded = 0;
    ::ShowWindow(GetDlgItem(kDisplayId), SW_HIDE);
    PlaceButtons(-kCollapseRows);
    SetClientSize(kSkinWidth, kSkinHeight - kCollapseRows);
    SetExpandedLook(false);
    probe::Settle();
    CHECK_EQ(Show(PaneRect(0)), Show(RECT{9, 77, 152, 94}));
    CHECK_EQ(Show(PaneRect(1)), Show(RECT{168, 77, 227, 92}));
    for (int i = 2; i < shell::kPaneCount; ++i) CHECK(PaneRect(i).bottom <= 0);
    const RgbImage shot = CaptureClient(Handle());
    CHECK_EQ(shot.Height(), kSkinHeight - kCollapseRows);
    CheckSkin(shot, kCollapseRows);
    CheckFace(shot, kCollapseId, 141, "Expand");
    CheckPaneText(0, "Playing...");

    // And back.
    m_bExpanded = 1;
    ::ShowWindow(GetDlgItem(kDisplayId), SW_SHOW);
    PlaceButtons(0);
    SetClientSize(kSkinWidth, kSkinHeight);
    SetExpandedLook(true);
    probe::Settle();
    const RgbImage expanded = CaptureClient(Handle());
    CheckSkin(expanded, 0);
    CheckFace(expanded, kCollapseId, 138, "Collapse");
}

// The real pointer: lit while over the button with the capture, pressed while held, a click
// when released over it, dark again once it leaves.
void SkinCheckDialog::CheckPointer() {
    const check::Section section("the pointer over AutoPlay");
    HWND button = GetDlgItem(kAutoPlayId);
    auto* picture =
        static_cast<shell::win32::CBitmapBtn*>(shell::win32::SubclassedControl::FromHandle(button));
    CHECK(picture == &m_btnAutoPlay);
    ::SetForegroundWindow(Handle());
    probe::Settle();
    CHECK(::GetActiveWindow() == Handle());
    const RECT r = ControlRect(kAutoPlayId);
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(Handle(), &centre);
    const auto pushed = [button] {
        return (::SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    };
    {
        const check::Section step("enters");
        SendMouse(MOUSEEVENTF_MOVE, POINT{centre.x - 5, centre.y});
        SendMouse(MOUSEEVENTF_MOVE, centre);
        CHECK(WaitFor([&] { return m_btnAutoPlay.Lit() && ::GetCapture() == button; }));
        probe::Settle();
        CheckFace(CaptureClient(Handle()), kAutoPlayId, 151, "Autoplay lit");
        HCURSOR hand = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32649));
        CHECK(hand != nullptr && ::GetCursor() == hand);
    }
    {
        const check::Section step("pressed");
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        CHECK(WaitFor(pushed));
        probe::Settle();
        CheckFace(CaptureClient(Handle()), kAutoPlayId, 152, "Autoplay pressed");
        SendMouse(MOUSEEVENTF_LEFTUP);
        CHECK(WaitFor([&] { return clicks == 1; }));
        CHECK(!pushed());
    }
    {
        const check::Section step("leaves");
        // The first move comes back lit (the button takes the capture again); the next ones,
        // away from it, end the light.
        SendMouse(MOUSEEVENTF_MOVE, POINT{centre.x + 2, centre.y});
        probe::Settle();
        POINT away = kPointerAway;
        CHECK(WaitFor([&] {
            SendMouse(MOUSEEVENTF_MOVE, away);
            ++away.x;
            probe::Settle(50);
            return !m_btnAutoPlay.Lit() && ::GetCapture() == nullptr;
        }));
        CheckFace(CaptureClient(Handle()), kAutoPlayId, 150, "Autoplay");
    }
}

}  // namespace skin_check
