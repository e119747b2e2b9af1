#pragma once
// CConfig: access to the settings file Quorvex.ini beside the program. A short-lived local
// object: each load or save makes one, uses it and drops it; it caches no values. Also the
// load and save of a settings record, and the small path and sound operations that the shell
// and the options dialog share.

#include <string>

#include "core/settings.h"

class CConfig {
public:
    // The settings file's path, from the program's own file name.
    CConfig();
    virtual ~CConfig() = default;

    // GetPrivateProfileIntA on the settings file.
    int GetInt(const std::string& section, const std::string& key, int defaultValue) const;
    // GetPrivateProfileStringA into a buffer of 32767 characters, cut at its first NUL.
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& defaultValue) const;
    // WritePrivateProfileStringA of the value formatted with "%d".
    void WriteInt(const std::string& section, const std::string& key, int value) const;
    void WriteString(const std::string& section, const std::string& key,
                     const std::string& text) const;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Reads every key of kSettingFields into a record (a missing key gives the field's default),
// then puts a number outside its range back where its range says so (CorrectOutOfRange) and
// turns AlwaysPlayAgain on when a play time limit is set. The caller keeps the record.
SettingsRecord LoadSettings();

// Writes all twelve keys from `values` in the order of kSettingFields, which lays out a new file
// as SPEED, GENERAL, AUTO-PLAY, SOUND, GAME. Failures are silent: the next load shows what was
// kept.
void SaveSettings(const SettingsRecord& values);

// The folder of the program file, without a trailing separator; empty when the program's
// file name has no folder.
std::string GetProgramFolder();

// The absolute file name of `file`: unchanged when it names a drive, else taken relative to
// `folder` (whose '/' are read as '\').
std::string ResolvePath(const std::string& folder, const std::string& file);

// Starts playing `file` (resolved against the program folder) and returns at once; an empty
// name plays nothing.
void PlaySoundFile(const std::string& file);
