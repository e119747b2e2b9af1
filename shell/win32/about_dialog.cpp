#include "shell/win32/about_dialog.h"

#include <shellapi.h>
#include <windowsx.h>

#include <cstring>

#include "build_settings.h"
#include "resources/about_ids.h"

namespace shell::win32 {
namespace {

constexpr COLORREF kLinkColour = RGB(0, 0, 255);

void OpenInBrowser(const char* address) {
    // Fire and forget: a link that cannot be opened does nothing.
    ::ShellExecuteA(nullptr, "open", address, "", nullptr, SW_SHOW);
}

// The screen rectangle of a control (hidden ones keep theirs).
RECT ScreenRect(HWND control) {
    RECT r{};
    if (control != nullptr) ::GetWindowRect(control, &r);
    return r;
}

}  // namespace

CAboutDlg::CAboutDlg(HWND parent) : DialogBase(IDD_ABOUT_BOX, parent), opener_(&OpenInBrowser) {}

CAboutDlg::~CAboutDlg() = default;

bool CAboutDlg::OnInitDialog() {
    ::SetDlgItemTextA(Handle(), IDC_ABOUT_RIGHTS, build_settings::kRightsNotice);
    return DialogBase::OnInitDialog();
}

bool CAboutDlg::OnMessage(UINT message, WPARAM /*wParam*/, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_PAINT:
            OnPaint();
            result = 0;
            return true;
        case WM_SETCURSOR: {
            // The pointer over a link shows the hand, before the class cursor would replace it.
            POINT pointer{};
            if (LOWORD(lParam) == HTCLIENT && ::GetCursorPos(&pointer) &&
                LinkAt(pointer) != nullptr) {
                ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
                result = TRUE;
                return true;
            }
            return false;
        }
        case WM_MOUSEMOVE:
            if (LinkAt(MessagePoint(lParam)) != nullptr) {
                ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
            }
            return false;
        case WM_NCDESTROY:
            // The box's last message: its statics, which used the notice font, are gone.
            noticeFont_.Reset();
            return false;
        case WM_LBUTTONDOWN: {
            const char* address = LinkAt(MessagePoint(lParam));
            if (address != nullptr && opener_) opener_(address);
            return false;
        }
        default:
            return false;
    }
}

POINT CAboutDlg::MessagePoint(LPARAM lParam) const {
    // Where the mouse message happened, which the pointer may have left since.
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ClientToScreen(Handle(), &point);
    return point;
}

const char* CAboutDlg::LinkAt(POINT screen) const {
    const RECT web = ScreenRect(GetDlgItem(IDC_ABOUT_WEB_LINK));
    if (::PtInRect(&web, screen)) return build_settings::kHomePage;
    const RECT contact = ScreenRect(GetDlgItem(IDC_ABOUT_CONTACT_LINK));
    if (::PtInRect(&contact, screen)) return build_settings::kContactPage;
    return nullptr;
}

void CAboutDlg::DrawLink(HDC dc, int areaId, const char* text) const {
    RECT area = ScreenRect(GetDlgItem(areaId));
    ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&area), 2);
    ::DrawTextA(dc, text, -1, &area, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

void CAboutDlg::SetNotice(int id, const char* text) {
    HWND control = GetDlgItem(id);
    if (control == nullptr) return;
    if (reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)) != noticeFont_.Get()) {
        ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(noticeFont_.Get()), TRUE);
    }
    // Setting the same text again would only make the static flicker.
    char shown[1024] = {};
    ::GetWindowTextA(control, shown, sizeof shown);
    if (std::strcmp(shown, text) != 0) ::SetWindowTextA(control, text);
}

void CAboutDlg::OnPaint() {
    const PaintDc paint(Handle());
    const HDC dc = paint.Get();
    {
        // The link texts in the dialog's own font, blue on the dialog's background.
        const auto dialogFont = reinterpret_cast<HFONT>(::SendMessageA(Handle(), WM_GETFONT, 0, 0));
        const Selection font(dc, dialogFont != nullptr ? static_cast<HGDIOBJ>(dialogFont)
                                                       : ::GetStockObject(DEFAULT_GUI_FONT));
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, kLinkColour);
        DrawLink(dc, IDC_ABOUT_WEB_LINK, build_settings::kHomeShort);
        DrawLink(dc, IDC_ABOUT_CONTACT_LINK, build_settings::kSupportEmail);
    }
    if (!noticeFont_) {
        // 11 pixels high, 5 wide, light; the statics keep using it until the box is destroyed.
        noticeFont_.Reset(::CreateFontA(11, 5, 0, 0, 200, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                        DEFAULT_PITCH, nullptr));
    }
    SetNotice(IDC_ABOUT_LEGAL_WARNING, build_settings::kLegalWarning);
    SetNotice(IDC_ABOUT_TRADEMARK, build_settings::kTrademarkNotice);
}

}  // namespace shell::win32
