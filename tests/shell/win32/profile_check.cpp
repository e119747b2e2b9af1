// The portable private-profile calls (shell/profile_file.cpp) against the platform's own
// GetPrivateProfileIntA, GetPrivateProfileStringA and WritePrivateProfileStringA: every file of
// the table is read through both and must give the same values; every write made through both
// must read back the same, and the portable writes must change no other setting. A folder in
// place of the file, and a value with a line break (where the platform writes lines of its own
// and only the portable side is held to that), are checked on their own. Prints each difference
// and "N passed, N failed"; exits non-zero on any difference.

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "shell/profile_file.h"
#include "tests/win32/check.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

struct Probe {
    const char* section;
    const char* key;
};

// clang-format off
const Probe kProbes[] = {
    {"S", "k"}, {"S", "k:"}, {"s", "K"}, {"S", "x"}, {"T", "k"}, {"SPEED", "PlaySpeed:"},
    {"SOUND", "SoundFile:"}, {"GAME", "supply"}, {"GAME", "outoftime"}, {"", "k"}, {"B", "k"},
    {"S", "[B"}, {"a]b", "k"}, {"a", "k"}, {" S\t", " k "},
};

// Files as users and other programs leave them: odd numbers, missing colons, empty values,
// comments, blank lines, every kind of line end, duplicates, letter case, quotes, byte-order
// marks and UTF-16, broken headers, keys before any header, NULs. Text in the UTF-8 and UTF-16
// files stays ASCII: for other characters the platform's narrow calls answer in its ANSI code
// page, the portable ones in UTF-8.
const std::string_view kFiles[] = {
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
    "[GAME]\r\nsupply=1\r",
    "[GAME]\r\nsupply=0\routoftime=0\r\n",
    "[S]\rk=7\rx=2\r",
    "[S]\r\r\nk=1\n\rx=2",
    "\xEF\xBB\xBF[S]\r\nk=7\r\n",
    "\xEF\xBB\xBFk=1\n[S]\nx=2\n",
    "\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0007\0\r\0\n\0x\0=\0\"\0a\0 \0b\0\"\0"sv,
    "\xFE\xFF\0[\0S\0]\0\r\0\n\0k\0=\0007\0\n\0[\0T\0]\0\r\0k"sv,
    "[S]\nx=1\n[B\nk=1\n",
    "[B\nk=1\n",
    "[S]\n[B=2\n",
    "k=1\n[S]\nk=2\n",
    "k=1\n[]\nk=2\n",
    "[a]b]\nk=1\n",
    "[S] ; note\nk=1\n",
    "[S]\nk=1\x1a\n",
    "[S]\n\vk=1\f\n",
    "[S]\nk=a\0b\nx\0y=3\n"sv,
    "[S\0T]\nk=\"a\"\0b\n"sv,
};

