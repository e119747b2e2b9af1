#pragma once
// The script that drives the options dialog: steps played one per timer tick while the dialog
// runs modally, and the fixture that opens the dialog on its settings record and saves what OK
// hands back, as the main window does.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "shell/win32/options_dialog.h"
#include "tests/shell/win32/options_workspace.h"

namespace options_check {

// One step of a script: true when done; false to be tried again at the next tick.
using Step = std::function<bool(HWND dialog)>;

// A step that is done at once.
Step Do(std::function<void(HWND dialog)> action);

// Runs a dialog modally while a thread timer plays the steps, one per tick. Thread timers tick
// in every message loop of the thread, the open-file dialog's too, so the steps after one that
// opens it run while it is up.
class Script {
public:
    Script(shell::win32::CProgramOptions& dialog, std::vector<Step> steps)
        : dialog_(dialog), steps_(std::move(steps)) {}

    INT_PTR Run();

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);

    void OnTick();

    // Closes whatever is up, one window per tick, and says where the script stuck.
    void GiveUp(HWND dialog);

    shell::win32::CProgramOptions& dialog_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    DWORD start_ = 0;
    bool timedOut_ = false;
};

struct Fixture {
    fs::path folder;
    fs::path ini;
    RelocatedSystem& system;
    HICON folderIcon;
    HICON playIcon;
    SettingsRecord accepted;  // what the last dialog closed with OK handed back
    SettingsRecord settings;  // the record the dialog opens on, held as the main window holds it

    // Opens the dialog on `settings`, as the main window does, and after OK saves what it hands
    // back, as the main window does.
    INT_PTR Run(std::vector<Step> steps);
};

}  // namespace options_check
