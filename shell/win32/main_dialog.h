#pragma once
// CBaseTemplateDlg: Zentrel's main window, one modal dialog for the life of the process. It owns
// the user's settings, the engine, the game reader, the board display and the play controller
// (made in that order, destroyed in reverse; all but the engine follow the settings, which the
// engine is given with each decision) and is the controller's view: its status panes, the AutoPlay
// look and the button windows. It starts the controller's timers at the end of its initialisation,
// and adds the window's own behaviour: the pixel layout and the size at any dpi, always on top, the
// tray icon and its menu, the room commands, Collapse/Expand, the start-up sound and closing.

#include <windows.h>

#include <memory>
#include <string>

#include "controller/dialog_view.h"
#include "controller/play_controller.h"
#include "controller/timer_ids.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "game/game_screen.h"
#include "shell/win32/skin_dialog.h"
#include "shell/win32/support_library.h"
#include "shell/win32/tray_icon.h"
#include "shell/win32/zentrel_display.h"

namespace shell::win32 {

class CBaseTemplateDlg final : public CSkinDialog, public controller::DialogView {
public:
    CBaseTemplateDlg();
    ~CBaseTemplateDlg() override;

    // ---- controller::DialogView ----
    platform::WindowHandle DialogWindow() override;
    platform::WindowHandle AutoPlayButton() override;
    void SetPaneText(int index, const std::string& text, bool redraw) override;
    void SetAutoPlayLook(bool on) override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void PlaceButtons();
    void ApplyDpiLayout();
    void ApplyTopmost();
    void ShowOptions();
    void CollapseOrExpand();
    void OnTrayNotify(WPARAM iconId, LPARAM mouseMessage);
    void ShowTrayMenu();
    void RestoreFromTray();
    void HideToTray();
    void PaintIcon();

    // Loaded from the settings file at initialisation and again after the options dialog's OK.
    SettingsRecord settings_;
    Engine engine_;
    game::GameScreen reader_;
    ZentrelDisplay display_;
    HICON icon_ = nullptr;
    // 16 x 16 icons for the options dialog's browse and test buttons.
    HICON folderIcon_ = nullptr;
    HICON playIcon_ = nullptr;
    TrayIcon tray_;
    // The maker's support library, loaded with the program from its folder.
    SupportLibrary support_;
    controller::PlayController controller_;
};

}  // namespace shell::win32
