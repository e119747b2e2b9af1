// The dialog framework on its own (run by the skin check before the skinned dialog): the data
// exchange of a check box, a trackbar, a list and an edit field loads the controls, saves what
// the user changed on OK and nothing on Cancel; a template the program lacks is refused.

#include <windows.h>
// after windows.h, whose types it uses
#include <commctrl.h>

#include <string>

#include "shell/win32/data_exchange.h"
#include "shell/win32/dialog_base.h"
#include "tests/shell/win32/skin_checks.h"
#include "tests/win32/check.h"

namespace skin_check {

namespace {

constexpr UINT_PTR kScriptTimer = 1;
constexpr int kExchangeTemplate = 301;
constexpr int kSoundId = 2001;
constexpr int kSpeedId = 2002;
constexpr int kPlayTimeId = 2003;
constexpr int kFileId = 2004;

struct Fields {
    bool sound = false;
    int speed = 0;
    int playTime = 0;
    std::string file;
};

// A dialog over `Fields` that, at its first timer tick, records what its controls show, lets
// `edit` change them as a user would, and presses `button` (IDOK or IDCANCEL).
class ExchangeDialog final : public shell::win32::DialogBase {
public:
    ExchangeDialog(Fields& fields, int button, void (*edit)(HWND dialog))
        : DialogBase(kExchangeTemplate, nullptr), fields_(fields), button_(button), edit_(edit) {}

    Fields shown;  // what the controls showed after loading

protected:
    bool OnInitDialog() override {
        HWND playTime = GetDlgItem(kPlayTimeId);
        for (const char* entry :
             {"1 hour", "2 hours", "4 hours", "8 hours", "16 hours", "24 hours", "never stop"}) {
            ::SendMessageA(playTime, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        }
        ::SendMessageW(GetDlgItem(kSpeedId), TBM_SETRANGE, FALSE, MAKELPARAM(1, 10));
        DialogBase::OnInitDialog();
        ::SetTimer(Handle(), kScriptTimer, 50, nullptr);
        return true;
    }

    void DoDataExchange(shell::win32::DataExchange& dx) override {
        shell::win32::ExchangeCheck(dx, kSoundId, fields_.sound);
        shell::win32::ExchangeSlider(dx, kSpeedId, fields_.speed);
        shell::win32::ExchangeComboIndex(dx, kPlayTimeId, fields_.playTime);
        shell::win32::ExchangeText(dx, kFileId, fields_.file);
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message != WM_TIMER || wParam != kScriptTimer) {
            return DialogBase::OnMessage(message, wParam, lParam, result);
        }
        ::KillTimer(Handle(), kScriptTimer);
        shown.sound = ::IsDlgButtonChecked(Handle(), kSoundId) == BST_CHECKED;
        shown.speed = static_cast<int>(::SendDlgItemMessageW(Handle(), kSpeedId, TBM_GETPOS, 0, 0));
        shown.playTime =
            static_cast<int>(::SendDlgItemMessageW(Handle(), kPlayTimeId, CB_GETCURSEL, 0, 0));
        char text[MAX_PATH] = {};
        ::GetDlgItemTextA(Handle(), kFileId, text, sizeof text);
        shown.file = text;
        edit_(Handle());
        ::SendMessageW(GetDlgItem(button_), BM_CLICK, 0, 0);
        result = 0;
        return true;
    }

private:
    Fields& fields_;
    int button_;
    void (*edit_)(HWND dialog);
};

void EditAsUser(HWND dialog) {
    ::CheckDlgButton(dialog, kSoundId, BST_UNCHECKED);
    ::SendDlgItemMessageW(dialog, kSpeedId, TBM_SETPOS, TRUE, 9);
    ::SendDlgItemMessageW(dialog, kPlayTimeId, CB_SETCURSEL, 6, 0);
    ::SetDlgItemTextA(dialog, kFileId, "C:\\sounds\\bell 2.wav");
}

}  // namespace

void CheckDialogFramework() {
    const check::Section section("dialog framework");
    {
        const check::Section step("OK loads the controls, then saves what the user changed");
        Fields fields{true, 4, 2, "Quorvex.wav"};
        ExchangeDialog dialog(fields, IDOK, EditAsUser);
        CHECK_EQ(dialog.DoModal(), INT_PTR{IDOK});
        CHECK(dialog.Handle() == nullptr);
        CHECK(dialog.shown.sound);
        CHECK_EQ(dialog.shown.speed, 4);
        CHECK_EQ(dialog.shown.playTime, 2);
        CHECK_EQ(dialog.shown.file, std::string("Quorvex.wav"));
        CHECK(!fields.sound);
        CHECK_EQ(fields.speed, 9);
        CHECK_EQ(fields.playTime, 6);
        CHECK_EQ(fields.file, std::string("C:\\sounds\\bell 2.wav"));
    }
    {
        const check::Section step("Cancel saves nothing");
        Fields fields{false, 7, 0, ""};
        ExchangeDialog dialog(fields, IDCANCEL, EditAsUser);
        CHECK_EQ(dialog.DoModal(), INT_PTR{IDCANCEL});
        CHECK(!dialog.shown.sound);
        CHECK_EQ(dialog.shown.speed, 7);
        CHECK_EQ(dialog.shown.file, std::string());
        CHECK(!fields.sound);
        CHECK_EQ(fields.speed, 7);
        CHECK_EQ(fields.playTime, 0);
        CHECK_EQ(fields.file, std::string());
    }
    {
        const check::Section step("a list index outside the list shows no entry, and stays none");
        Fields fields{false, 1, 9, "x"};
        ExchangeDialog dialog(fields, IDOK, [](HWND) {});
        CHECK_EQ(dialog.DoModal(), INT_PTR{IDOK});
        CHECK_EQ(dialog.shown.playTime, -1);
        CHECK_EQ(fields.playTime, -1);
        CHECK_EQ(fields.file, std::string("x"));
    }
    {
        const check::Section step("a template the program lacks");
        shell::win32::DialogBase missing(999, nullptr);
        CHECK_EQ(missing.DoModal(), INT_PTR{-1});
    }
}

}  // namespace skin_check
