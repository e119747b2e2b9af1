// The program's own file as the backend names it, and the picture folder beside it.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "platform/system.h"
#include "screen/picture_folder.h"
#include "tests/platform/win32/backend_checks.h"
#include "tests/win32/check.h"

namespace backend_check {

void CheckProgramFile(platform::System& os) {
    check::Section section("program file");
    const std::string path = os.ModuleFileName();
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string name = "zentrel_win32_test.exe";
    CHECK(lower.size() > name.size() &&
          lower.compare(lower.size() - name.size(), name.size(), name) == 0);
    CHECK(path.find('\\') != std::string::npos);  // a full path
    CHECK(std::filesystem::exists(path));
    const std::string folder = screen::PictureFolderBeside(path);
    CHECK_EQ(folder, path.substr(0, path.size() - name.size()) + "pictures");
}

}  // namespace backend_check
