// The options dialog on Windows, run modally and driven by a timer script that reads the answers
// back from the controls: what it shows for the default settings and for stored ones, the
// enabling rules of the sound box and of "Always play again", the speed label, the three radio
// pairs, Default, the test and browse buttons, what OK hands back, and what OK and Cancel leave
// in the settings file (saved as the main window saves it) and in the record the dialog was opened
// on. The program seems to live in a temporary folder of its own, so its settings file is made and
// removed there; sounds are recorded instead of played. Prints each failure and "N passed, N
// failed"; exits non-zero on any failure.

#include <windows.h>
// after windows.h, whose types it uses
#include <commctrl.h>

#include "core/settings.h"
#include "platform/system.h"
#include "platform/win32/win32_system.h"
#include "resources/app_ids.h"
#include "shell/config.h"
#include "tests/shell/win32/options_checks.h"
#include "tests/shell/win32/options_script.h"
#include "tests/shell/win32/options_workspace.h"
#include "tests/win32/check.h"

int main() {
    using namespace options_check;

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    const TempFolder folder;
    platform::win32::Win32System real;
    RelocatedSystem system(real, (folder.Path() / "Zentrel.exe").string());
    const platform::ScopedSystem installed(system);
    const SmallIcon folderIcon(IDI_FOLDER_SMALL);
    const SmallIcon playIcon(IDI_PLAY_SMALL);
    Fixture fixture{folder.Path(),   folder.Path() / "Quorvex.ini",
                    system,          folderIcon.Get(),
                    playIcon.Get(),  SettingsRecord{},
                    SettingsRecord{}};
    {
        const check::Section section("the settings file is in the program's folder");
        CHECK_EQ(fs::path(CConfig().Path()), fixture.ini);
    }

    CheckDefaultsShown(fixture);
    CheckEnablingRules(fixture);
    CheckSpeedLabel(fixture);
    CheckCancelAfterChanges(fixture);
    CheckRadioPairs(fixture);
    CheckOkWritesFile(fixture);
    CheckStoredThenDefaultCancel(fixture);
    CheckDefaultThenOk(fixture);
    CheckOkWithDefaults(fixture);
    CheckOutOfRange(fixture);
    CheckTestButton(fixture);
    CheckBrowseButton(fixture);

    RemoveFile(fixture.ini);
    return check::Summary();
}
