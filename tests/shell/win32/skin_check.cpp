// The skinned dialog on Windows, checked against the pixels on the screen: the skin fills the
// client area, pane texts appear in white inside their rectangles only, the hidden pane controls
// answer WM_GETTEXT, the AutoPlay look swaps the button faces and enables the hint buttons as
// it should, the panes follow size changes, the collapsed window shows the skin from row 232,
// and the buttons light up, press and click under the real pointer. The dialog runs modally;
// its first timer tick runs the script and ends it. Before it, the dialog framework on its own:
// the data exchange of a check box, a trackbar, a list and an edit field through OK and Cancel.
// Prints each failure and "N passed, N failed"; exits non-zero on any failure.

#include <windows.h>
// after windows.h, whose types it uses
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/rgb_image.h"
#include "shell/win32/data_exchange.h"
#include "shell/win32/dialog_base.h"
#include "shell/win32/gdi_objects.h"
#include "shell/win32/skin_dialog.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"
#include "tests/win32/screen_pixels.h"

namespace {

using platform::RgbImage;
using shell::win32::CSkinDialog;

constexpr int kTemplate = 300;
constexpr int kSkin = 156;
constexpr int kDisplayId = 1009;
constexpr UINT_PTR kScriptTimer = 1;
// Where the dialog's client area sits on the screen, and where the pointer rests meanwhile.
constexpr POINT kClientOrigin{40, 40};
constexpr POINT kPointerAway{1200, 960};
// The skin's size, the client area of the expanded window.
constexpr int kSkinWidth = 227;
constexpr int kSkinHeight = 328;
constexpr int kCollapseRows = 232;

struct ButtonPlace {
    int id;
    int x;
    int y;
};
// The main window's button layout in client pixels; every button is 100 x 34, its pictures' size.
constexpr ButtonPlace kButtons[] = {
    {1004, 12, 233}, {1005, 12, 268}, {1003, 116, 233}, {1006, 116, 268}};
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 34;

using screen_pixels::CaptureClient;
using screen_pixels::TopDown32;

// The pixels of one of the program's bitmap resources.
RgbImage ResourcePixels(int id) {
    const shell::win32::OwnedBitmap bitmap = shell::win32::LoadResourceBitmap(id);
    const SIZE size = shell::win32::BitmapSize(bitmap.Get());
    if (size.cx <= 0 || size.cy <= 0) return {};
    const shell::win32::WindowDc screen(nullptr, shell::win32::WindowDc::Area::kClient);
    BITMAPINFO info = TopDown32(size.cx, size.cy);
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(size.cx) * size.cy * 4);
    if (::GetDIBits(screen.Get(), bitmap.Get(), 0, static_cast<UINT>(size.cy), bits.data(), &info,
                    DIB_RGB_COLORS) != size.cy) {
        return {};
    }
    return screen_pixels::FromTopDown32(bits.data(), size.cx, size.cy);
}

bool Inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

std::string Show(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

std::string ShowColour(platform::Colour c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", platform::RedOf(c), platform::GreenOf(c),
                  platform::BlueOf(c));
    return text;
}

// Pixels of `area` (in `shot`) that differ from `reference` read from `from`; the first one is
// named in `first`.
int Mismatches(const RgbImage& shot, const RECT& area, const RgbImage& reference, POINT from,
               std::string* first = nullptr) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const platform::Colour seen = shot.At(x, y);
            const platform::Colour expected =
                reference.At(x - area.left + from.x, y - area.top + from.y);
            if (seen == expected) continue;
            if (count++ == 0 && first != nullptr) {
                *first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                         ShowColour(seen) + " instead of " + ShowColour(expected);
            }
        }
    }
    return count;
}

// Records one check: no pixel differed (else how many, and the first).
#define CHECK_NO_MISMATCH(count, first)                                                       \
    ::check::Record((count) == 0, std::to_string(count) + " pixels differ, first " + (first), \
                    __FILE__, __LINE__)

