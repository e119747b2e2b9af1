#include "tools/zentrel_read/pictures_in_use.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "screen/picture_folder.h"

#if defined(_WIN32)
#include "platform/win32/win32_system.h"
#endif

namespace zentrel_read {
namespace {

// The resource number that a file of this name replaces (the name screen::PictureFileName
// gives it, bmp_0988.bmp for 988), or -1. Works on the platform's own form of the name (wide on
// Windows), so that no other name in the folder needs converting.
template <typename Char>
int ReplacementNumber(const std::basic_string<Char>& name) {
    constexpr std::size_t kPrefix = 4;  // "bmp_"
    constexpr std::size_t kMaxDigits = 5;
    if (name.size() < kPrefix + 4 + 4 || name.size() > kPrefix + kMaxDigits + 4) return -1;
    int number = 0;
    for (std::size_t i = kPrefix; i + 4 < name.size(); ++i) {
        if (name[i] < static_cast<Char>('0') || name[i] > static_cast<Char>('9')) return -1;
        number = number * 10 + static_cast<int>(name[i] - static_cast<Char>('0'));
    }
    if (number > 0xFFFF) return -1;
    const std::string expected = screen::PictureFileName(number);
    if (expected.size() != name.size()) return -1;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != static_cast<Char>(expected[i])) return -1;
    }
    return number;
}

std::string ProgramFile() {
#if defined(_WIN32)
    // The real system answers for the program's own file, whichever system is installed.
    platform::win32::Win32System os;
    return os.ModuleFileName();
#else
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
#endif
}

}  // namespace

std::string DefaultPicturesFolder() { return screen::PictureFolderBeside(ProgramFile()); }

PicturesFolderInfo LookAtPicturesFolder(const std::string& folder) {
    PicturesFolderInfo info;
    info.folder = folder;
    if (folder.empty()) return info;
    std::error_code error;
    info.exists = std::filesystem::is_directory(folder, error);
    if (!info.exists) return info;
    // The error_code forms throughout: a folder that changes while it is listed ends the list.
    const std::filesystem::directory_iterator end;
    for (std::filesystem::directory_iterator it(folder, error); !error && it != end;
         it.increment(error)) {
        const int number = ReplacementNumber(it->path().filename().native());
        if (number >= 0) info.replaced.push_back(number);
    }
    std::sort(info.replaced.begin(), info.replaced.end());
    return info;
}

PicturesFolderScope::PicturesFolderScope(const std::string& folder)
    : previous_(screen::PictureFolder()) {
    screen::SetPictureFolder(folder);
    // Problems are reported once per file and process; each reading reports its own.
    screen::ClearPictureProblems();
}

PicturesFolderScope::~PicturesFolderScope() { screen::SetPictureFolder(previous_); }

}  // namespace zentrel_read
