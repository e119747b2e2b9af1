/*
 * Sets up a temporary folder of the process's own, cleared on creation and removed with everything
 * in it on destruction, and loads 16 x 16 icons from the module's resources. Every read or removal
 * of the settings file first flushes the platform's cached profile, so it sees what is on disk.
 * File text and expected lines share one form, non-empty lines joined by " | ", and records are
 * compared field by field through CHECK_EQ.
 */
#include "tests/shell/win32/options_workspace.h"

#include <fstream>
#include <system_error>

#include "tests/win32/check.h"

namespace options_check {

TempFolder::TempFolder() {
    char base[MAX_PATH + 1] = {};
    ::GetTempPathA(sizeof base, base);
    // The process id keeps runs that overlap apart. Any folder left by an earlier run with the
    // same id is removed first, and errors are taken into error_code so nothing throws.
    path_ = fs::path(base) / ("zentrel_options_check_" + std::to_string(::GetCurrentProcessId()));
    std::error_code error;
    fs::remove_all(path_, error);
    fs::create_directories(path_, error);
}

TempFolder::~TempFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
}

SmallIcon::SmallIcon(int id)
    : icon_(static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                            IMAGE_ICON, 16, 16, 0))) {}

// LoadImageA leaves a null handle when it fails, so only a loaded icon is destroyed.
SmallIcon::~SmallIcon() {
    if (icon_ != nullptr) ::DestroyIcon(icon_);
}

void FlushProfile(const fs::path& ini) {
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.string().c_str());
}

void RemoveFile(const fs::path& ini) {
    FlushProfile(ini);
    std::error_code error;
    fs::remove(ini, error);
}

std::string FileLines(const fs::path& ini) {
    FlushProfile(ini);
    std::ifstream in(ini, std::ios::binary);
    std::string joined;
    std::string line;
    while (std::getline(in, line)) {
        // Carriage returns are dropped, so "[S]\r\n\r\nk=1\r\n" and "[S]\nk=1\n" both give "[S] |
        // k=1".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (!joined.empty()) joined += " | ";
        joined += line;
    }
    return joined;
}

int StoredInt(const fs::path& ini, const char* section, const char* key) {
    // The platform returns the number's bits unsigned; a stored -1 comes back as -1 here.
    return static_cast<int>(::GetPrivateProfileIntA(section, key, 99, ini.string().c_str()));
}

// Builds the expected text in FileLines' form, e.g. {"[A]", "x=1"} gives "[A] | x=1".
std::string Joined(std::initializer_list<const char*> lines) {
    std::string joined;
    for (const char* line : lines) {
        if (!joined.empty()) joined += " | ";
        joined += line;
    }
    return joined;
}

void CheckSame(const SettingsRecord& actual, const SettingsRecord& expected) {
    CHECK_EQ(actual.PlaySpeed, expected.PlaySpeed);
    CHECK_EQ(actual.AlwaysHint, expected.AlwaysHint);
    CHECK_EQ(actual.MinimizeToTray, expected.MinimizeToTray);
    CHECK_EQ(actual.AlwaysOnTop, expected.AlwaysOnTop);
    CHECK_EQ(actual.AlwaysPlayAgain, expected.AlwaysPlayAgain);
    CHECK_EQ(actual.PlayTime, expected.PlayTime);
    CHECK_EQ(actual.PlaySoundOnStart2, expected.PlaySoundOnStart2);
    CHECK_EQ(actual.SoundFile, expected.SoundFile);
    CHECK_EQ(actual.outoftime, expected.outoftime);
    CHECK_EQ(actual.supply, expected.supply);
    CHECK_EQ(actual.JoiningPlayer, expected.JoiningPlayer);
    CHECK_EQ(actual.MissingPlayer, expected.MissingPlayer);
}

}  // namespace options_check