// The pixels where two shots of the same window differ.
struct Change {
    int count = 0;
    int outside = 0;  // changed pixels outside `area`
    int white = 0;    // changed pixels that became pure white
    int darker = 0;   // changed pixels that lost brightness in some channel
    RECT bounds{};
};

Change Compare(const RgbImage& before, const RgbImage& after, const RECT& area) {
    Change change;
    change.bounds = RECT{after.Width(), after.Height(), 0, 0};
    for (int y = 0; y < after.Height(); ++y) {
        for (int x = 0; x < after.Width(); ++x) {
            const platform::Colour a = before.At(x, y);
            const platform::Colour b = after.At(x, y);
            if (a == b) continue;
            ++change.count;
            if (!Inside(area, x, y)) ++change.outside;
            if (b == platform::Rgb(255, 255, 255)) ++change.white;
            if (platform::RedOf(b) < platform::RedOf(a) ||
                platform::GreenOf(b) < platform::GreenOf(a) ||
                platform::BlueOf(b) < platform::BlueOf(a)) {
                ++change.darker;
            }
            change.bounds.left = std::min<LONG>(change.bounds.left, x);
            change.bounds.top = std::min<LONG>(change.bounds.top, y);
            change.bounds.right = std::max<LONG>(change.bounds.right, x + 1);
            change.bounds.bottom = std::max<LONG>(change.bounds.bottom, y + 1);
        }
    }
    return change;
}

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

class SkinCheckDialog final : public CSkinDialog {
public:
    SkinCheckDialog() : CSkinDialog(kTemplate, kSkin, nullptr) {}

    int clicks = 0;
    // The pane rectangles right after initialisation, before any size change of the check.
    RECT panesAtStart[shell::kPaneCount]{};
    RECT clientAtStart{};

protected:
    bool OnInitDialog() override {
        CSkinDialog::OnInitDialog();
        for (int i = 0; i < shell::kPaneCount; ++i) panesAtStart[i] = PaneRect(i);
        ::GetClientRect(Handle(), &clientAtStart);
        ::SetTimer(Handle(), kScriptTimer, 100, nullptr);
        return true;
    }

    bool OnCommand(int id, int notifyCode) override {
        if (id == kAutoPlayId && notifyCode == BN_CLICKED) {
            ++clicks;
            return true;
        }
        return CSkinDialog::OnCommand(id, notifyCode);
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message == WM_TIMER && wParam == kScriptTimer) {
            ::KillTimer(Handle(), kScriptTimer);
            RunScript();
            EndDialog(IDOK);
            result = 0;
            return true;
        }
        return CSkinDialog::OnMessage(message, wParam, lParam, result);
    }

private:
    void RunScript();
    void SetClientSize(int width, int height);
    void PlaceButtons(int shiftY);
    // A control's rectangle in client coordinates.
    RECT ControlRect(int id) const;
    void CheckFace(const RgbImage& shot, int buttonId, int bitmapId, const char* what);
    void CheckSkin(const RgbImage& shot, int skinRow);
    void CheckPaneText(unsigned pane, const std::string& text, bool longerThanPane = false);
    void CheckPanesAfterResize();
    void CheckAutoPlayLook();
    void CheckCollapsed();
    void CheckPointer();
    void CheckHiddenPaneControls();

    RgbImage skin_ = ResourcePixels(kSkin);
};

void SkinCheckDialog::SetClientSize(int width, int height) {
    RECT outer{0, 0, width, height};
    ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongW(Handle(), GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongW(Handle(), GWL_EXSTYLE)));
    ::SetWindowPos(Handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                   SWP_NOMOVE | SWP_NOZORDER);
    probe::Settle();
}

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
    const RgbImage face = ResourcePixels(bitmapId);
    CHECK_EQ(face.Width(), kButtonWidth);
    std::string first;
    const int mismatches = Mismatches(shot, ControlRect(buttonId), face, POINT{0, 0}, &first);
    CHECK_NO_MISMATCH(mismatches, first);
}

