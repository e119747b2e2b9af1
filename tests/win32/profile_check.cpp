// The portable private-profile calls (shell/profile_file.cpp) against the platform's own
// GetPrivateProfileIntA, GetPrivateProfileStringA and WritePrivateProfileStringA: every file of
// the table is read through both and must give the same values; every write made through both
// must read back the same. Prints each difference and "N passed, N failed"; exits non-zero on
// any difference.

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/profile_file.h"
#include "tests/win32/check.h"

namespace {

namespace fs = std::filesystem;

struct Probe {
    const char* section;
    const char* key;
};

// clang-format off
const Probe kProbes[] = {
    {"S", "k"}, {"S", "k:"}, {"s", "K"}, {"S", "x"}, {"T", "k"}, {"SPEED", "PlaySpeed:"},
    {"SOUND", "SoundFile:"}, {"GAME", "supply"},
};

// Files as users leave them: odd numbers, missing colons, empty values, comments, blank lines,
// both line endings, duplicates, letter case, quotes.
const char* const kFiles[] = {
    "",
    "[S]\r\nk=7\r\n",
    "[S]\nk=7\n",
    "[S]\nk=  +7\n",
    "[S]\nk=-3\n",
    "[S]\nk=12abc\n",
    "[S]\nk=abc\n",
    "[S]\nk=0x10\n",
    "[S]\nk=0X1f\n",
    "[S]\nk=0b101\n",
    "[S]\nk=0o17\n",
    "[S]\nk=08\n",
    "[S]\nk=99999999999\n",
    "[S]\nk=4294967297\n",
    "[S]\nk=-4294967297\n",
    "[S]\nk=2147483648\n",
    "[S]\nk=\n",
    "[S]\nk\n",
    "[S]\nk:=5\n",
    "[S]\nk=5\n",
    "[S]\n;k=1\nk=2\n",
    "[S]\nk=1\nk=2\n",
    "[S]\nx=1\n[S]\nk=2\n",
    "[s]\nK=4\n",
    "  [ S ]  \n  k  =  a b  \n",
    "[S]\nk=\"a b\"\n",
    "[S]\nk='a'\n",
    "[S]\nk=\"a'\n",
    "k=1\n[S]\n",
    "; c\n\n[T]\nk=1\n\n[S]\nx=9\n",
    "[SPEED]\r\nPlaySpeed:=7\r\n[SOUND]\r\nSoundFile:=\r\n[GAME]\r\nsupply=0\r\n",
    "[SPEED]\r\nPlaySpeed=7\r\n[SOUND]\r\nSoundFile:= My Sound.wav \r\n",
};

// Writes of S/k (and of new sections and keys) into files that have or lack them.
const char* const kWriteFiles[] = {
    "",
    "[S]\nk=1\nx=2\n",
    "[S]\r\n  K = 1 \r\nx=2\r\n",
    "[S]\nk=1\nk=2\n",
    "[s]\nk=1\n",
    "[S]\nk\n",
    "[A]\nx=1",
    "[S]\nx=1\n\n; c\n[T]\n",
    "[S]\nx=1\n[T]\n[S]\nk=2\n",
};
// clang-format on

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Spill(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

int RealInt(const std::string& section, const std::string& key, int defaultValue,
            const fs::path& path) {
    return static_cast<int>(
        ::GetPrivateProfileIntA(section.c_str(), key.c_str(), defaultValue, path.string().c_str()));
}

std::string RealString(const std::string& section, const std::string& key,
                       const std::string& defaultValue, const fs::path& path) {
    std::vector<char> buffer(0x7fff, '\0');
    ::GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer.data(),
                               static_cast<DWORD>(buffer.size()), path.string().c_str());
    buffer.back() = '\0';
    return std::string(buffer.data());
}

// Each file gets a name of its own: the platform keeps recently read files cached.
fs::path FileFor(const fs::path& folder, const std::string& tag, int index) {
    return folder / ("case_" + tag + "_" + std::to_string(index) + ".ini");
}

void CheckReads(const fs::path& folder) {
    int index = 0;
    for (const char* text : kFiles) {
        const check::Section section("file \"" + std::string(text) + "\"");
        const fs::path path = FileFor(folder, "read", index++);
        Spill(path, text);
        for (const Probe& probe : kProbes) {
            const check::Section where(std::string(probe.section) + "/" + probe.key);
            for (const int defaultValue : {-1, 4}) {
                CHECK_EQ(profile::GetInt(probe.section, probe.key, defaultValue, path.string()),
                         RealInt(probe.section, probe.key, defaultValue, path));
            }
            CHECK_EQ(profile::GetString(probe.section, probe.key, "dflt", 0x7fff, path.string()),
                     RealString(probe.section, probe.key, "dflt", path));
        }
    }
    // No file at all.
    const fs::path missing = folder / "missing.ini";
    CHECK_EQ(profile::GetInt("S", "k", 4, missing.string()), RealInt("S", "k", 4, missing));
    CHECK_EQ(profile::GetString("S", "k", "dflt", 0x7fff, missing.string()),
             RealString("S", "k", "dflt", missing));
}

void CheckWrites(const fs::path& folder) {
    struct Write {
        const char* section;
        const char* key;
        const char* value;
    };
    const Write writes[] = {{"S", "k", "v"}, {"S", "k:", "7"}, {"T", "k", ""}, {"U", "y", "1"}};
    int index = 0;
    for (const char* text : kWriteFiles) {
        const check::Section section("file \"" + std::string(text) + "\"");
        const fs::path real = FileFor(folder, "real", index);
        const fs::path ours = FileFor(folder, "ours", index);
        ++index;
        Spill(real, text);
        Spill(ours, text);
        for (const Write& write : writes) {
            ::WritePrivateProfileStringA(write.section, write.key, write.value,
                                         real.string().c_str());
            CHECK(profile::WriteString(write.section, write.key, write.value, ours.string()));
        }
        // Flush the platform's cached copy to disk before both files are read back.
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, real.string().c_str());
        for (const Probe& probe : kProbes) {
            const check::Section where(std::string(probe.section) + "/" + probe.key);
            CHECK_EQ(RealString(probe.section, probe.key, "dflt", ours),
                     RealString(probe.section, probe.key, "dflt", real));
        }
        for (const Write& write : writes) {
            const check::Section where(std::string(write.section) + "/" + write.key);
            CHECK_EQ(RealString(write.section, write.key, "dflt", ours), write.value);
        }
        std::printf("platform wrote:\n%s\nportable wrote:\n%s\n", Slurp(real).c_str(),
                    Slurp(ours).c_str());
    }
}

}  // namespace

int main() {
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error) / "zentrel_profile_check";
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    CheckReads(folder);
    CheckWrites(folder);
    fs::remove_all(folder, error);
    return check::Summary();
}
