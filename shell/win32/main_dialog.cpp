#include "shell/win32/main_dialog.h"

#include <ctime>

#include "controller/status_text.h"
#include "game/location_state.h"
#include "platform/system.h"
#include "platform/win32/handles.h"
#include "resources/app_ids.h"
#include "screen/random.h"
#include "shell/config.h"
#include "shell/main_window_layout.h"
#include "shell/win32/about_dialog.h"
#include "shell/win32/options_dialog.h"

namespace shell::win32 {
namespace {

using platform::win32::FromHwnd;

void MoveChild(HWND dialog, int id, const PixelPlace& place) {
    ::MoveWindow(::GetDlgItem(dialog, id), place.x, place.y, place.width, place.height, TRUE);
}

// Gives `window` the outer size whose client area is `client`: first as the system works it out
// for a menu bar of one line, then corrected by what the window really gives.
void FitClientToSkin(HWND window, SIZE client) {
    RECT outer{0, 0, client.cx, client.cy};
    ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE)),
                         ::GetMenu(window) != nullptr,
                         static_cast<DWORD>(::GetWindowLongW(window, GWL_EXSTYLE)));
    FitClientArea(WindowSize{client.cx, client.cy},
                  WindowSize{outer.right - outer.left, outer.bottom - outer.top},
                  [window](WindowSize size) {
                      ::SetWindowPos(window, nullptr, 0, 0, size.width, size.height,
                                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                      RECT area{};
                      ::GetClientRect(window, &area);
                      return WindowSize{area.right - area.left, area.bottom - area.top};
                  });
}

// A child's rectangle in the dialog's client coordinates.
RECT ChildRect(HWND dialog, int id) {
    RECT r{};
    HWND child = ::GetDlgItem(dialog, id);
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void OpenPage(const std::string& address) {
    // Fire-and-forget: the shell's answer changes nothing here.
    ::ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOW);
}

}  // namespace

CBaseTemplateDlg::CBaseTemplateDlg()
    : CSkinDialog(IDD_MAIN_DIALOG, IDB_SKIN, nullptr),
      reader_(settings_),
      display_(settings_),
      icon_(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_MAIN_ICON))),
      controller_(engine_, reader_, display_.Logic(), *this, settings_) {}

CBaseTemplateDlg::~CBaseTemplateDlg() {
    if (folderIcon_ != nullptr) ::DestroyIcon(folderIcon_);
    if (playIcon_ != nullptr) ::DestroyIcon(playIcon_);
}

platform::WindowHandle CBaseTemplateDlg::DialogWindow() { return FromHwnd(Handle()); }

platform::WindowHandle CBaseTemplateDlg::AutoPlayButton() {
    return FromHwnd(GetDlgItem(IDC_AUTOPLAY));
}

void CBaseTemplateDlg::SetPaneText(int index, const std::string& text, bool redraw) {
    if (index < 0) return;
    // The controller writes the status on every tick; the same text needs no repaint.
    if (PaneText(index) == text) return;
    CSkinDialog::SetPaneText(static_cast<unsigned>(index), text, redraw);
    // The status reaches a user whose window is hidden in the tray through the icon's tip.
    if (index == controller::kStatusPane) tray_.SetTip(text);
}

void CBaseTemplateDlg::SetAutoPlayLook(bool on) { CSkinDialog::SetAutoPlayLook(on); }

bool CBaseTemplateDlg::OnInitDialog() {
    CSkinDialog::OnInitDialog();
    HWND window = Handle();
    ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
    display_.Attach(IDC_DISPLAY, window, reader_);
    folderIcon_ = static_cast<HICON>(::LoadImageA(
        ::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_FOLDER_SMALL), IMAGE_ICON, 16, 16, 0));
    playIcon_ = static_cast<HICON>(::LoadImageA(
        ::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_PLAY_SMALL), IMAGE_ICON, 16, 16, 0));
    // The click points inside a target draw from this sequence.
    screen::SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    settings_ = LoadSettings();
    if (settings_.AlwaysOnTop) ::SetForegroundWindow(window);
    ApplyTopmost();
    if (settings_.PlaySoundOnStart2 && !settings_.SoundFile.empty()) {
        PlaySoundFile(settings_.SoundFile);
    }
    reader_.SkipOwnWindow(FromHwnd(window));
    tray_.Fill(window, icon_);
    PlaceButtons();
    ApplyDpiLayout();
    // The statistics panes, the monitor and the clock-enable timers.
    controller_.Start();
    return true;
}