// Every pixel outside the buttons, the board display and the panes is the skin's, from row
// `skinRow` of the skin down.
void SkinCheckDialog::CheckSkin(const RgbImage& shot, int skinRow) {
    RECT covered[4 + 1 + shell::kPaneCount];
    int n = 0;
    for (const ButtonPlace& b : kButtons) covered[n++] = ControlRect(b.id);
    RECT display{};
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
            const platform::Colour expected = skin_.At(x, y + skinRow);
            if (shot.At(x, y) == expected) continue;
            if (mismatches++ == 0) {
                first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                        ShowColour(shot.At(x, y)) + " instead of " + ShowColour(expected);
            }
        }
    }
    CHECK(compared > 3000);
    CHECK_NO_MISMATCH(mismatches, first);
}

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

void SkinCheckDialog::RunScript() {
    ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    {
        RECT outer{};
        ::GetWindowRect(Handle(), &outer);
        POINT origin{0, 0};
        ::ClientToScreen(Handle(), &origin);
        ::SetWindowPos(Handle(), nullptr, outer.left + kClientOrigin.x - origin.x,
                       outer.top + kClientOrigin.y - origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    ::SetCursorPos(kPointerAway.x, kPointerAway.y);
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
            CHECK_EQ(::GetWindowLongW(control, GWL_STYLE) & (BS_TYPEMASK | WS_TABSTOP),
                     LONG{BS_OWNERDRAW});
        }
    }
    PlaceButtons(0);
    SetClientSize(kSkinWidth, kSkinHeight);
    {
        const check::Section section("the skin fills the client area");
        CheckSkin(CaptureClient(Handle()), 0);
    }
    CheckPanesAfterResize();
    CheckPaneText(0, "Thinking...");
    CheckPaneText(1, "01:02:03");
    CheckPaneText(3, "HiScore: 1234");
    CheckPaneText(4, "Tokens: 8888888888 8888888888 8888888888 8888888888 8888888888", true);
    CheckHiddenPaneControls();
    CheckAutoPlayLook();
    CheckCollapsed();
    CheckPointer();
}

// ---- the dialog framework: data exchange, OK and Cancel ----

constexpr int kExchangeTemplate = 301;
constexpr int kSoundId = 2001;
constexpr int kSpeedId = 2002;
constexpr int kPlayTimeId = 2003;
constexpr int kFileId = 2004;

struct Fields {
    bool sound = false;
    int speed = 0;
    int playTime = 0;
    std::string file;
};

// A dialog over `Fields` that, at its first timer tick, records what its controls show, lets
// `edit` change them as a user would, and presses `button` (IDOK or IDCANCEL).
class ExchangeDialog final : public shell::win32::DialogBase {
public:
    ExchangeDialog(Fields& fields, int button, void (*edit)(HWND dialog))
        : DialogBase(kExchangeTemplate, nullptr), fields_(fields), button_(button), edit_(edit) {}

    Fields shown;  // what the controls showed after loading

protected:
    bool OnInitDialog() override {
        HWND playTime = GetDlgItem(kPlayTimeId);
        for (const char* entry :
             {"1 hour", "2 hours", "4 hours", "8 hours", "16 hours", "24 hours", "never stop"}) {
            ::SendMessageA(playTime, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        }
        ::SendMessageW(GetDlgItem(kSpeedId), TBM_SETRANGE, FALSE, MAKELPARAM(1, 10));
        DialogBase::OnInitDialog();
        ::SetTimer(Handle(), kScriptTimer, 50, nullptr);
        return true;
    }

    void DoDataExchange(shell::win32::DataExchange& dx) override {
        shell::win32::ExchangeCheck(dx, kSoundId, fields_.sound);
        shell::win32::ExchangeSlider(dx, kSpeedId, fields_.speed);
        shell::win32::ExchangeComboIndex(dx, kPlayTimeId, fields_.playTime);
        shell::win32::ExchangeText(dx, kFileId, fields_.file);
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message != WM_TIMER || wParam != kScriptTimer) {
            return DialogBase::OnMessage(message, wParam, lParam, result);
        }
        ::KillTimer(Handle(), kScriptTimer);
        shown.sound = ::IsDlgButtonChecked(Handle(), kSoundId) == BST_CHECKED;
        shown.speed = static_cast<int>(::SendDlgItemMessageW(Handle(), kSpeedId, TBM_GETPOS, 0, 0));
        shown.playTime =
            static_cast<int>(::SendDlgItemMessageW(Handle(), kPlayTimeId, CB_GETCURSEL, 0, 0));
        char text[MAX_PATH] = {};
        ::GetDlgItemTextA(Handle(), kFileId, text, sizeof text);
        shown.file = text;
        edit_(Handle());
        ::SendMessageW(GetDlgItem(button_), BM_CLICK, 0, 0);
        result = 0;
        return true;
    }

private:
    Fields& fields_;
    int button_;
    void (*edit_)(HWND dialog);
};

