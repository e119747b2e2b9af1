#include "tests/support/win32/workspace.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "support/zsupport.h"

namespace support_check {

std::string Narrow(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                          nullptr, nullptr);
    return out;
}

fs::path OwnFolder() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<fs::path> FoldersIn(const fs::path& root) {
    std::vector<fs::path> folders;
    std::error_code error;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory()) folders.push_back(it->path());
    }
    return folders;
}

fs::path WorkspaceBase() {
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
    if (length == 0 || length > MAX_PATH) return {};
    return fs::path(temp) / ("zentrel_support_check_" + std::to_string(::GetCurrentProcessId()));
}

namespace {

// Copies `from` to `to`; prints why it could not.
bool CopyFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error) {
        std::printf("cannot copy %s to %s: %s\n", Narrow(from.wstring()).c_str(),
                    Narrow(to.wstring()).c_str(), error.message().c_str());
    }
    return !error;
}

}  // namespace

bool Prepare(const Workspace& work) {
    if (!work.Usable()) return false;
    const fs::path own = OwnFolder();
    const bool copied = CopyFile(own / zsupport::kFileName, work.app / zsupport::kFileName) &&
                        CopyFile(own / kPartialLibrary, work.partial / zsupport::kFileName);
    std::ofstream(work.broken / zsupport::kFileName) << "This is not a library.\n";
    // The bug reports go to the check's own folder.
    ::SetEnvironmentVariableW(L"LOCALAPPDATA", work.local.c_str());
    return copied;
}

}  // namespace support_check
