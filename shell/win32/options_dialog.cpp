#include "shell/win32/options_dialog.h"

#include <windows.h>
// after windows.h, whose types they use
#include <commctrl.h>
#include <commdlg.h>

#include <cstdio>
#include <iterator>

#include "core/settings.h"
#include "resources/options_ids.h"
#include "shell/config.h"

namespace shell::win32 {
namespace {

// The play-time list's entries; an entry's index is the PlayTime value it stands for.
constexpr const char* kPlayTimeEntries[] = {"1 hour",  "2 hour",  "4 hour",    "8 hour",
                                            "16 hour", "24 hour", "Never Stop"};
constexpr int kNeverStop = 6;
static_assert(std::size(kPlayTimeEntries) == kNeverStop + 1);

// The slider's range: 1 (fast, its left end) to 10 (slow, its right end), in units of the
// 301 ms play pacing.
constexpr int kFastestSpeed = 1;
constexpr int kSlowestSpeed = 10;
constexpr int kDefaultSpeed = 4;

bool IsChecked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

CProgramOptions::CProgramOptions(HWND parent, HICON folderIcon, HICON playIcon)
    : DialogBase(IDD_PROGRAM_OPTIONS, parent), folderIcon_(folderIcon), playIcon_(playIcon) {}

bool CProgramOptions::OnInitDialog() {
    browseButton_ = GetDlgItem(IDC_SOUND_BROWSE);
    testButton_ = GetDlgItem(IDC_SOUND_TEST);
    speedSlider_ = GetDlgItem(IDC_PLAY_SPEED);
    playTimeList_ = GetDlgItem(IDC_PLAY_TIME);
    for (const char* entry : kPlayTimeEntries) {
        ::SendMessageA(playTimeList_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    DialogBase::OnInitDialog();
    ::SendMessageW(speedSlider_, TBM_SETRANGE, FALSE, MAKELPARAM(kFastestSpeed, kSlowestSpeed));
    ::SendMessageW(speedSlider_, TBM_SETTICFREQ, 1, 0);
    ::SendMessageW(browseButton_, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(folderIcon_));
    ::SendMessageW(testButton_, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(playIcon_));
    LoadToDialog();
    return true;
}

void CProgramOptions::DoDataExchange(DataExchange& dx) {
    ExchangeCheck(dx, IDC_ALWAYS_ON_TOP, alwaysOnTop_);
    ExchangeCheck(dx, IDC_ALWAYS_HINT, alwaysHint_);
    ExchangeCheck(dx, IDC_MINIMIZE_TO_TRAY, minimizeToTray_);
    ExchangeCheck(dx, IDC_ALWAYS_PLAY_AGAIN, alwaysPlayAgain_);
    ExchangeCheck(dx, IDC_SOUND_ON_START, soundOnStart_);
    ExchangeText(dx, IDC_SOUND_FILE, soundFile_);
    ExchangeCheck(dx, IDC_SUPPLY, supply_);
}

bool CProgramOptions::OnCommand(int id, int notifyCode) {
    if (id == IDC_PLAY_TIME) {
        if (notifyCode != CBN_SELCHANGE) return false;
        OnPlayTimeChanged();
        return true;
    }
    if (notifyCode != BN_CLICKED) return DialogBase::OnCommand(id, notifyCode);
    switch (id) {
        case IDC_SOUND_ON_START:
            OnSoundOnStartClicked();
            return true;
        case IDC_ALWAYS_PLAY_AGAIN:
            OnAlwaysPlayAgainClicked();
            return true;
        case IDC_SOUND_TEST:
            OnTestSound();
            return true;
        case IDC_SOUND_BROWSE:
            OnBrowseSound();
            return true;
        case IDC_DEFAULTS:
            OnDefaults();
            return true;
        case IDOK:
            OnOK();
            return true;
        default:
            return DialogBase::OnCommand(id, notifyCode);
    }
}

bool CProgramOptions::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The label follows every move of the slider; the dialog's own handling comes after.
    if (message == WM_HSCROLL && reinterpret_cast<HWND>(lParam) == speedSlider_ &&
        speedSlider_ != nullptr) {
        UpdateSpeedLabel();
    }
    return DialogBase::OnMessage(message, wParam, lParam, result);
}

void CProgramOptions::LoadToDialog() {
    alwaysHint_ = Settings.AlwaysHint;
    minimizeToTray_ = Settings.MinimizeToTray;
    alwaysOnTop_ = Settings.AlwaysOnTop;
    alwaysPlayAgain_ = Settings.AlwaysPlayAgain;
    // A PlayTime that names no entry (a hand-edited file) shows no selection; -1 asks the list
    // for exactly that, where another index outside the list is not defined to.
    const bool listed = Settings.PlayTime >= 0 && Settings.PlayTime <= kNeverStop;
    ::SendMessageW(playTimeList_, CB_SETCURSEL,
                   static_cast<WPARAM>(listed ? Settings.PlayTime : -1), 0);
    soundOnStart_ = Settings.PlaySoundOnStart2;
    soundFile_ = Settings.SoundFile;
    supply_ = Settings.supply;
    if (Settings.PlaySpeed < kFastestSpeed || Settings.PlaySpeed > kSlowestSpeed) {
        Settings.PlaySpeed = kDefaultSpeed;
    }
    ShowValues(Settings.PlaySpeed, Settings.MissingPlayer, Settings.JoiningPlayer,
               Settings.outoftime);
}

// The slider and its label, the bound values into their controls, the enabling rules of the
// sound box and of "Always play again", and the three radio pairs.
void CProgramOptions::ShowValues(int speed, bool missingPlayer, bool joiningPlayer,
                                 bool outOfTimeExtend) {
    ::SendMessageW(speedSlider_, TBM_SETPOS, TRUE, speed);
    UpdateSpeedLabel();
    UpdateData(false);
    OnSoundOnStartClicked();
    OnAlwaysPlayAgainClicked();
    HWND dialog = Handle();
    ::CheckRadioButton(dialog, IDC_MISSING_ROBOT, IDC_MISSING_WAIT,
                       missingPlayer ? IDC_MISSING_ROBOT : IDC_MISSING_WAIT);
    ::CheckRadioButton(dialog, IDC_JOIN_ALLOW, IDC_JOIN_DENY,
                       joiningPlayer ? IDC_JOIN_ALLOW : IDC_JOIN_DENY);
    ::CheckRadioButton(dialog, IDC_OUT_OF_TIME_EXTEND, IDC_OUT_OF_TIME_STOP,
                       outOfTimeExtend ? IDC_OUT_OF_TIME_EXTEND : IDC_OUT_OF_TIME_STOP);
}

void CProgramOptions::UpdateSpeedLabel() {
    const auto position = static_cast<int>(::SendMessageW(speedSlider_, TBM_GETPOS, 0, 0));
    char label[40];
    std::snprintf(label, sizeof label, "Play Speed        %d  ", position);
    ::SetDlgItemTextA(Handle(), IDC_SPEED_GROUP, label);
}

void CProgramOptions::OnSoundOnStartClicked() {
    UpdateData(true);
    ::EnableWindow(GetDlgItem(IDC_SOUND_FILE), soundOnStart_ ? TRUE : FALSE);
    ::EnableWindow(testButton_, soundOnStart_ ? TRUE : FALSE);
    ::EnableWindow(browseButton_, soundOnStart_ ? TRUE : FALSE);
}

void CProgramOptions::OnAlwaysPlayAgainClicked() {
    // The field still holds the box's state from before this click.
    const bool wasChecked = alwaysPlayAgain_;
    UpdateData(true);
    ::EnableWindow(playTimeList_, alwaysPlayAgain_ ? TRUE : FALSE);
    if (wasChecked && !alwaysPlayAgain_) {
        ::SendMessageW(playTimeList_, CB_SETCURSEL, kNeverStop, 0);
    }
}

void CProgramOptions::OnPlayTimeChanged() {
    // A play time only takes effect when auto-play starts the next game itself. The controls
    // are read first, so writing the fields back keeps every other box as the user left it.
    UpdateData(true);
    alwaysPlayAgain_ = true;
    UpdateData(false);
}

void CProgramOptions::OnTestSound() {
    // What the edit box holds now, saved or not.
    UpdateData(true);
    if (!soundFile_.empty()) PlaySoundFile(soundFile_);
}

void CProgramOptions::OnBrowseSound() {
    char file[MAX_PATH] = "*.wav";
    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = Handle();
    request.lpstrFile = file;
    request.nMaxFile = MAX_PATH;
    request.lpstrDefExt = "wav";
    request.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    // Cancelled, or a name longer than the buffer: the text stays as it was.
    if (::GetOpenFileNameA(&request) == 0) return;
    // Only the edit box changes: the other fields may be older than their controls.
    soundFile_ = file;
    ::SetDlgItemTextA(Handle(), IDC_SOUND_FILE, file);
}

void CProgramOptions::OnDefaults() {
    // Only the controls change; nothing is saved until OK.
    const SettingsRecord defaults;
    alwaysOnTop_ = defaults.AlwaysOnTop;
    alwaysHint_ = defaults.AlwaysHint;
    minimizeToTray_ = defaults.MinimizeToTray;
    alwaysPlayAgain_ = defaults.AlwaysPlayAgain;
    soundOnStart_ = defaults.PlaySoundOnStart2;
    supply_ = defaults.supply;
    soundFile_ = defaults.SoundFile;
    ::SendMessageW(playTimeList_, CB_SETCURSEL, static_cast<WPARAM>(defaults.PlayTime), 0);
    ShowValues(defaults.PlaySpeed, defaults.MissingPlayer, defaults.JoiningPlayer,
               defaults.outoftime);
}

void CProgramOptions::OnOK() {
    HWND dialog = Handle();
    Settings.outoftime = IsChecked(dialog, IDC_OUT_OF_TIME_EXTEND);
    Settings.MissingPlayer = IsChecked(dialog, IDC_MISSING_ROBOT);
    Settings.JoiningPlayer = IsChecked(dialog, IDC_JOIN_ALLOW);
    SaveOptions();
    // The base's OK: reads the controls once more and ends the dialog with IDOK.
    DialogBase::OnCommand(IDOK, BN_CLICKED);
}

void CProgramOptions::SaveOptions() {
    UpdateData(true);
    SettingsRecord values;
    values.PlaySpeed = static_cast<int>(::SendMessageW(speedSlider_, TBM_GETPOS, 0, 0));
    values.AlwaysHint = alwaysHint_;
    values.MinimizeToTray = minimizeToTray_;
    values.AlwaysOnTop = alwaysOnTop_;
    values.AlwaysPlayAgain = alwaysPlayAgain_;
    // CB_ERR (-1) when no entry is selected.
    values.PlayTime = static_cast<int>(::SendMessageW(playTimeList_, CB_GETCURSEL, 0, 0));
    values.JoiningPlayer = Settings.JoiningPlayer;
    values.MissingPlayer = Settings.MissingPlayer;
    values.PlaySoundOnStart2 = soundOnStart_;
    values.SoundFile = soundFile_;
    values.supply = supply_;
    values.outoftime = Settings.outoftime;
    // Writes the twelve keys in the order that lays out a new file section by section.
    SaveSettings(values);
}

}  // namespace shell::win32
