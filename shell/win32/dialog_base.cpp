#include "shell/win32/dialog_base.h"

#include "shell/win32/subclassed_control.h"

namespace shell::win32 {
namespace {

// Messages whose answer a dialog procedure returns itself instead of through DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
    switch (message) {
        case WM_CHARTOITEM:
        case WM_COMPAREITEM:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_INITDIALOG:
        case WM_QUERYDRAGICON:
        case WM_VKEYTOITEM:
            return true;
        default:
            return false;
    }
}

}  // namespace

DialogBase::DialogBase(int templateId, HWND parent) : templateId_(templateId), parent_(parent) {}

DialogBase::~DialogBase() {
    // DoModal returns only after the window is gone. An object destroyed while its dialog still
    // runs (a caller's fault) detaches itself, so that the window never calls into freed memory.
    if (window_ != nullptr && ::IsWindow(window_)) ::SetWindowLongPtrW(window_, DWLP_USER, 0);
}

INT_PTR DialogBase::DoModal() {
    if (window_ != nullptr) return -1;
    return ::DialogBoxParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId_), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND DialogBase::GetDlgItem(int id) const {
    return window_ != nullptr ? ::GetDlgItem(window_, id) : nullptr;
}

void DialogBase::EndDialog(INT_PTR result) {
    if (window_ != nullptr) ::EndDialog(window_, result);
}

bool DialogBase::UpdateData(bool saveAndValidate) {
    if (window_ == nullptr) return false;
    DataExchange dx{window_, saveAndValidate};
    DoDataExchange(dx);
    return true;
}

bool DialogBase::OnInitDialog() {
    UpdateData(false);
    return true;
}

void DialogBase::DoDataExchange(DataExchange& /*dx*/) {}

bool DialogBase::OnCommand(int id, int notifyCode) {
    if (notifyCode != BN_CLICKED) return false;
    switch (id) {
        case IDOK:
            if (UpdateData(true)) EndDialog(IDOK);
            return true;
        case IDCANCEL:
            EndDialog(IDCANCEL);
            return true;
        default:
            return false;
    }
}

bool DialogBase::OnMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                           LRESULT& /*result*/) {
    return false;
}

INT_PTR CALLBACK DialogBase::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<DialogBase*>(lParam);
        if (self == nullptr) return FALSE;
        self->window_ = window;
        ::SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
    }
    // Messages sent while the window is being made (WM_SETFONT, ...) come before
    // WM_INITDIALOG and find no object: the dialog's own handling answers them.
    auto* self = reinterpret_cast<DialogBase*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (self == nullptr) return FALSE;
    const INT_PTR answer = self->Dispatch(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window's last message: the object no longer has a window.
        ::SetWindowLongPtrW(window, DWLP_USER, 0);
        self->window_ = nullptr;
    }
    return answer;
}

INT_PTR DialogBase::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnMessage(message, wParam, lParam, result)) return Answer(message, result);
    switch (message) {
        case WM_INITDIALOG:
            // TRUE: the system sets the focus to the first control.
            return OnInitDialog() ? TRUE : FALSE;
        case WM_COMMAND:
            return OnCommand(LOWORD(wParam), HIWORD(wParam)) ? Answer(message, 0) : FALSE;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item == nullptr || item->CtlType == ODT_MENU) return FALSE;
            SubclassedControl* control = SubclassedControl::FromHandle(item->hwndItem);
            if (control == nullptr) return FALSE;
            control->DrawItem(*item);
            return Answer(message, TRUE);
        }
        default:
            return FALSE;
    }
}

INT_PTR DialogBase::Answer(UINT message, LRESULT result) {
    if (AnswersDirectly(message)) return static_cast<INT_PTR>(result);
    if (window_ != nullptr) ::SetWindowLongPtrW(window_, DWLP_MSGRESULT, result);
    return TRUE;
}

}  // namespace shell::win32