// Writes of S/k (and of new sections and keys) into files that have or lack them.
const std::string_view kWriteFiles[] = {
    "",
    "[S]\nk=1\nx=2\n",
    "[S]\r\n  K = 1 \r\nx=2\r\n",
    "[S]\nk=1\nk=2\n",
    "[s]\nk=1\n",
    "[S]\nk\n",
    "[A]\nx=1",
    "[S]\nx=1\n\n; c\n[T]\n",
    "[S]\nx=1\n[T]\n[S]\nk=2\n",
    "[GAME]\r\nsupply=1\r",
    "[GAME]\rsupply=1\r[S]\rx=2\r",
    "\xEF\xBB\xBF[GAME]\r\nsupply=1\r\n",
    "\xFF\xFE[\0G\0A\0M\0E\0]\0\r\0\n\0s\0u\0p\0p\0l\0y\0=\0001\0"sv,
    "\xFE\xFF\0[\0S\0]\0\n\0x\0=\0\x32"sv,
    "[S]\nx=1\n[B\nk=1\n",
    "k=1\n[S]\nx=2\n",
    "k=1\n[]\nk=2\n",
    "[a]b]\nk=1\n",
};
// clang-format on

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Spill(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Line breaks, NULs and other bytes outside printable ASCII shown as escapes.
std::string Shown(std::string_view bytes) {
    std::string shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (byte < 0x20 || byte > 0x7e) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        } else {
            shown += c;
        }
    }
    return shown;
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
    for (const std::string_view text : kFiles) {
        const check::Section section("file \"" + Shown(text) + "\"");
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

struct Write {
    const char* section;
    const char* key;
    const char* value;
};

// Each probe's value as the platform reads the file.
std::vector<std::string> ReadProbes(const fs::path& path) {
    std::vector<std::string> values;
    for (const Probe& probe : kProbes) {
        values.push_back(RealString(probe.section, probe.key, "dflt", path));
    }
    return values;
}

// A section or key name as the platform compares it: without surrounding blanks, any case.
std::string Canonical(std::string_view name) {
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool SameSetting(const Probe& probe, const Write& write) {
    return Canonical(probe.section) == Canonical(write.section) &&
           Canonical(probe.key) == Canonical(write.key);
}

void CheckWrites(const fs::path& folder) {
    // The key of no section is written first: the platform gives a new file its section "" where
    // that key is first written, so that written after other sections it may land after them.
    const Write writes[] = {{"", "top", "t"}, {"S", "k", "v"}, {"S", "k:", "7"},
                            {"T", "k", ""},   {"U", "y", "1"}, {"GAME", "outoftime", "0"}};
    int index = 0;
    for (const std::string_view text : kWriteFiles) {
        const check::Section section("file \"" + Shown(text) + "\"");
        const fs::path real = FileFor(folder, "real", index);
        const fs::path ours = FileFor(folder, "ours", index);
        const fs::path original = FileFor(folder, "original", index);
        ++index;
        Spill(real, text);
        Spill(ours, text);
        Spill(original, text);
        const std::vector<std::string> before = ReadProbes(original);
        for (const Write& write : writes) {
            ::WritePrivateProfileStringA(write.section, write.key, write.value,
                                         real.string().c_str());
            CHECK(profile::WriteString(write.section, write.key, write.value, ours.string()));
        }
        // Flush the platform's cached copy to disk before both files are read back.
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, real.string().c_str());
        const std::vector<std::string> afterOurs = ReadProbes(ours);
        const std::vector<std::string> afterReal = ReadProbes(real);
        for (std::size_t i = 0; i < std::size(kProbes); ++i) {
            const Probe& probe = kProbes[i];
            const check::Section where(std::string(probe.section) + "/" + probe.key);
            CHECK_EQ(afterOurs[i], afterReal[i]);
            bool written = false;
            for (const Write& write : writes) written = written || SameSetting(probe, write);
            // No write changes another setting.
            if (!written) CHECK_EQ(afterOurs[i], before[i]);
        }
        for (const Write& write : writes) {
            const check::Section where(std::string(write.section) + "/" + write.key);
            CHECK_EQ(RealString(write.section, write.key, "dflt", ours), write.value);
        }
        std::printf("platform wrote:\n%s\nportable wrote:\n%s\n", Shown(Slurp(real)).c_str(),
                    Shown(Slurp(ours)).c_str());
    }
}

// A value with a line break: the platform writes it as it is, so that its lines become lines
// of the file, here a section and a key that were never written. The portable calls cut the
// value at its first line break. So only the sound side is checked here: the value read back
// is the first line, and no other setting changed. What the platform made of it is printed.
void CheckAValueWithALineBreak(const fs::path& folder) {
    const check::Section section("a value with a line break");
    const fs::path real = folder / "line_break_real.ini";
    const fs::path ours = folder / "line_break_ours.ini";
    const char* const value = "a\r\n[T]\r\nk=forged";
    for (const fs::path& path : {real, ours}) Spill(path, "[S]\r\nk=1\r\n[T]\r\nx=2\r\n");
    ::WritePrivateProfileStringA("S", "k", value, real.string().c_str());
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, real.string().c_str());
    CHECK(profile::WriteString("S", "k", value, ours.string()));
    CHECK_EQ(RealString("S", "k", "dflt", ours), std::string("a"));
    CHECK_EQ(RealString("T", "k", "dflt", ours), std::string("dflt"));
    CHECK_EQ(RealString("T", "x", "dflt", ours), std::string("2"));
    std::printf("platform wrote:\n%s\n(its reading of T/k: %s)\nportable wrote:\n%s\n",
                Shown(Slurp(real)).c_str(), RealString("T", "k", "dflt", real).c_str(),
                Shown(Slurp(ours)).c_str());
}

// A folder where the file should be: the platform cannot open it, so it reads the defaults
// and a write fails and leaves the folder.
void CheckFolder(const fs::path& folder) {
    const check::Section section("a folder in place of the file");
    const fs::path path = folder / "folder.ini";
    std::error_code error;
    fs::create_directory(path, error);
    CHECK_EQ(profile::GetInt("S", "k", 4, path.string()), RealInt("S", "k", 4, path));
    CHECK_EQ(profile::GetString("S", "k", "dflt", 0x7fff, path.string()),
             RealString("S", "k", "dflt", path));
    CHECK_EQ(profile::WriteString("S", "k", "v", path.string()),
             ::WritePrivateProfileStringA("S", "k", "v", path.string().c_str()) != FALSE);
    CHECK(fs::is_directory(path, error));
}

}  // namespace

int main() {
    std::error_code error;
    const fs::path folder = fs::temp_directory_path(error) / "zentrel_profile_check";
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    CheckReads(folder);
    CheckWrites(folder);
    CheckAValueWithALineBreak(folder);
    CheckFolder(folder);
    fs::remove_all(folder, error);
    return check::Summary();
}
