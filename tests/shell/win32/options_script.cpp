#include "tests/shell/win32/options_script.h"

#include <string>
#include <utility>

#include "shell/config.h"
#include "tests/shell/win32/options_controls.h"
#include "tests/win32/check.h"

namespace options_check {

namespace {

constexpr UINT kTickMs = 40;
constexpr DWORD kScriptTimeoutMs = 30000;

// The script whose dialog is up; the timer callback has no other way to reach it.
Script* activeScript = nullptr;

}  // namespace

Step Do(std::function<void(HWND dialog)> action) {
    return [action = std::move(action)](HWND dialog) {
        action(dialog);
        return true;
    };
}

INT_PTR Script::Run() {
    activeScript = this;
    start_ = ::GetTickCount();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, kTickMs, &Tick);
    const INT_PTR result = dialog_.DoModal();
    ::KillTimer(nullptr, timer);
    activeScript = nullptr;
    if (!timedOut_) CHECK_EQ(next_, steps_.size());  // the dialog stayed to the last step
    return result;
}

void CALLBACK Script::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (activeScript != nullptr) activeScript->OnTick();
}

void Script::OnTick() {
    HWND dialog = dialog_.Handle();
    if (dialog == nullptr) return;
    if (::GetTickCount() - start_ > kScriptTimeoutMs) {
        GiveUp(dialog);
        return;
    }
    if (next_ >= steps_.size()) return;
    // Claimed before it runs: a step may open a nested loop in which the next ones run.
    const std::size_t step = next_++;
    if (!steps_[step](dialog)) next_ = step;
}

void Script::GiveUp(HWND dialog) {
    if (!timedOut_) {
        timedOut_ = true;
        check::Record(false, "the script stuck at step " + std::to_string(next_), __FILE__,
                      __LINE__);
    }
    HWND nested = FindFileDialog(dialog);
    ::PostMessageA(nested != nullptr ? nested : dialog, WM_COMMAND, IDCANCEL, 0);
}

INT_PTR Fixture::Run(std::vector<Step> steps) {
    const SettingsRecord before = settings;
    shell::win32::CProgramOptions dialog(nullptr, settings, folderIcon, playIcon);
    Script script(dialog, std::move(steps));
    const INT_PTR result = script.Run();
    {
        const check::Section untouched("the dialog leaves the settings to its caller");
        CheckSame(settings, before);
    }
    if (result == IDOK) {
        accepted = dialog.Values();
        SaveSettings(accepted);
    }
    return result;
}

}  // namespace options_check
