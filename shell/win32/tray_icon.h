#pragma once
// TrayIcon: the main window's icon in the notification area while the window is hidden there.
// One record, filled once at start (window, id 1, the callback message, the icon, the tip
// "Zentrel"); Add and Remove are fire-and-forget, as the shell's answers change nothing here.
// Owned by the main window; UI thread only.

#include <windows.h>
// after windows.h, whose types it uses
#include <shellapi.h>

#include <string>

namespace shell::win32 {

// The message the icon sends to the window: wParam is the icon's id, lParam the mouse message.
inline constexpr UINT kTrayNotifyMessage = WM_USER + 25;  // 0x419
inline constexpr UINT kTrayIconId = 1;

class TrayIcon {
public:
    TrayIcon() = default;
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;
    // An icon still shown when the window goes is removed with it.
    ~TrayIcon();

    void Fill(HWND window, HICON icon);
    void Add();
    void Remove();
    // The tip the icon shows under the pointer ("Zentrel - " and the status), cut to fit.
    void SetTip(const std::string& status);
    bool Shown() const { return shown_; }
    const NOTIFYICONDATAA& Record() const { return data_; }

private:
    NOTIFYICONDATAA data_{};
    bool shown_ = false;
};

}  // namespace shell::win32
