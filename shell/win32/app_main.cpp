// Zentrel.exe: the application. It installs the Windows backend of the platform seam, points the
// picture folder at "pictures" beside the program, and runs the main window modally; the process
// ends when the window closes.

#include <windows.h>
// after windows.h, whose types it uses
#include <commctrl.h>

#include "platform/system.h"
#include "platform/win32/win32_system.h"
#include "screen/picture_folder.h"
#include "shell/win32/main_dialog.h"

namespace {

class CBaseTemplateApp {
public:
    // Runs the main window; false: the process ends with it.
    bool InitInstance() {
        INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&controls);
        platform::win32::Win32System system;
        platform::ScopedSystem installed(system);
        screen::SetPictureFolder(screen::PictureFolderBeside(system.ModuleFileName()));
        {
            shell::win32::CBaseTemplateDlg dialog;
            dialog.DoModal();
        }
        return false;
    }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    CBaseTemplateApp app;
    app.InitInstance();
    return 0;
}