void EditAsUser(HWND dialog) {
    ::CheckDlgButton(dialog, kSoundId, BST_UNCHECKED);
    ::SendDlgItemMessageW(dialog, kSpeedId, TBM_SETPOS, TRUE, 9);
    ::SendDlgItemMessageW(dialog, kPlayTimeId, CB_SETCURSEL, 6, 0);
    ::SetDlgItemTextA(dialog, kFileId, "C:\\sounds\\bell 2.wav");
}

void CheckDialogFramework() {
    const check::Section section("dialog framework");
    {
        const check::Section step("OK loads the controls, then saves what the user changed");
        Fields fields{true, 4, 2, "Quorvex.wav"};
        ExchangeDialog dialog(fields, IDOK, EditAsUser);
        CHECK_EQ(dialog.DoModal(), INT_PTR{IDOK});
        CHECK(dialog.Handle() == nullptr);
        CHECK(dialog.shown.sound);
        CHECK_EQ(dialog.shown.speed, 4);
        CHECK_EQ(dialog.shown.playTime, 2);
        CHECK_EQ(dialog.shown.file, std::string("Quorvex.wav"));
        CHECK(!fields.sound);
        CHECK_EQ(fields.speed, 9);
        CHECK_EQ(fields.playTime, 6);
        CHECK_EQ(fields.file, std::string("C:\\sounds\\bell 2.wav"));
    }
    {
        const check::Section step("Cancel saves nothing");
        Fields fields{false, 7, 0, ""};
        ExchangeDialog dialog(fields, IDCANCEL, EditAsUser);
        CHECK_EQ(dialog.DoModal(), INT_PTR{IDCANCEL});
        CHECK(!dialog.shown.sound);
        CHECK_EQ(dialog.shown.speed, 7);
        CHECK_EQ(dialog.shown.file, std::string());
        CHECK(!fields.sound);
        CHECK_EQ(fields.speed, 7);
        CHECK_EQ(fields.playTime, 0);
        CHECK_EQ(fields.file, std::string());
    }
    {
        const check::Section step("a list index outside the list shows no entry, and stays none");
        Fields fields{false, 1, 9, "x"};
        ExchangeDialog dialog(fields, IDOK, [](HWND) {});
        CHECK_EQ(dialog.DoModal(), INT_PTR{IDOK});
        CHECK_EQ(dialog.shown.playTime, -1);
        CHECK_EQ(fields.playTime, -1);
        CHECK_EQ(fields.file, std::string("x"));
    }
    {
        const check::Section step("a template the program lacks");
        shell::win32::DialogBase missing(999, nullptr);
        CHECK_EQ(missing.DoModal(), INT_PTR{-1});
    }
}

}  // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    CheckDialogFramework();
    SkinCheckDialog dialog;
    const INT_PTR result = dialog.DoModal();
    CHECK_EQ(result, INT_PTR{IDOK});
    CHECK(dialog.Handle() == nullptr);
    return check::Summary();
}
