#pragma once
// SupportLibrary: the program's side of zsupport.dll, the support library. It loads the
// library from the program's own folder by its full path (never through the DLL search path),
// finds its four functions and keeps it loaded for as long as it lives (the program's life).
// When the library is missing or lacks a function, each of the four calls instead tells the
// user what is wrong (a message box, or the reporter given) and the program goes on.

#include <windows.h>

#include <functional>
#include <string>

#include "support/zsupport.h"

namespace shell::win32 {

class SupportLibrary {
public:
    // Receives the message for the user when a command cannot reach the library.
    using ProblemReporter = std::function<void(const std::string& message)>;

    // zsupport.dll beside the program; problems shown in a message box.
    SupportLibrary();
    // zsupport.dll in `folder`; problems go to `reporter` (a message box when it is empty).
    SupportLibrary(const std::wstring& folder, ProblemReporter reporter);
    SupportLibrary(const SupportLibrary&) = delete;
    SupportLibrary& operator=(const SupportLibrary&) = delete;
    // Closes the library's windows of this thread, then unloads it.
    ~SupportLibrary();

    // The four commands; each returns at once.
    void RequestAFeature();
    void HelpFile();
    void Forum();
    // `text` says where the report was started ("hlpmenu"); `window` is the game window, or
    // null when none has been found.
    void BugReport(const char* text, HWND window);

    bool Loaded() const { return module_ != nullptr; }
    // What is wrong with the library, for the user; empty when it is loaded.
    std::string Problem() const { return problem_; }

private:
    void Load(const std::wstring& folder);
    void Unload();
    // Tells the user that `command` needs the library, and why it is not there.
    void ReportMissing(const char* command) const;

    HMODULE module_ = nullptr;
    zsupport::NoArgumentsFunction requestAFeature_ = nullptr;
    zsupport::NoArgumentsFunction helpFile_ = nullptr;
    zsupport::NoArgumentsFunction forum_ = nullptr;
    zsupport::BugReportFunction bugReport_ = nullptr;
    std::string problem_;
    ProblemReporter reporter_;
};

}  // namespace shell::win32
