// The settings store on Windows: CConfig over the platform's private-profile calls, with the
// settings file beside this program. A first save lays out the file section by section in the
// save order, a load reads back what was saved, a second save keeps the user's own lines, and
// the sound file is resolved against the program folder. Prints each failure and
// "N passed, N failed"; exits non-zero on any failure.

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/system.h"
#include "platform/win32/win32_system.h"
#include "shell/config.h"
#include "tests/win32/check.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

void Spill(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The values read back from the platform's own view of the file.
void CheckLoaded(const SettingsRecord& expected) {
    const SettingsRecord loaded = LoadSettings();
    CHECK_EQ(loaded.PlaySpeed, expected.PlaySpeed);
    CHECK_EQ(loaded.AlwaysHint, expected.AlwaysHint);
    CHECK_EQ(loaded.MinimizeToTray, expected.MinimizeToTray);
    CHECK_EQ(loaded.AlwaysOnTop, expected.AlwaysOnTop);
    CHECK_EQ(loaded.AlwaysPlayAgain, expected.AlwaysPlayAgain);
    CHECK_EQ(loaded.PlayTime, expected.PlayTime);
    CHECK_EQ(loaded.PlaySoundOnStart2, expected.PlaySoundOnStart2);
    CHECK_EQ(loaded.SoundFile, expected.SoundFile);
    CHECK_EQ(loaded.outoftime, expected.outoftime);
    CHECK_EQ(loaded.supply, expected.supply);
    CHECK_EQ(loaded.JoiningPlayer, expected.JoiningPlayer);
    CHECK_EQ(loaded.MissingPlayer, expected.MissingPlayer);
}

}  // namespace

int main() {
    platform::win32::Win32System system;
    const platform::ScopedSystem installed(system);
    const CConfig config;
    const fs::path ini = config.Path();
    std::error_code error;
    fs::remove(ini, error);

    {
        const check::Section section("the file sits beside the program");
        CHECK_EQ(ini.filename().string(), std::string("Quorvex.ini"));
        CHECK_EQ(ini.parent_path().string(), GetProgramFolder());
    }
    {
        const check::Section section("no file: defaults, and no file made");
        CheckLoaded(SettingsRecord{});
        CHECK(!fs::exists(ini));
    }
    const SettingsRecord saved{3,    false,     true,  false, true,  2,
                               true, "a b.wav", false, true,  false, true};
    {
        const check::Section section("first save");
        SaveSettings(saved);
        // Flush the platform's cached copy before the bytes are read.
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.string().c_str());
        const std::string text = Slurp(ini);
        const char* const order[] = {"[SPEED]",
                                     "PlaySpeed:=3",
                                     "[GENERAL]",
                                     "AlwaysHint:=0",
                                     "MinimizeToTray:=1",
                                     "AlwaysOnTop:=0",
                                     "[AUTO-PLAY]",
                                     "AlwaysPlayAgain:=1",
                                     "PlayTime:=2",
                                     "JoiningPlayer=0",
                                     "MissingPlayer=1",
                                     "[SOUND]",
                                     "PlaySoundOnStart2:=1",
                                     "SoundFile:=a b.wav",
                                     "[GAME]",
                                     "supply=1",
                                     "outoftime=0"};
        std::size_t at = 0;
        for (const char* line : order) {
            const std::size_t found = text.find(line, at);
            CHECK_EQ(found != std::string::npos, true);
            if (found != std::string::npos) at = found;
        }
        CheckLoaded(saved);
    }
    {
        const check::Section section("second save keeps the user's lines");
        ::WritePrivateProfileStringA("USER", "keep", "me", ini.string().c_str());
        SaveSettings(SettingsRecord{});
        char value[16] = {};
        ::GetPrivateProfileStringA("USER", "keep", "", value, sizeof value, ini.string().c_str());
        CHECK_EQ(std::string(value), std::string("me"));
        CheckLoaded(SettingsRecord{});
    }
    {
        // The files the native store test writes into: the platform keeps the user's key and
        // reads back every value saved.
        const std::string_view files[] = {
            "[USER]\r\nkeep=me\r\n[GAME]\r\nsupply=1\r",
            "[GAME]\rsupply=1\r[USER]\rkeep=me\r",
            "\xEF\xBB\xBF[GAME]\r\nsupply=1\r\n[USER]\r\nkeep=me\r\n",
            "\xFF\xFE[\0U\0S\0E\0R\0]\0\n\0k\0e\0e\0p\0=\0m\0e\0"sv,
            "[USER]\nkeep=me\n[GAME\nsupply=1\n",
        };
        for (const std::string_view file : files) {
            const check::Section section("save into an odd file");
            Spill(ini, file);
            SaveSettings(saved);
            ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.string().c_str());
            char value[16] = {};
            ::GetPrivateProfileStringA("USER", "keep", "", value, sizeof value,
                                       ini.string().c_str());
            CHECK_EQ(std::string(value), std::string("me"));
            CheckLoaded(saved);
        }
    }
    {
        const check::Section section("a folder in place of the file: defaults, nothing written");
        fs::remove(ini, error);
        fs::create_directory(ini, error);
        CheckLoaded(SettingsRecord{});
        SaveSettings(saved);
        CHECK(fs::is_directory(ini, error));
        CheckLoaded(SettingsRecord{});
        fs::remove(ini, error);
    }
    {
        const check::Section section("sound path");
        CHECK_EQ(ResolvePath(GetProgramFolder(), "Quorvex.wav"),
                 GetProgramFolder() + "\\Quorvex.wav");
        PlaySoundFile("");  // plays nothing and returns
    }

    fs::remove(ini, error);
    return check::Summary();
}
