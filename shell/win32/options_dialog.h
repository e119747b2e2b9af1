#pragma once
// CProgramOptions: the modal "Program options" dialog (template 130), a view of a settings
// record. It shows the record it is given, lets the user edit its own copy in the controls and,
// on OK, hands the edited copy back through Values(); it never touches the caller's record or
// the settings file. The caller makes one on its stack per opening, runs DoModal and, after
// IDOK, saves Values(). The two icons belong to the caller and must outlive the dialog.

#include <windows.h>

#include "core/settings.h"
#include "shell/win32/dialog_base.h"

namespace shell::win32 {

class CProgramOptions : public DialogBase {
public:
    // `values` is what the dialog shows when it opens. `folderIcon` goes on the browse button,
    // `playIcon` on the test button; either may be null.
    CProgramOptions(HWND parent, const SettingsRecord& values, HICON folderIcon, HICON playIcon);
    ~CProgramOptions() override = default;

    // The settings as the user left them; meaningful once DoModal has returned IDOK.
    const SettingsRecord& Values() const { return values_; }

protected:
    bool OnInitDialog() override;
    // Every setting between its control and values_, through the dialog's one binding table.
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // Shows `values` in the controls, with the speed label and the enabling rules that follow
    // from them. A speed outside the slider's range shows as the default, a PlayTime that names
    // no entry as no selection.
    void ShowRecord(SettingsRecord values);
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

    // The icon buttons' pictures, set at initialisation.
    HICON folderIcon_;
    HICON playIcon_;

    // Controls read and written directly, found at initialisation.
    HWND browseButton_ = nullptr;
    HWND testButton_ = nullptr;
    HWND speedSlider_ = nullptr;
    HWND playTimeList_ = nullptr;

    // The record the controls stand for: what the dialog opens with, then the controls' state
    // as of the last data exchange.
    SettingsRecord values_;
};

}  // namespace shell::win32
