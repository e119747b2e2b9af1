#pragma once
// CAboutDlg: the About box (dialog template 100), run modally by the About command as a local
// object. It paints the maker's web address and support address in blue as links, opens the
// home page or the contact page when one is clicked, and shows the legal warning and the
// trademark notice in a small font of its own, which it makes at its first paint and frees
// when its window goes.

#include <windows.h>

#include <functional>
#include <utility>

#include "shell/win32/dialog_base.h"
#include "shell/win32/gdi_objects.h"

namespace shell::win32 {

class CAboutDlg : public DialogBase {
public:
    // Opens a web address; the default hands it to the user's browser (ShellExecuteA "open").
    using LinkOpener = std::function<void(const char* address)>;

    explicit CAboutDlg(HWND parent);
    ~CAboutDlg() override;

    // Replaces how a clicked link is opened (a check records the address instead).
    void SetLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }
    // The notice font from the box's first paint until its window goes, else null.
    HFONT NoticeFont() const { return noticeFont_.Get(); }

protected:
    bool OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void OnPaint();
    // Whether the pointer (screen coordinates) lies on the web link's or the contact link's
    // area; its address, or null.
    const char* LinkAt(POINT screen) const;
    // The screen position of a mouse message's client coordinates.
    POINT MessagePoint(LPARAM lParam) const;
    void DrawLink(HDC dc, int areaId, const char* text) const;
    void SetNotice(int id, const char* text);

    OwnedFont noticeFont_;
    LinkOpener opener_;
};

}  // namespace shell::win32
