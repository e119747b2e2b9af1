// The About box on Windows (run under Wine): it runs modally while a timer-driven script checks
// its layout, the notices' texts and font, the blue link texts, the hand cursor over the links
// only, what a click opens, and that OK closes it and frees the font. Prints each failure and
// "N passed, N failed"; exits non-zero on any.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "build_settings.h"
#include "platform/rgb_image.h"
#include "resources/about_ids.h"
#include "shell/win32/about_dialog.h"
#include "tests/win32/check.h"
#include "tests/win32/probe_window.h"
#include "tests/win32/screen_pixels.h"
#include "tests/win32/window_lookup.h"

namespace {

using shell::win32::CAboutDlg;
using window_lookup::ChildWithText;
using window_lookup::WindowText;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

using screen_pixels::CaptureClient;

bool IsLinkBlue(platform::Colour c) {
    return platform::BlueOf(c) >= 200 && platform::RedOf(c) <= 80 && platform::GreenOf(c) <= 80;
}

// A control's rectangle in its dialog's client coordinates.
RECT ClientRectOf(HWND dialog, HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

POINT ScreenCentre(HWND control) {
    RECT r{};
    ::GetWindowRect(control, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::string Show(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

class AboutScript {
public:
    AboutScript(CAboutDlg& about, std::vector<std::string>& opened)
        : about_(about), opened_(opened) {}

    void Run() {
        box_ = about_.Handle();
        CHECK(box_ != nullptr);
        if (box_ == nullptr) return;
        ::InvalidateRect(box_, nullptr, TRUE);
        ::UpdateWindow(box_);
        probe::Settle(300);
        CheckLayout();
        CheckNotices();
        CheckLinkTexts();
        CheckCursor();
        CheckClicks();
        {
            const check::Section section("OK closes the box");
            noticeFont = about_.NoticeFont();
            ::SendMessageA(::GetDlgItem(box_, IDOK), BM_CLICK, 0, 0);
        }
    }

    // Whether the script can run: the modal loop shows the box only once its queue first runs
    // empty, and a tick that came due while the box was being made comes before that.
    bool ReadyToRun() const {
        const HWND box = about_.Handle();
        return box == nullptr || ::IsWindowVisible(box);
    }

    HFONT noticeFont = nullptr;

private:
    void CheckLayout();
    void CheckNotices();
    void CheckLinkTexts();
    void CheckCursor();
    void CheckClicks();
    // The cursor the box sets with the pointer at `screen`, as the system asks it.
    HCURSOR CursorAt(POINT screen);
    void ClickAt(POINT screen);

    CAboutDlg& about_;
    std::vector<std::string>& opened_;
    HWND box_ = nullptr;
};

void AboutScript::CheckLayout() {
    const check::Section section("the template's controls in dialog units");
    CHECK_EQ(WindowText(box_), std::string("About Zentrel"));
    struct Place {
        int id;
        RECT units;  // x, y, width, height
        bool visible;
    };
    const Place places[] = {
        {IDOK, {180, 7, 50, 14}, true},
        {IDC_ABOUT_WEB_LINK, {141, 61, 89, 11}, false},
        {IDC_ABOUT_CONTACT_LINK, {7, 61, 110, 11}, false},
        {IDC_ABOUT_LEGAL_WARNING, {7, 74, 223, 24}, true},
        {IDC_ABOUT_TRADEMARK, {7, 99, 223, 37}, true},
        {IDC_ABOUT_RIGHTS, {40, 25, 181, 25}, true},
    };
    for (const Place& p : places) {
        const check::Section one("control " + std::to_string(p.id));
        HWND control = ::GetDlgItem(box_, p.id);
        CHECK(control != nullptr);
        // The dialog manager converts the position and the size each on its own.
        RECT converted = p.units;
        ::MapDialogRect(box_, &converted);
        const RECT expected{converted.left, converted.top, converted.left + converted.right,
                            converted.top + converted.bottom};
        const RECT actual = ClientRectOf(box_, control);
        if (!CHECK(::EqualRect(&actual, &expected))) {
            std::printf("  at %s, expected %s\n", Show(actual).c_str(), Show(expected).c_str());
        }
        CHECK_EQ(::IsWindowVisible(control) != FALSE, p.visible);
    }
    HWND website = ChildWithText(box_, "Static", "Website");
    HWND contact = ChildWithText(box_, "Static", "Contact");
    CHECK(website != nullptr && contact != nullptr);
    CHECK(ChildWithText(box_, "Static", "Zentrel 3.5 - Pogo version") != nullptr);
    CHECK_EQ(WindowText(::GetDlgItem(box_, IDC_ABOUT_RIGHTS)),
             std::string(build_settings::kRightsNotice));
}

void AboutScript::CheckNotices() {
    const check::Section section("the notices");
    HWND legal = ::GetDlgItem(box_, IDC_ABOUT_LEGAL_WARNING);
    HWND trademark = ::GetDlgItem(box_, IDC_ABOUT_TRADEMARK);
    const HFONT dialogFont = reinterpret_cast<HFONT>(::SendMessageA(box_, WM_GETFONT, 0, 0));
    const HFONT font = about_.NoticeFont();
    CHECK(font != nullptr);
    for (int repaint = 0; repaint < 3; ++repaint) {
        const check::Section pass("after " + std::to_string(repaint) + " more repaints");
        CHECK_EQ(WindowText(legal), std::string(build_settings::kLegalWarning));
        CHECK_EQ(WindowText(trademark), std::string(build_settings::kTrademarkNotice));
        // The registered sign as one 8-bit character.
        CHECK(Contains(WindowText(trademark), "Pogo\xAE "));
        const HFONT legalFont = reinterpret_cast<HFONT>(::SendMessageA(legal, WM_GETFONT, 0, 0));
        const HFONT trademarkFont =
            reinterpret_cast<HFONT>(::SendMessageA(trademark, WM_GETFONT, 0, 0));
        // Made once: the same font on every paint.
        CHECK(legalFont == font);
        CHECK(trademarkFont == font);
        CHECK(about_.NoticeFont() == font);
        CHECK(font != dialogFont);
        ::InvalidateRect(box_, nullptr, TRUE);
        ::UpdateWindow(box_);
        probe::Settle(100);
    }
    LOGFONTA logical{};
    CHECK_EQ(::GetObjectA(font, sizeof logical, &logical), static_cast<int>(sizeof logical));
    CHECK_EQ(logical.lfHeight, 11L);
    CHECK_EQ(logical.lfWidth, 5L);
    CHECK_EQ(logical.lfWeight, 200L);
    CHECK_EQ(logical.lfItalic, 0);
    CHECK_EQ(logical.lfUnderline, 0);
    CHECK_EQ(logical.lfCharSet, DEFAULT_CHARSET);
    CHECK_EQ(std::string(logical.lfFaceName), std::string());
}

void AboutScript::CheckLinkTexts() {
    const check::Section section("the link texts are painted in blue in their areas");
    const platform::RgbImage shot = CaptureClient(box_);
    CHECK(!shot.Empty());
    const RECT web = ClientRectOf(box_, ::GetDlgItem(box_, IDC_ABOUT_WEB_LINK));
    const RECT contact = ClientRectOf(box_, ::GetDlgItem(box_, IDC_ABOUT_CONTACT_LINK));
    struct Found {
        int count = 0;
        RECT bounds{1 << 30, 1 << 30, -1, -1};
    };
    Found inWeb;
    Found inContact;
    // Blue outside the link areas, between the headings and the notices (the icon above may
    // have blue of its own).
    const RECT heading = ClientRectOf(box_, ChildWithText(box_, "Static", "Website"));
    const RECT legal = ClientRectOf(box_, ::GetDlgItem(box_, IDC_ABOUT_LEGAL_WARNING));
    int outside = 0;
    for (int y = heading.top; y < legal.top; ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            if (!IsLinkBlue(shot.At(x, y))) continue;
            const POINT p{x, y};
            Found* found = ::PtInRect(&web, p)       ? &inWeb
                           : ::PtInRect(&contact, p) ? &inContact
                                                     : nullptr;
            if (found == nullptr) {
                ++outside;
                continue;
            }
            ++found->count;
            found->bounds.left = std::min<LONG>(found->bounds.left, x);
            found->bounds.top = std::min<LONG>(found->bounds.top, y);
            found->bounds.right = std::max<LONG>(found->bounds.right, x + 1);
            found->bounds.bottom = std::max<LONG>(found->bounds.bottom, y + 1);
        }
    }
    CHECK_EQ(outside, 0);
    const std::pair<const char*, std::pair<const Found*, const RECT*>> links[] = {
        {"web link", {&inWeb, &web}}, {"contact link", {&inContact, &contact}}};
    for (const auto& [name, data] : links) {
        const check::Section one(name);
        const Found& found = *data.first;
        const RECT& area = *data.second;
        CHECK(found.count > 20);
        if (found.count == 0) continue;
        // Centred: as much room left of the text as right of it, give or take a pixel of
        // rounding and the glyphs' side bearings.
        const int leftRoom = found.bounds.left - area.left;
        const int rightRoom = area.right - found.bounds.right;
        if (!CHECK(leftRoom > 0 && rightRoom > 0 && std::abs(leftRoom - rightRoom) <= 4)) {
            std::printf("  text %s in area %s\n", Show(found.bounds).c_str(), Show(area).c_str());
        }
    }
}

// Puts the real pointer at `screen`. Other programs on the same desktop may move it too, so
// it is put back until it stays.
bool PointerTo(POINT screen) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        ::SetCursorPos(screen.x, screen.y);
        probe::Settle(30);
        POINT now{};
        if (::GetCursorPos(&now) && now.x == screen.x && now.y == screen.y) return true;
    }
    return false;
}

bool PointerStillAt(POINT screen) {
    POINT now{};
    return ::GetCursorPos(&now) && now.x == screen.x && now.y == screen.y;
}

HCURSOR AboutScript::CursorAt(POINT screen) {
    HCURSOR afterSetCursor = nullptr;
    HCURSOR afterMove = nullptr;
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!PointerTo(screen)) continue;
        POINT client = screen;
        ::ScreenToClient(box_, &client);
        ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
        // What the system sends when the pointer moves over the box's client area.
        ::SendMessageA(box_, WM_SETCURSOR, reinterpret_cast<WPARAM>(box_),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        afterSetCursor = ::GetCursor();
        ::SendMessageA(box_, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
        afterMove = ::GetCursor();
        if (PointerStillAt(screen)) break;
    }
    // Both messages agree: either one alone would show the cursor the other corrects.
    CHECK(afterSetCursor == afterMove);
    return afterMove;
}

void AboutScript::CheckCursor() {
    const check::Section section("the hand cursor over the links only");
    const HCURSOR hand = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND));
    CHECK(hand != nullptr);
    struct Place {
        const char* what;
        HWND control;
        bool hand;
    };
    const Place places[] = {
        {"web link", ::GetDlgItem(box_, IDC_ABOUT_WEB_LINK), true},
        {"contact link", ::GetDlgItem(box_, IDC_ABOUT_CONTACT_LINK), true},
        {"\"Website\" heading", ChildWithText(box_, "Static", "Website"), false},
        {"\"Contact\" heading", ChildWithText(box_, "Static", "Contact"), false},
        {"legal warning", ::GetDlgItem(box_, IDC_ABOUT_LEGAL_WARNING), false},
    };
    for (const Place& p : places) {
        const check::Section one(p.what);
        CHECK(p.control != nullptr);
        if (p.control == nullptr) continue;
        CHECK_EQ(CursorAt(ScreenCentre(p.control)) == hand, p.hand);
    }
}

