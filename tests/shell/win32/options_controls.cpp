/*
 * Reads and works the options dialog's controls through window messages, as a user would or as the
 * dialog's own notifications arrive. Shown gathers every control into one SettingsRecord, which
 * CheckShowsDefaults compares with a default record alongside the enabling and label checks.
 * ChoosePlayTime and SliderKey cause the notifications a user's action would, so the dialog's
 * handlers run. FindFileDialog and FileNameBox locate the open-file dialog that a step has opened
 * from the options dialog.
 */
#include "tests/shell/win32/options_controls.h"

// after windows.h, whose types they use
#include <commctrl.h>
#include <dlgs.h>

#include <utility>

#include "resources/options_ids.h"
#include "tests/shell/win32/options_workspace.h"
#include "tests/win32/check.h"

namespace options_check {

bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != 0; }

std::string Text(HWND window) {
    // Text longer than the buffer is cut at 1023 characters.
    char text[1024] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}
std::string Text(HWND dialog, int id) { return Text(::GetDlgItem(dialog, id)); }

int Selection(HWND dialog) {
    // CB_ERR, which is -1, comes back when nothing is selected.
    return static_cast<int>(::SendDlgItemMessageA(dialog, IDC_PLAY_TIME, CB_GETCURSEL, 0, 0));
}
std::string Entry(HWND dialog, int index) {
    HWND list = ::GetDlgItem(dialog, IDC_PLAY_TIME);
    const auto length = ::SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // A bad index gives CB_ERR, which is negative, and lengths above 100 would not fit the
    // 128-byte buffer, so both give a marker instead of text.
    if (length < 0 || length > 100) return "<no entry>";
    char text[128] = {};
    ::SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}
int SliderPosition(HWND dialog) {
    return static_cast<int>(::SendDlgItemMessageA(dialog, IDC_PLAY_SPEED, TBM_GETPOS, 0, 0));
}
std::string SpeedLabel(HWND dialog) { return Text(dialog, IDC_SPEED_GROUP); }

// The spaces are part of the expected text, which CHECK_EQ matches exactly.
std::string Label(int speed) { return "Play Speed        " + std::to_string(speed) + "  "; }

void Click(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

void ChoosePlayTime(HWND dialog, int index) {
    // CB_SETCURSEL sends no notification, so the CBN_SELCHANGE that a user's choice would cause is
    // sent to the dialog by hand.
    HWND list = ::GetDlgItem(dialog, IDC_PLAY_TIME);
    ::SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PLAY_TIME, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
}

void SliderKey(HWND dialog, WPARAM key) {
    // Sending the key straight to the slider lets the trackbar move itself and notify its parent
    // as it would for a real key press.
    HWND slider = ::GetDlgItem(dialog, IDC_PLAY_SPEED);
    ::SendMessageA(slider, WM_KEYDOWN, key, 0);
    ::SendMessageA(slider, WM_KEYUP, key, 0);
}

SettingsRecord Shown(HWND dialog) {
    SettingsRecord shown;
    shown.PlaySpeed = SliderPosition(dialog);
    shown.AlwaysHint = Checked(dialog, IDC_ALWAYS_HINT);
    shown.MinimizeToTray = Checked(dialog, IDC_MINIMIZE_TO_TRAY);
    shown.AlwaysOnTop = Checked(dialog, IDC_ALWAYS_ON_TOP);
    shown.AlwaysPlayAgain = Checked(dialog, IDC_ALWAYS_PLAY_AGAIN);
    shown.PlayTime = Selection(dialog);
    shown.PlaySoundOnStart2 = Checked(dialog, IDC_SOUND_ON_START);
    shown.SoundFile = Text(dialog, IDC_SOUND_FILE);
    shown.outoftime = Checked(dialog, IDC_OUT_OF_TIME_EXTEND);
    shown.supply = Checked(dialog, IDC_SUPPLY);
    shown.JoiningPlayer = Checked(dialog, IDC_JOIN_ALLOW);
    shown.MissingPlayer = Checked(dialog, IDC_MISSING_ROBOT);
    return shown;
}

void CheckPairs(HWND dialog) {
    const std::pair<int, int> pairs[] = {{IDC_JOIN_ALLOW, IDC_JOIN_DENY},
                                         {IDC_MISSING_ROBOT, IDC_MISSING_WAIT},
                                         {IDC_OUT_OF_TIME_EXTEND, IDC_OUT_OF_TIME_STOP}};
    for (const auto& [first, second] : pairs) {
        // Unequal states mean exactly one of the two buttons is checked.
        CHECK(Checked(dialog, first) != Checked(dialog, second));
    }
}

void CheckShowsDefaults(HWND dialog) {
    CheckSame(Shown(dialog), SettingsRecord{});
    CheckPairs(dialog);
    CHECK_EQ(Entry(dialog, Selection(dialog)), std::string("Never Stop"));
    CHECK(Enabled(dialog, IDC_PLAY_TIME));
    CHECK(!Enabled(dialog, IDC_SOUND_FILE));
    CHECK(!Enabled(dialog, IDC_SOUND_TEST));
    CHECK(!Enabled(dialog, IDC_SOUND_BROWSE));
    CHECK_EQ(SpeedLabel(dialog), Label(4));
}

HWND FindFileDialog(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search{owner, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            char name[32] = {};
            ::GetClassNameA(window, name, sizeof name);
            // Skips the owner itself, windows with another owner, hidden windows and anything not
            // of the standard dialog class.
            if (window == s->owner || ::GetWindow(window, GW_OWNER) != s->owner ||
                !::IsWindowVisible(window) || std::string(name) != "#32770") {
                return TRUE;
            }
            s->found = window;
            // Returning FALSE stops the enumeration at the first match.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FileNameBox(HWND fileDialog) {
    // The combo box is tried first, and the edit box is the fallback when the combo box is absent
    // or hidden.
    for (int id : {cmb13, edt1}) {
        HWND box = ::GetDlgItem(fileDialog, id);
        if (box != nullptr && ::IsWindowVisible(box)) return box;
    }
    return nullptr;
}

}  // namespace options_check
