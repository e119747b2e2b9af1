#pragma once
// The folders and files of the support check: a folder of its own under the temporary folder
// (removed when the check ends) with the library copied into one folder, a stand-in that lacks
// two functions into another, a file that is not a library into a third, and the folder that
// takes the bug reports; and the little the checks need to read them.

#include <filesystem>
#include <string>
#include <vector>

namespace support_check {

namespace fs = std::filesystem;

// The stand-in library that exports only Forum and HelpFile (support_check_partial.cpp).
inline constexpr const wchar_t* kPartialLibrary = L"zentrel_support_check_partial.dll";

// Text in the program's narrow code page, as messages and report files give paths.
std::string Narrow(const std::wstring& text);
// The folder of the check's program, where the build puts the libraries.
fs::path OwnFolder();
std::string ReadFile(const fs::path& path);
// The folders directly under `root` (none when it does not exist).
std::vector<fs::path> FoldersIn(const fs::path& root);

// The folders the check works in, under the temporary folder; removed when it ends.
fs::path WorkspaceBase();

struct Workspace {
    Workspace() {
        if (!Usable()) return;
        std::error_code error;
        fs::remove_all(base, error);
        for (const fs::path* folder : {&app, &empty, &partial, &broken, &local}) {
            fs::create_directories(*folder, error);
        }
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    ~Workspace() {
        std::error_code error;
        if (Usable()) fs::remove_all(base, error);
    }
    // Only an absolute base: never a folder relative to wherever the check was started.
    bool Usable() const { return base.is_absolute(); }

    // Declared first: the folders below are made from it.
    const fs::path base = WorkspaceBase();
    const fs::path app = base / "app";
    const fs::path empty = base / "empty";
    const fs::path partial = base / "partial";
    const fs::path broken = base / "broken";
    const fs::path local = base / "local";
    const fs::path reports = local / "Zentrel" / "Bug reports";
};

// Copies the libraries from beside the check into the workspace, writes the file that is not a
// library, and sends the bug reports to the workspace; whether the libraries were there.
bool Prepare(const Workspace& work);

}  // namespace support_check
