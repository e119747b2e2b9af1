#pragma once
// CProgramOptions: the modal "Program options" dialog (template 130), a view of the process-wide
// Settings record. It shows the current Settings when it opens, edits its own copy in the
// controls, and writes all twelve keys of the settings file only on OK; Cancel leaves the file
// and Settings as they were. The caller makes one on its stack per opening, runs DoModal and,
// after IDOK, reloads the settings from the file. The two icons belong to the caller and must
// outlive the dialog.

#include <windows.h>

#include <string>

#include "shell/win32/dialog_base.h"

namespace shell::win32 {

class CProgramOptions : public DialogBase {
public:
    // `folderIcon` goes on the browse button, `playIcon` on the test button; either may be null.
    CProgramOptions(HWND parent, HICON folderIcon, HICON playIcon);
    ~CProgramOptions() override = default;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void LoadToDialog();
    void ShowValues(int speed, bool missingPlayer, bool joiningPlayer, bool outOfTimeExtend);
    // The group box above the slider carries the slider's position in its caption.
    void UpdateSpeedLabel();
    // The sound file's edit box and its test and browse buttons are usable only while the
    // start-up sound is on.
    void OnSoundOnStartClicked();
    // The play-time list is usable only while "Always play again" is on; turning that off
    // leaves auto-play without a limit ("Never Stop").
    void OnAlwaysPlayAgainClicked();
    void OnPlayTimeChanged();
    void OnTestSound();
    void OnBrowseSound();
    void OnDefaults();
    void OnOK();
    void SaveOptions();

    // The icon buttons' pictures, set at initialisation.
    HICON folderIcon_;
    HICON playIcon_;

    // Controls read and written directly, found at initialisation.
    HWND browseButton_ = nullptr;
    HWND testButton_ = nullptr;
    HWND speedSlider_ = nullptr;
    HWND playTimeList_ = nullptr;

    // Values exchanged with the check boxes and the edit box (DoDataExchange). They start
    // cleared; OnInitDialog loads the real ones from Settings.
    bool alwaysOnTop_ = false;
    bool alwaysHint_ = false;
    bool minimizeToTray_ = false;
    bool alwaysPlayAgain_ = false;
    bool soundOnStart_ = false;
    std::string soundFile_;
    bool supply_ = false;
};

}  // namespace shell::win32