void CBaseTemplateDlg::PlaceButtons() {
    HWND window = Handle();
    MoveChild(window, IDC_SHOW_HINT, kShowHintPlace);
    MoveChild(window, IDC_PLAY_HINT, kPlayHintPlace);
    MoveChild(window, IDC_AUTOPLAY, kAutoPlayPlace);
    MoveChild(window, IDC_COLLAPSE, kCollapsePlace);
}

// The window is as large as its skin needs (the client area is the skin's size) at every dpi:
// the frame, the caption and the menu bar get what they take at this dpi, which only the window
// itself knows once its menu bar is laid out for its width. The buttons and the panes keep their
// pixel places; the board display gets its high-dpi place above 96 dpi.
void CBaseTemplateDlg::ApplyDpiLayout() {
    HWND window = Handle();
    int dpiX = 96;
    int dpiY = 96;
    if (HDC screenDc = ::GetDC(nullptr); screenDc != nullptr) {
        dpiX = ::GetDeviceCaps(screenDc, LOGPIXELSX);
        dpiY = ::GetDeviceCaps(screenDc, LOGPIXELSY);
        ::ReleaseDC(nullptr, screenDc);
    }
    const SIZE skin = BitmapSize(m_bmpSkin.Get());
    if (skin.cx > 0 && skin.cy > 0) FitClientToSkin(window, skin);
    if (const std::optional<PixelPlace> place = HighDpiDisplayPlace(ScreenDpi(dpiX, dpiY))) {
        MoveChild(window, IDC_DISPLAY, *place);
        return;
    }
    // The board display keeps its template rectangle, but within the client area: with a wider
    // dialog font (Wine substitutes its own for MS Sans Serif) it would reach past the skin,
    // where nothing paints it.
    const RECT display = ChildRect(window, IDC_DISPLAY);
    if (skin.cx > 0 && display.right > skin.cx) {
        ::MoveWindow(GetDlgItem(IDC_DISPLAY), display.left, display.top, skin.cx - display.left,
                     display.bottom - display.top, TRUE);
    }
}

void CBaseTemplateDlg::ApplyTopmost() {
    ::SetWindowPos(Handle(), settings_.AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE);
}

bool CBaseTemplateDlg::OnCommand(int id, int notifyCode) {
    switch (id) {
        case IDC_AUTOPLAY:
            controller_.OnAutoPlay();
            return true;
        case IDC_SHOW_HINT:
            controller_.OnShowHint();
            return true;
        case IDC_PLAY_HINT:
            controller_.OnPlayHint();
            return true;
        case IDC_COLLAPSE:
            CollapseOrExpand();
            return true;
        case ID_ROOM_POGO:
            OpenPage(RoomAddress(GameSite(), Room::kPogo));
            return true;
        case ID_ROOM_CLASSIC:
            OpenPage(RoomAddress(GameSite(), Room::kClassic));
            return true;
        case ID_ROOM_SPEEDY:
            OpenPage(RoomAddress(GameSite(), Room::kSpeedy));
            return true;
        case ID_ROOM_CUSTOM:
            OpenPage(RoomAddress(GameSite(), Room::kCustom));
            return true;
        case ID_OPTIONS_PROGRAM:
        case ID_TRAY_OPTIONS:
            ShowOptions();
            return true;
        case ID_HELP_ABOUT: {
            CAboutDlg about(Handle());
            about.DoModal();
            return true;
        }
        case ID_OPTIONS_REQUEST_FEATURE:
            support_.RequestAFeature();
            return true;
        case ID_HELP_WEBSITE:
            support_.Forum();
            return true;
        case ID_HELP_INSTRUCTIONS:
            support_.HelpFile();
            return true;
        case ID_HELP_BUG_REPORT:
            // The browser window the reader last found, none before a game was seen.
            support_.BugReport("hlpmenu",
                               platform::win32::ToHwnd(reader_.Location().LastGameWindow));
            return true;
        case ID_TRAY_RESTORE:
            RestoreFromTray();
            return true;
        case IDCANCEL:
            // Escape on the keyboard. The main window lives as long as the program, so it is no
            // way out: the close box, Exit and the tray menu's Exit close it (WM_CLOSE).
            return true;
        case ID_APP_EXIT:
            // Closes through WM_CLOSE, which removes the tray icon first.
            ::SendMessageW(Handle(), WM_CLOSE, 0, 0);
            return true;
        default:
            return CSkinDialog::OnCommand(id, notifyCode);
    }
}

