#pragma once
// Where the options check's program seems to live: a temporary folder of this run's own, a
// backend that takes the program's file from there and records sounds instead of playing them,
// and the small icons of the program's resources. Beside them, the settings file in that folder
// read back as the platform left it, and settings records compared field by field.

#include <windows.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "platform/forwarding_system.h"
#include "platform/system.h"

namespace options_check {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- the program's place

// The Windows backend, except that the program's file seems to be `programFile` (so the settings
// file and relative sound names are taken from its folder) and sounds are recorded, not played.
class RelocatedSystem final : public platform::ForwardingSystem {
public:
    RelocatedSystem(platform::System& real, std::string programFile)
        : ForwardingSystem(real), programFile_(std::move(programFile)) {}

    std::vector<std::string> played;  // the files PlayWaveFile was asked for, in order

    std::string ModuleFileName() override { return programFile_; }
    bool PlayWaveFile(const std::string& path) override {
        played.push_back(path);
        return true;
    }

private:
    std::string programFile_;
};

// A folder of this run's own under the temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// An icon of the program's resources at 16 x 16, destroyed with this.
class SmallIcon {
public:
    explicit SmallIcon(int id);
    SmallIcon(const SmallIcon&) = delete;
    SmallIcon& operator=(const SmallIcon&) = delete;
    ~SmallIcon();
    HICON Get() const { return icon_; }

private:
    HICON icon_;
};

// ---------------------------------------------------------------- the settings file

// The platform keeps a parsed copy of a profile file; the all-null write hands it to the disk
// and drops it, so that what is read next (or a file removed now) is what the disk holds.
void FlushProfile(const fs::path& ini);

void RemoveFile(const fs::path& ini);

// The file's non-empty lines, joined by " | " (so that a difference prints on one line); how
// the platform ends lines and separates sections plays no part.
std::string FileLines(const fs::path& ini);

// A number stored in the file, or 99 when the key is missing.
int StoredInt(const fs::path& ini, const char* section, const char* key);

std::string Joined(std::initializer_list<const char*> lines);

// One check for each of the twelve settings.
void CheckSame(const SettingsRecord& actual, const SettingsRecord& expected);

}  // namespace options_check