void AboutScript::ClickAt(POINT screen) {
    CHECK(PointerTo(screen));
    POINT client = screen;
    ::ScreenToClient(box_, &client);
    ::SendMessageA(box_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    ::SendMessageA(box_, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

void AboutScript::CheckClicks() {
    const check::Section section("a click on a link opens its page");
    ClickAt(ScreenCentre(::GetDlgItem(box_, IDC_ABOUT_CONTACT_LINK)));
    ClickAt(ScreenCentre(::GetDlgItem(box_, IDC_ABOUT_WEB_LINK)));
    ClickAt(ScreenCentre(ChildWithText(box_, "Static", "Website")));
    ClickAt(ScreenCentre(::GetDlgItem(box_, IDC_ABOUT_TRADEMARK)));
    const std::vector<std::string> expected = {build_settings::kContactPage,
                                               build_settings::kHomePage};
    CHECK(opened_ == expected);
    // The contact page is a web page, not an e-mail program.
    const std::string contactPage = build_settings::kContactPage;
    CHECK(contactPage.rfind("http", 0) == 0);
    CHECK(Contains(contactPage, "/contact-support.php"));
}

AboutScript* runningScript = nullptr;

// Runs the script at the first tick that finds the box shown; the timer ticks on until then.
void CALLBACK RunAboutScript(HWND, UINT, UINT_PTR timer, DWORD) {
    if (runningScript != nullptr && !runningScript->ReadyToRun()) return;
    ::KillTimer(nullptr, timer);
    if (runningScript != nullptr) runningScript->Run();
}

void CheckAboutBox() {
    const check::Section section("About box");
    CAboutDlg about(nullptr);
    std::vector<std::string> opened;
    about.SetLinkOpener([&](const char* address) { opened.push_back(address); });
    AboutScript script(about, opened);
    runningScript = &script;
    ::SetTimer(nullptr, 0, 300, &RunAboutScript);
    const INT_PTR result = about.DoModal();
    runningScript = nullptr;
    CHECK_EQ(result, static_cast<INT_PTR>(IDOK));
    CHECK(about.Handle() == nullptr);
    // The font went with the box.
    CHECK(script.noticeFont != nullptr);
    CHECK(about.NoticeFont() == nullptr);
    CHECK_EQ(::GetObjectType(script.noticeFont), 0UL);
}

}  // namespace

int main() {
    CheckAboutBox();
    return check::Summary();
}