bool CBaseTemplateDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_MINIMIZE && settings_.MinimizeToTray) {
                platform::Os().SetTimer(DialogWindow(), controller::kTrayTimer, 100,
                                        [this] { HideToTray(); });
            }
            return false;  // the command takes its default course
        case WM_PAINT:
            if (::IsIconic(Handle())) {
                PaintIcon();
                result = 0;
                return true;
            }
            break;
        case WM_QUERYDRAGICON:
            result = reinterpret_cast<LRESULT>(icon_);
            return true;
        case kTrayNotifyMessage:
            OnTrayNotify(wParam, lParam);
            result = 0;
            return true;
        case WM_CLOSE:
            tray_.Remove();
            EndDialog(IDCANCEL);
            result = 0;
            return true;
        default:
            break;
    }
    return CSkinDialog::OnMessage(message, wParam, lParam, result);
}

// The options dialog edits a copy of the settings. On OK the copy goes to the settings file, the
// program then runs with what the file holds, and the window's placement follows "Always on
// top".
void CBaseTemplateDlg::ShowOptions() {
    CProgramOptions options(Handle(), settings_, folderIcon_, playIcon_);
    if (options.DoModal() != IDOK) return;
    SaveSettings(options.Values());
    settings_ = LoadSettings();
    ApplyTopmost();
}

void CBaseTemplateDlg::HideToTray() {
    platform::Os().KillTimer(DialogWindow(), controller::kTrayTimer);
    ::ShowWindow(Handle(), SW_HIDE);
    tray_.Add();
}

void CBaseTemplateDlg::RestoreFromTray() {
    ::ShowWindow(Handle(), SW_RESTORE);
    tray_.Remove();
}

void CBaseTemplateDlg::OnTrayNotify(WPARAM iconId, LPARAM mouseMessage) {
    if (iconId != kTrayIconId) return;
    switch (mouseMessage) {
        case WM_CONTEXTMENU:
        case WM_RBUTTONDOWN:
            ShowTrayMenu();
            break;
        case WM_LBUTTONDBLCLK:
            RestoreFromTray();
            ::SetForegroundWindow(Handle());
            break;
        default:
            break;
    }
}

void CBaseTemplateDlg::ShowTrayMenu() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    HWND window = Handle();
    ::SetForegroundWindow(window);
    HMENU menu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_TRAY_MENU));
    if (menu == nullptr) return;
    if (HMENU popup = ::GetSubMenu(menu, 0); popup != nullptr) {
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN, cursor.x,
                         cursor.y, 0, window, nullptr);
        // Lets the menu close when the user clicks elsewhere.
        ::PostMessageA(window, WM_NULL, 0, 0);
    }
    ::DestroyMenu(menu);
}

void CBaseTemplateDlg::CollapseOrExpand() {
    HWND window = Handle();
    RECT outer{};
    ::GetWindowRect(window, &outer);
    constexpr int kButtons[] = {IDC_AUTOPLAY, IDC_SHOW_HINT, IDC_PLAY_HINT, IDC_COLLAPSE};
    RECT places[4];
    for (int i = 0; i < 4; ++i) places[i] = ChildRect(window, kButtons[i]);
    m_nSkinOffsetY = kCollapseOffset;
    const bool collapse = m_bExpanded != 0;
    const int shift = collapse ? -kCollapseOffset : kCollapseOffset;
    ::ShowWindow(GetDlgItem(IDC_DISPLAY), collapse ? SW_HIDE : SW_SHOW);
    for (int i = 0; i < 4; ++i) {
        const RECT& r = places[i];
        ::MoveWindow(GetDlgItem(kButtons[i]), r.left, r.top + shift, r.right - r.left,
                     r.bottom - r.top, TRUE);
    }
    ::MoveWindow(window, outer.left, outer.top, outer.right - outer.left,
                 outer.bottom - outer.top + shift, TRUE);
    if (collapse) {
        ::EnableWindow(GetDlgItem(IDC_SHOW_HINT), FALSE);
    } else {
        ::EnableWindow(GetDlgItem(IDC_SHOW_HINT), controller_.AutoPlay() ? FALSE : TRUE);
    }
    ::SetWindowTextA(GetDlgItem(IDC_COLLAPSE), collapse ? "Expand" : "Collapse");
    m_bExpanded = collapse ? 0 : 1;
    SetExpandedLook(!collapse);
}

void CBaseTemplateDlg::PaintIcon() {
    PaintDc paint(Handle());
    ::SendMessageW(Handle(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(paint.Get()), 0);
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const int x = (client.right - client.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(paint.Get(), x, y, icon_);
}

}  // namespace shell::win32
