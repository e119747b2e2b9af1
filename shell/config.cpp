#include "shell/config.h"

#include <cstdio>
#include <variant>

#include "core/setting_fields.h"
#include "platform/system.h"
#include "shell/profile_file.h"

namespace {

constexpr std::size_t kStringBufferSize = 0x7fff;
constexpr const char* kSettingsFileName = "Quorvex.ini";

// Where the folder part of a program file name ends: at its last backslash; a name without one
// (a POSIX path of the native build) at its last slash. npos when there is neither.
std::size_t FolderEnd(const std::string& programFile) {
    const std::size_t backslash = programFile.rfind('\\');
    if (backslash != std::string::npos) return backslash;
    return programFile.rfind('/');
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // Repeated until none is left, so that "\\\" becomes "\" too.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from)) {
        text.replace(at, from.size(), to);
    }
}

// The parts of a file name as _splitpath gives them: a drive "X:", a directory up to and with
// its last separator, a name, and an extension from the name's last '.'.
struct PathParts {
    std::string drive;
    std::string dir;
    std::string name;
    std::string ext;
};

PathParts SplitPath(const std::string& path) {
    PathParts parts;
    std::size_t pos = 0;
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = path.substr(0, 2);
        pos = 2;
    }
    const std::size_t lastSeparator = path.find_last_of("\\/");
    if (lastSeparator != std::string::npos && lastSeparator >= pos) {
        parts.dir = path.substr(pos, lastSeparator + 1 - pos);
        pos = lastSeparator + 1;
    }
    const std::string rest = path.substr(pos);
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string::npos) {
        parts.name = rest;
    } else {
        parts.name = rest.substr(0, dot);
        parts.ext = rest.substr(dot);
    }
    return parts;
}

// _makepath: the drive's letter and ':', the directory with a separator added when it ends
// without one, the name, and the extension with a '.' added when it starts without one.
std::string MakePath(const PathParts& parts) {
    std::string path;
    if (!parts.drive.empty()) {
        path += parts.drive[0];
        path += ':';
    }
    if (!parts.dir.empty()) {
        path += parts.dir;
        if (path.back() != '\\' && path.back() != '/') path += '\\';
    }
    path += parts.name;
    if (!parts.ext.empty()) {
        if (parts.ext.front() != '.') path += '.';
        path += parts.ext;
    }
    return path;
}

// One field's value from the file, `fallback` when its key is missing. A bool is stored as a
// number, and any number but 0 reads as true.
void ReadValue(const CConfig& config, const SettingField& field, int fallback, int& value) {
    value = config.GetInt(field.section, field.key, fallback);
}
void ReadValue(const CConfig& config, const SettingField& field, bool fallback, bool& value) {
    value = config.GetInt(field.section, field.key, fallback ? 1 : 0) != 0;
}
void ReadValue(const CConfig& config, const SettingField& field, const std::string& fallback,
               std::string& value) {
    value = config.GetString(field.section, field.key, fallback);
}

void WriteValue(const CConfig& config, const SettingField& field, int value) {
    config.WriteInt(field.section, field.key, value);
}
void WriteValue(const CConfig& config, const SettingField& field, bool value) {
    config.WriteInt(field.section, field.key, value ? 1 : 0);
}
void WriteValue(const CConfig& config, const SettingField& field, const std::string& value) {
    config.WriteString(field.section, field.key, value);
}

}  // namespace

CConfig::CConfig() {
    const std::string programFile = platform::Os().ModuleFileName();
    const std::size_t end = FolderEnd(programFile);
    // With no folder in the name the file is looked for under its bare name.
    path_ = (end == std::string::npos) ? std::string() : programFile.substr(0, end + 1);
    path_ += kSettingsFileName;
}

int CConfig::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    return profile::GetInt(section, key, defaultValue, path_);
}

std::string CConfig::GetString(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const {
    return profile::GetString(section, key, defaultValue, kStringBufferSize, path_);
}

void CConfig::WriteInt(const std::string& section, const std::string& key, int value) const {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    profile::WriteString(section, key, text, path_);
}

void CConfig::WriteString(const std::string& section, const std::string& key,
                          const std::string& text) const {
    profile::WriteString(section, key, text, path_);
}

SettingsRecord LoadSettings() {
    const CConfig config;
    const SettingsRecord defaults;
    SettingsRecord loaded;
    for (const SettingField& field : kSettingFields) {
        std::visit([&](auto member) { ReadValue(config, field, defaults.*member, loaded.*member); },
                   field.member);
    }
    CorrectOutOfRange(loaded);
    // A limited play time only makes sense when auto-play starts the next game itself.
    if (loaded.PlayTime < kPlayTimeNeverStop && !loaded.AlwaysPlayAgain) {
        loaded.AlwaysPlayAgain = true;
    }
    return loaded;
}

void SaveSettings(const SettingsRecord& values) {
    const CConfig config;
    for (const SettingField& field : kSettingFields) {
        std::visit([&](auto member) { WriteValue(config, field, values.*member); }, field.member);
    }
}

std::string GetProgramFolder() {
    const std::string programFile = platform::Os().ModuleFileName();
    const std::size_t end = FolderEnd(programFile);
    return (end == std::string::npos) ? std::string() : programFile.substr(0, end);
}

std::string ResolvePath(const std::string& folder, const std::string& file) {
    std::string base = folder;
    ReplaceAll(base, "/", "\\");
    base += '\\';
    ReplaceAll(base, "\\\\", "\\");

    const PathParts fileParts = SplitPath(file);
    if (!fileParts.drive.empty()) return file;
    const PathParts baseParts = SplitPath(base);
    PathParts result;
    result.drive = baseParts.drive;
    result.dir = baseParts.dir + fileParts.dir;
    result.name = fileParts.name;
    result.ext = fileParts.ext;
    return MakePath(result);
}

void PlaySoundFile(const std::string& file) {
    if (file.empty()) return;
    platform::Os().PlayWaveFile(ResolvePath(GetProgramFolder(), file));
}
