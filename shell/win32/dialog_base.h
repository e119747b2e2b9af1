#pragma once
// DialogBase: a modal dialog made from a dialog template of the program's resources, with its
// behaviour in virtual handlers. DoModal runs the dialog and returns once the window is gone;
// the object (usually a local of the caller) outlives its window. Every message reaches
// OnMessage first; commands then go to OnCommand, owner-drawn controls' WM_DRAWITEM to the
// SubclassedControl that took the control over, and the data exchange runs at initialisation
// and on OK.

#include <windows.h>

#include "shell/win32/data_exchange.h"

namespace shell::win32 {

class DialogBase {
public:
    // `templateId`: the dialog template's resource number; `parent`: the owner window or null.
    DialogBase(int templateId, HWND parent);
    DialogBase(const DialogBase&) = delete;
    DialogBase& operator=(const DialogBase&) = delete;
    virtual ~DialogBase();

    // Runs the dialog until EndDialog; its result, or -1 when the dialog could not be made (or
    // this object already shows one).
    INT_PTR DoModal();
    // The dialog's window while it exists, else null.
    HWND Handle() const { return window_; }
    HWND GetDlgItem(int id) const;
    // Ends the modal loop; the window goes once the current message is handled.
    void EndDialog(INT_PTR result);
    // Runs DoDataExchange in one direction: true = controls to fields, false = fields to
    // controls. false when there is no window.
    bool UpdateData(bool saveAndValidate);

protected:
    // WM_INITDIALOG: loads the controls (UpdateData(false)). true: the system gives the first
    // control the focus.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(DataExchange& dx);
    // WM_COMMAND, after OnMessage passed it on. IDOK saves the controls (UpdateData(true)) and
    // ends the dialog with IDOK; IDCANCEL ends it with IDCANCEL. true when handled.
    virtual bool OnCommand(int id, int notifyCode);
    // Every message of the dialog comes here first. true: handled, with `result` as the
    // message's answer; false: the dialog's own handling follows.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Answer(UINT message, LRESULT result);

    int templateId_;
    HWND parent_;
    HWND window_ = nullptr;
};

}  // namespace shell::win32
