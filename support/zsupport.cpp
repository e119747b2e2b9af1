// zsupport.dll, Zentrel's support library: the four exported functions. Each returns at once,
// shows what went wrong itself (a message box) and lets no exception out.

#define ZSUPPORT_BUILDING_DLL
#include "support/zsupport.h"

#include <shellapi.h>

#include <string>

#include "build_settings.h"
#include "support/bug_report_window.h"
#include "support/report_facts_win32.h"

namespace {

constexpr const wchar_t* kHelpPage = L"Zentrel.html";

// Opens a web page in the user's browser; says so when no browser takes it.
void OpenPage(const char* address) {
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOW));
    // ShellExecute answers a value above 32 on success.
    if (result > 32) return;
    const std::string message = std::string("Zentrel could not open the page\n") + address +
                                "\n\nin your web browser. You can copy the address into the "
                                "browser yourself.";
    ::MessageBoxA(nullptr, message.c_str(), "Zentrel", MB_OK | MB_ICONWARNING | MB_TOPMOST);
}

void OpenHelpPage() {
    const std::wstring folder = support::FolderOf(support::ProgramPath());
    const std::wstring page = folder + L"\\" + kHelpPage;
    const DWORD attributes = ::GetFileAttributesW(page.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        const std::wstring message =
            std::wstring(L"The help page ") + kHelpPage +
            L" is missing. Zentrel looks for it "
            L"beside the program, in\n" +
            folder + L"\n\nIt comes in the same zip file as " +
            L"Zentrel.exe: unpacking that file again brings it back. The instructions are also " +
            L"on " + support::Widen(build_settings::kHomePage) + L".";
        ::MessageBoxW(nullptr, message.c_str(), L"Zentrel help",
                      MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
        return;
    }
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", page.c_str(), nullptr, nullptr, SW_SHOW));
    if (result > 32) return;
    const std::wstring message = L"Zentrel could not open its help page\n" + page +
                                 L"\n\nOpen the file with your web browser to read it.";
    ::MessageBoxW(nullptr, message.c_str(), L"Zentrel help", MB_OK | MB_ICONWARNING | MB_TOPMOST);
}

}  // namespace

ZSUPPORT_API void RequestAFeature() {
    try {
        OpenPage(build_settings::kFeaturePage);
    } catch (...) {
    }
}

ZSUPPORT_API void HelpFile() {
    try {
        OpenHelpPage();
    } catch (...) {
    }
}

ZSUPPORT_API void Forum() {
    try {
        OpenPage(build_settings::kForumPage);
    } catch (...) {
    }
}

ZSUPPORT_API void BugReport(const char* origin, HWND gameWindow) {
    try {
        support::OpenBugReportWindow(origin, gameWindow);
    } catch (...) {
    }
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    // Unloaded by FreeLibrary (not at process exit, when the system cleans up): the window
    // class must not outlive its window procedure's code. The program closes the windows first.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        support::UnregisterBugReportClass(module);
    }
    return TRUE;
}
