#pragma once
// SkinCheckDialog: the skinned dialog of the skin check (template 300 of skin_check.rc: the main
// window's four picture buttons and its board display placeholder) with the script that checks
// it against the screen. Its first timer tick runs the script and ends the dialog.

#include <windows.h>

#include <string>

#include "platform/rgb_image.h"
#include "shell/skin_layout.h"
#include "shell/win32/skin_dialog.h"
#include "tests/shell/win32/skin_pixels.h"

namespace skin_check {

using platform::RgbImage;
using shell::win32::CSkinDialog;

inline constexpr int kTemplate = 300;
inline constexpr int kSkin = 156;
inline constexpr int kDisplayId = 1009;
inline constexpr UINT_PTR kScriptTimer = 1;
// Where the dialog's client area sits on the screen, and where the pointer rests meanwhile.
inline constexpr POINT kClientOrigin{40, 40};
inline constexpr POINT kPointerAway{1200, 960};
// The skin's size, the client area of the expanded window.
inline constexpr int kSkinWidth = 227;
inline constexpr int kSkinHeight = 328;
inline constexpr int kCollapseRows = 232;

struct ButtonPlace {
    int id;
    int x;
    int y;
};
// The main window's button layout in client pixels; every button is 100 x 34, its pictures' size.
inline constexpr ButtonPlace kButtons[] = {
    {1004, 12, 233}, {1005, 12, 268}, {1003, 116, 233}, {1006, 116, 268}};
inline constexpr int kButtonWidth = 100;
inline constexpr int kButtonHeight = 34;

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

}  // namespace skin_check
