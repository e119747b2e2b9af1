#include "shell/win32/tray_icon.h"

#include <cstring>

namespace shell::win32 {

TrayIcon::~TrayIcon() {
    if (shown_) Remove();
}

void TrayIcon::Fill(HWND window, HICON icon) {
    data_ = NOTIFYICONDATAA{};
    data_.cbSize = sizeof data_;
    data_.hWnd = window;
    data_.uID = kTrayIconId;
    data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data_.uCallbackMessage = kTrayNotifyMessage;
    data_.hIcon = icon;
    std::strncpy(data_.szTip, "Zentrel", sizeof data_.szTip - 1);
}

void TrayIcon::Add() {
    ::Shell_NotifyIconA(NIM_ADD, &data_);
    shown_ = true;
}

void TrayIcon::SetTip(const std::string& status) {
    const std::string tip = status.empty() ? std::string("Zentrel") : "Zentrel - " + status;
    std::strncpy(data_.szTip, tip.c_str(), sizeof data_.szTip - 1);
    if (shown_) ::Shell_NotifyIconA(NIM_MODIFY, &data_);
}

void TrayIcon::Remove() {
    ::Shell_NotifyIconA(NIM_DELETE, &data_);
    shown_ = false;
}

}  // namespace shell::win32
