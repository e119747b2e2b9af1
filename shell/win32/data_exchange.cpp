/*
 * Each function moves one control's value between a dialog and a field, in the direction
 * `dx.saveAndValidate` picks: true reads the control into the field, false writes the field into
 * the control. Each looks its control up by id first and returns without touching the field when
 * the dialog has no such control.
 */
#include "shell/win32/data_exchange.h"

#include <windows.h>
// after windows.h, whose types it uses
#include <commctrl.h>

#include <vector>

namespace shell::win32 {

void ExchangeCheck(DataExchange& dx, int id, bool& checked) {
    HWND control = ::GetDlgItem(dx.dialog, id);
    if (control == nullptr) return;
    if (dx.saveAndValidate) {
        checked = ::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
    } else {
        ::SendMessageW(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void ExchangeRadioPair(DataExchange& dx, int trueId, int falseId, bool& value) {
    HWND whenTrue = ::GetDlgItem(dx.dialog, trueId);
    HWND whenFalse = ::GetDlgItem(dx.dialog, falseId);
    if (whenTrue == nullptr || whenFalse == nullptr) return;
    if (dx.saveAndValidate) {
        // Only the true button is read, so a pair with neither button checked saves as false.
        value = ::SendMessageW(whenTrue, BM_GETCHECK, 0, 0) == BST_CHECKED;
    } else {
        ::SendMessageW(whenTrue, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
        ::SendMessageW(whenFalse, BM_SETCHECK, value ? BST_UNCHECKED : BST_CHECKED, 0);
    }
}

void ExchangeSlider(DataExchange& dx, int id, int& position) {
    HWND control = ::GetDlgItem(dx.dialog, id);
    if (control == nullptr) return;
    if (dx.saveAndValidate) {
        // The TRUE argument makes the trackbar redraw at its new position.
        position = static_cast<int>(::SendMessageW(control, TBM_GETPOS, 0, 0));
    } else {
        ::SendMessageW(control, TBM_SETPOS, TRUE, position);
    }
}

void ExchangeComboIndex(DataExchange& dx, int id, int& index) {
    HWND control = ::GetDlgItem(dx.dialog, id);
    if (control == nullptr) return;
    if (dx.saveAndValidate) {
        // CB_ERR (-1) when nothing is selected.
        index = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
    } else {
        // An index outside the list clears the selection.
        ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void ExchangeText(DataExchange& dx, int id, std::string& text) {
    HWND control = ::GetDlgItem(dx.dialog, id);
    if (control == nullptr) return;
    if (!dx.saveAndValidate) {
        ::SetWindowTextA(control, text.c_str());
        return;
    }
    const int length = ::GetWindowTextLengthA(control);
    // A zero length (empty text or a failed query) clears the field without copying.
    if (length <= 0) {
        text.clear();
        return;
    }
    // The length may overstate (double-byte code pages); the copy's own count is the truth.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    // The buffer holds length + 1 characters so the terminating null fits; a length of 5 gives 6.
    const int copied = ::GetWindowTextA(control, buffer.data(), static_cast<int>(buffer.size()));
    // Taking `copied` characters, not the buffer size, keeps trailing nulls out of `text`; a
    // failed copy gives an empty string.
    text.assign(buffer.data(), copied > 0 ? static_cast<std::size_t>(copied) : 0);
}

void ExchangeControl(DataExchange& dx, int id, SubclassedControl& control) {
    // Binding happens only on a load and only while the control has no handle yet, so repeated
    // loads bind once and saves do nothing.
    if (!dx.saveAndValidate && control.Handle() == nullptr) control.SubclassDlgItem(id, dx.dialog);
}

}  // namespace shell::win32
