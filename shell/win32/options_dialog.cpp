#include "shell/win32/options_dialog.h"

#include <windows.h>
// after windows.h, whose types they use
#include <commctrl.h>
#include <commdlg.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <variant>

#include "core/setting_fields.h"
#include "resources/options_ids.h"
#include "shell/config.h"

namespace shell::win32 {
namespace {

// The play-time list's entries; an entry's index is the PlayTime value it stands for.
constexpr const char* kPlayTimeEntries[] = {"1 hour",  "2 hour",  "4 hour",    "8 hour",
                                            "16 hour", "24 hour", "Never Stop"};
static_assert(std::size(kPlayTimeEntries) == kPlayTimeNeverStop + 1);
static_assert(kPlayTimeRange.lowest == 0 && kPlayTimeRange.highest == kPlayTimeNeverStop);

// How a control shows its setting.
enum class ControlKind {
    kCheckBox,      // a bool: checked
    kRadioPair,     // a bool: the first button checked, else the second
    kSlider,        // a number: the position
    kPlayTimeList,  // a number: the selected entry
    kEditBox,       // a text
};

struct ControlBinding {
    SettingMember member;
    ControlKind kind;
    int id;
    int falseId = 0;  // a radio pair's second button, which stands for false
};

// Every setting and the control that shows it: the dialog's loading, Default and OK all go
// through this table (DoDataExchange).
constexpr ControlBinding kBindings[] = {
    {&SettingsRecord::PlaySpeed, ControlKind::kSlider, IDC_PLAY_SPEED},
    {&SettingsRecord::AlwaysHint, ControlKind::kCheckBox, IDC_ALWAYS_HINT},
    {&SettingsRecord::MinimizeToTray, ControlKind::kCheckBox, IDC_MINIMIZE_TO_TRAY},
    {&SettingsRecord::AlwaysOnTop, ControlKind::kCheckBox, IDC_ALWAYS_ON_TOP},
    {&SettingsRecord::AlwaysPlayAgain, ControlKind::kCheckBox, IDC_ALWAYS_PLAY_AGAIN},
    {&SettingsRecord::PlayTime, ControlKind::kPlayTimeList, IDC_PLAY_TIME},
    {&SettingsRecord::JoiningPlayer, ControlKind::kRadioPair, IDC_JOIN_ALLOW, IDC_JOIN_DENY},
    {&SettingsRecord::MissingPlayer, ControlKind::kRadioPair, IDC_MISSING_ROBOT, IDC_MISSING_WAIT},
    {&SettingsRecord::PlaySoundOnStart2, ControlKind::kCheckBox, IDC_SOUND_ON_START},
    {&SettingsRecord::SoundFile, ControlKind::kEditBox, IDC_SOUND_FILE},
    {&SettingsRecord::supply, ControlKind::kCheckBox, IDC_SUPPLY},
    {&SettingsRecord::outoftime, ControlKind::kRadioPair, IDC_OUT_OF_TIME_EXTEND,
     IDC_OUT_OF_TIME_STOP},
};

constexpr bool KindFitsMember(const ControlBinding& binding) {
    switch (binding.kind) {
        case ControlKind::kCheckBox:
        case ControlKind::kRadioPair:
            return std::holds_alternative<bool SettingsRecord::*>(binding.member);
        case ControlKind::kSlider:
        case ControlKind::kPlayTimeList:
            return std::holds_alternative<int SettingsRecord::*>(binding.member);
        case ControlKind::kEditBox:
            return std::holds_alternative<std::string SettingsRecord::*>(binding.member);
    }
    return false;
}

// A setting without a control would come back from the dialog as it went in, whatever the
// user did; one with two would come back from whichever is read last.
constexpr bool EverySettingBoundOnceToAControlOfItsKind() {
    if (std::size(kBindings) != std::size(kSettingFields)) return false;
    for (const SettingField& field : kSettingFields) {
        int bindings = 0;
        for (const ControlBinding& binding : kBindings) {
            if (binding.member != field.member) continue;
            if (!KindFitsMember(binding)) return false;
            ++bindings;
        }
        if (bindings != 1) return false;
    }
    return true;
}
static_assert(EverySettingBoundOnceToAControlOfItsKind());

// A PlayTime that names no entry (a hand-edited file) shows no selection; -1 asks the list for
// exactly that, where another index outside the list is not defined to. Read back, no
// selection is CB_ERR (-1).
void ExchangePlayTime(DataExchange& dx, int id, int& playTime) {
    int noEntry = -1;
    const bool listed = kPlayTimeRange.Contains(playTime);
    ExchangeComboIndex(dx, id, (dx.saveAndValidate || listed) ? playTime : noEntry);
}

void Exchange(DataExchange& dx, const ControlBinding& binding, bool& value) {
    if (binding.kind == ControlKind::kRadioPair) {
        ExchangeRadioPair(dx, binding.id, binding.falseId, value);
    } else {
        ExchangeCheck(dx, binding.id, value);
    }
}
void Exchange(DataExchange& dx, const ControlBinding& binding, int& value) {
    if (binding.kind == ControlKind::kPlayTimeList) {
        ExchangePlayTime(dx, binding.id, value);
    } else {
        ExchangeSlider(dx, binding.id, value);
    }
}
void Exchange(DataExchange& dx, const ControlBinding& binding, std::string& value) {
    ExchangeText(dx, binding.id, value);
}

}  // namespace

CProgramOptions::CProgramOptions(HWND parent, const SettingsRecord& values, HICON folderIcon,
                                 HICON playIcon)
    : DialogBase(IDD_PROGRAM_OPTIONS, parent),
      folderIcon_(folderIcon),
      playIcon_(playIcon),
      values_(values) {}

bool CProgramOptions::OnInitDialog() {
    browseButton_ = GetDlgItem(IDC_SOUND_BROWSE);
    testButton_ = GetDlgItem(IDC_SOUND_TEST);
    speedSlider_ = GetDlgItem(IDC_PLAY_SPEED);
    playTimeList_ = GetDlgItem(IDC_PLAY_TIME);
    for (const char* entry : kPlayTimeEntries) {
        ::SendMessageA(playTimeList_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    // The slider runs from fast (its left end) to slow (its right end).
    ::SendMessageW(speedSlider_, TBM_SETRANGE, FALSE,
                   MAKELPARAM(kPlaySpeedRange.lowest, kPlaySpeedRange.highest));
    ::SendMessageW(speedSlider_, TBM_SETTICFREQ, 1, 0);
    DialogBase::OnInitDialog();
    ::SendMessageW(browseButton_, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(folderIcon_));
    ::SendMessageW(testButton_, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(playIcon_));
    ShowRecord(values_);
    return true;
}

void CProgramOptions::DoDataExchange(DataExchange& dx) {
    for (const ControlBinding& binding : kBindings) {
        std::visit([&](auto member) { Exchange(dx, binding, values_.*member); }, binding.member);
    }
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
            // Only the controls change; the caller gets them on OK.
            ShowRecord(SettingsRecord{});
            return true;
        default:
            // OK among them: the base reads every control into values_ and ends the dialog.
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

void CProgramOptions::ShowRecord(SettingsRecord values) {
    // The slider cannot show a speed outside its range: such a speed shows as the default.
    CorrectOutOfRange(values);
    values_ = std::move(values);
    UpdateData(false);
    UpdateSpeedLabel();
    OnSoundOnStartClicked();
    OnAlwaysPlayAgainClicked();
}

void CProgramOptions::UpdateSpeedLabel() {
    const auto position = static_cast<int>(::SendMessageW(speedSlider_, TBM_GETPOS, 0, 0));
    char label[40];
    std::snprintf(label, sizeof label, "Play Speed        %d  ", position);
    ::SetDlgItemTextA(Handle(), IDC_SPEED_GROUP, label);
}

void CProgramOptions::OnSoundOnStartClicked() {
    UpdateData(true);
    const BOOL usable = values_.PlaySoundOnStart2 ? TRUE : FALSE;
    ::EnableWindow(GetDlgItem(IDC_SOUND_FILE), usable);
    ::EnableWindow(testButton_, usable);
    ::EnableWindow(browseButton_, usable);
}

void CProgramOptions::OnAlwaysPlayAgainClicked() {
    // values_ still holds the box's state from before this click.
    const bool wasChecked = values_.AlwaysPlayAgain;
    UpdateData(true);
    ::EnableWindow(playTimeList_, values_.AlwaysPlayAgain ? TRUE : FALSE);
    if (wasChecked && !values_.AlwaysPlayAgain) {
        ::SendMessageW(playTimeList_, CB_SETCURSEL, kPlayTimeNeverStop, 0);
    }
}

void CProgramOptions::OnPlayTimeChanged() {
    // A play time only takes effect when auto-play starts the next game itself. The controls
    // are read first, so writing them back keeps every other control as the user left it.
    UpdateData(true);
    values_.AlwaysPlayAgain = true;
    UpdateData(false);
}

void CProgramOptions::OnTestSound() {
    // What the edit box holds now, saved or not.
    UpdateData(true);
    if (!values_.SoundFile.empty()) PlaySoundFile(values_.SoundFile);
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
    // Only the edit box changes: the other fields of values_ may be older than their controls.
    values_.SoundFile = file;
    ::SetDlgItemTextA(Handle(), IDC_SOUND_FILE, file);
}

}  // namespace shell::win32
