/*
 * Loads the support library from the program's folder by full path and keeps four of its exported
 * functions as pointers. Each public command calls its pointer. If the pointer is null, it reports
 * problem_ instead, either through the caller's reporter or through a message box. A library that
 * lacks any of the four functions is unloaded at once, so a command either runs the library's code
 * or reports; it never runs a partly matched library. Unload destroys this thread's report windows
 * before it frees the module.
 */
#include "shell/win32/support_library.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/win32/wide_text.h"

namespace shell::win32 {
namespace {

// The commands' names as the menus show them.
constexpr const char* kRequestAFeatureCommand = "Request a feature";
constexpr const char* kHelpFileCommand = "Instructions";
constexpr const char* kForumCommand = "Website";
constexpr const char* kBugReportCommand = "Submit a bug report";

// Load treats an empty result as a folder that could not be found.
std::wstring ProgramFolder() { return platform::win32::FolderOf(platform::win32::ProgramPath()); }

struct LocalFreer {
    // FORMAT_MESSAGE_ALLOCATE_BUFFER has the system allocate the text, which must be released with
    // LocalFree.
    void operator()(char* text) const { ::LocalFree(text); }
};

// The system's words for an error number, without the trailing line end and full stop.
std::string SystemMessage(DWORD error) {
    char* buffer = nullptr;
    // With ALLOCATE_BUFFER, the buffer argument is the address of the pointer, which the call
    // fills in.
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    const std::unique_ptr<char, LocalFreer> owned(buffer);
    std::string text = (length > 0 && buffer != nullptr) ? std::string(buffer, length) : "";
    // Trims the ending. For example, "Access is denied.\r\n" becomes "Access is denied", so the
    // result reads "Windows error 5: Access is denied".
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == '.' ||
                             text.back() == ' ')) {
        text.pop_back();
    }
    // With no system text, only "Windows error N" is returned.
    return "Windows error " + std::to_string(error) + (text.empty() ? "" : ": " + text);
}

// GetProcAddress's answer as the function type it has; void (*)() converts from any function
// pointer without a warning.
template <typename Function>
Function FindFunction(HMODULE module, const char* name) {
    const FARPROC found = ::GetProcAddress(module, name);
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

void ShowMessageBox(const std::string& message) {
    // Task-modal and topmost: above Zentrel's own topmost window, which waits meanwhile.
    ::MessageBoxA(nullptr, message.c_str(), "Zentrel",
                  MB_OK | MB_ICONWARNING | MB_TASKMODAL | MB_TOPMOST);
}

BOOL CALLBACK CollectReportWindows(HWND window, LPARAM found) {
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    if (std::string(name) == zsupport::kReportWindowClass) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    }
    // TRUE keeps the enumeration going over every top-level window of the thread.
    return TRUE;
}

}  // namespace

// The null reporter makes problems show in a message box.
SupportLibrary::SupportLibrary() : SupportLibrary(ProgramFolder(), nullptr) {}

SupportLibrary::SupportLibrary(const std::wstring& folder, ProblemReporter reporter)
    : reporter_(std::move(reporter)) {
    Load(folder);
}

SupportLibrary::~SupportLibrary() { Unload(); }

void SupportLibrary::Load(const std::wstring& folder) {
    const std::string fileName = zsupport::kFileName;
    if (folder.empty()) {
        problem_ =
            "the program's folder could not be found, so " + fileName + " could not be looked for";
        return;
    }
    // The file name is widened one char per wchar_t, which is correct only for ASCII names.
    const std::wstring path = folder + L"\\" + std::wstring(fileName.begin(), fileName.end());
    const std::string pathText = platform::win32::Narrow(path);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // A folder with the library's name counts as a missing file.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        problem_ = fileName + " is missing: there is no file " + pathText;
        return;
    }
    // A full path: the system loads exactly this file, and looks for what it needs beside it
    // before the system folders.
    module_ = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module_ == nullptr) {
        problem_ = pathText + " could not be loaded (" + SystemMessage(::GetLastError()) + ")";
        return;
    }
    requestAFeature_ =
        FindFunction<zsupport::NoArgumentsFunction>(module_, zsupport::kRequestAFeatureName);
    helpFile_ = FindFunction<zsupport::NoArgumentsFunction>(module_, zsupport::kHelpFileName);
    forum_ = FindFunction<zsupport::NoArgumentsFunction>(module_, zsupport::kForumName);
    bugReport_ = FindFunction<zsupport::BugReportFunction>(module_, zsupport::kBugReportName);
    std::string missing;
    const std::pair<bool, const char*> found[] = {
        {requestAFeature_ != nullptr, zsupport::kRequestAFeatureName},
        {helpFile_ != nullptr, zsupport::kHelpFileName},
        {forum_ != nullptr, zsupport::kForumName},
        {bugReport_ != nullptr, zsupport::kBugReportName}};
    // Joins the missing names. Two missing names give "a, b", and the comma picks the plural
    // wording below.
    for (const auto& [present, name] : found) {
        if (present) continue;
        missing += (missing.empty() ? "" : ", ") + std::string(name);
    }
    if (!missing.empty()) {
        problem_ = pathText + " lacks the function" +
                   (missing.find(',') != std::string::npos ? "s " : " ") + missing +
                   ", so it is not the support library of this Zentrel";
        // This also clears the functions that were found, so no command uses a library that
        // matches only in part.
        Unload();
    }
}

void SupportLibrary::Unload() {
    // This also covers a failed or missing load, where there is nothing to free.
    if (module_ == nullptr) return;
    // The report window's code lives in the library: the window must go first.
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectReportWindows,
                        reinterpret_cast<LPARAM>(&windows));
    // The windows are destroyed only after the enumeration has finished, not from inside the
    // callback.
    for (HWND window : windows) ::DestroyWindow(window);
    requestAFeature_ = nullptr;
    helpFile_ = nullptr;
    forum_ = nullptr;
    bugReport_ = nullptr;
    ::FreeLibrary(std::exchange(module_, nullptr));
}

void SupportLibrary::ReportMissing(const char* command) const {
    const std::string message = "Zentrel's support library cannot be used: " + problem_ +
                                ".\n\n\"" + command +
                                "\" needs it; the rest of Zentrel works on without it. Putting "
                                "zsupport.dll from Zentrel's zip file back beside Zentrel.exe "
                                "brings the command back.";
    // A caller-supplied reporter replaces the message box.
    if (reporter_) {
        reporter_(message);
    } else {
        ShowMessageBox(message);
    }
}

void SupportLibrary::RequestAFeature() {
    // When the function was not found, this reports the problem with the menu's name for the
    // command and does not call it.
    if (requestAFeature_ == nullptr) return ReportMissing(kRequestAFeatureCommand);
    requestAFeature_();
}

void SupportLibrary::HelpFile() {
    if (helpFile_ == nullptr) return ReportMissing(kHelpFileCommand);
    helpFile_();
}

void SupportLibrary::Forum() {
    if (forum_ == nullptr) return ReportMissing(kForumCommand);
    forum_();
}

void SupportLibrary::BugReport(const char* text, HWND window) {
    if (bugReport_ == nullptr) return ReportMissing(kBugReportCommand);
    bugReport_(text, window);
}

}  // namespace shell::win32
