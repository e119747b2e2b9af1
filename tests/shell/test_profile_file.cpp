// The portable private-profile calls on real files: files in every form the platform reads (byte
// order marks, UTF-16, line ends), each read as the platform reads it and written without losing
// another setting; and a folder where the file should be.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "shell/profile_file.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// A fresh folder of its own for each test, removed afterwards.
class ProfileFile : public testing::Test {
protected:
    ProfileFile() {
        folder_ = fs::temp_directory_path() /
                  ("zentrel_profile_" + std::to_string(::getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~ProfileFile() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string Path() const { return (folder_ / "Quorvex.ini").string(); }

    void Write(std::string_view bytes) const {
        std::ofstream out(Path(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string Read() const {
        std::ifstream in(Path(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::string Get(const char* section, const char* key) const {
        return profile::GetString(section, key, "dflt", 0x7fff, Path());
    }

    fs::path folder_;
};

struct Setting {
    const char* section;
    const char* key;
};

// What each file holds, as the platform's GetPrivateProfileStringA reads it ("dflt": missing).
struct FileCase {
    const char* what;
    std::string_view bytes;
    const char* supply;  // GAME/supply
    const char* sk;      // S/k
    const char* top;     // ""/k
};

// clang-format off
const FileCase kFiles[] = {
    {"a last line ended by a lone CR", "[GAME]\r\nsupply=1\r"sv, "1", "dflt", "dflt"},
    {"CR line ends", "[GAME]\rsupply=1\r[S]\rk=2\r"sv, "1", "2", "dflt"},
    {"CR and LF mixed", "[GAME]\n\rsupply=1\r\r\n[S]\n\nk=2"sv, "1", "2", "dflt"},
    {"UTF-8 mark", "\xEF\xBB\xBF[GAME]\r\nsupply=0\r\n[S]\r\nk=\xC3\xA9\r\n"sv, "0", "\xC3\xA9",
     "dflt"},
    {"UTF-8 mark before a key of no section", "\xEF\xBB\xBFk=1\n[GAME]\nsupply=0\n"sv, "0",
     "dflt", "1"},
    {"UTF-16 LE", "\xFF\xFE[\0G\0A\0M\0E\0]\0\r\0\n\0s\0u\0p\0p\0l\0y\0=\0000\0\r\0\n\0"sv, "0",
     "dflt", "dflt"},
    {"UTF-16 BE", "\xFE\xFF\0[\0S\0]\0\n\0k\0=\0\xE9"sv, "dflt", "\xC3\xA9", "dflt"},
    {"UTF-16 of odd length", "\xFF\xFE[\0S\0]\0\n\0k\0=\0004\0\n\0x"sv, "dflt", "4", "dflt"},
    {"'[' without ']'", "[GAME]\nsupply=0\n[S\nk=1\n"sv, "0", "dflt", "dflt"},
    {"key before any section", "k=3\n[S]\nk=2\n"sv, "dflt", "2", "3"},
    {"DOS end-of-file mark", "[GAME]\nsupply=0\x1a\n\x1a"sv, "0", "dflt", "dflt"},
};
// clang-format on

// The byte-order mark the file opens with, if any.
std::string_view Mark(std::string_view bytes) {
    for (const std::string_view mark : {"\xEF\xBB\xBF"sv, "\xFF\xFE"sv, "\xFE\xFF"sv}) {
        if (bytes.starts_with(mark)) return mark;
    }
    return {};
}

const Setting kSettings[] = {{"GAME", "supply"}, {"GAME", "outoftime"}, {"S", "k"}, {"", "k"}};

TEST_F(ProfileFile, ReadsEachFormAsThePlatformDoes) {
    for (const FileCase& c : kFiles) {
        SCOPED_TRACE(c.what);
        Write(c.bytes);
        EXPECT_EQ(Get("GAME", "supply"), c.supply);
        EXPECT_EQ(Get("S", "k"), c.sk);
        EXPECT_EQ(Get("", "k"), c.top);
    }
}

TEST_F(ProfileFile, AWriteChangesNoOtherSettingAndKeepsTheFilesForm) {
    for (const FileCase& c : kFiles) {
        for (const Setting& written : kSettings) {
            SCOPED_TRACE(testing::Message()
                         << c.what << " + " << written.section << '/' << written.key);
            Write(c.bytes);
            std::vector<std::string> before;
            for (const Setting& setting : kSettings) {
                before.push_back(Get(setting.section, setting.key));
            }
            ASSERT_TRUE(profile::WriteString(written.section, written.key, "7", Path()));
            for (std::size_t i = 0; i < std::size(kSettings); ++i) {
                const Setting& setting = kSettings[i];
                SCOPED_TRACE(testing::Message()
                             << "read " << setting.section << '/' << setting.key);
                const bool same = &setting == &written;
                EXPECT_EQ(Get(setting.section, setting.key), same ? "7" : before[i]);
            }
            // The mark stays, and a UTF-16 file stays UTF-16 throughout.
            const std::string after = Read();
            const std::string_view mark = Mark(c.bytes);
            EXPECT_TRUE(std::string_view(after).starts_with(mark));
            if (mark == "\xFF\xFE"sv) {
                EXPECT_NE(after.find("7\0"sv), std::string::npos);
            } else if (mark == "\xFE\xFF"sv) {
                EXPECT_NE(after.find("\0\x37"sv), std::string::npos);
            }
        }
    }
}

TEST_F(ProfileFile, AFolderInPlaceOfTheFileGivesTheDefaults) {
    // The platform cannot open a folder as a file: it reads the defaults and writes nothing.
    fs::create_directory(Path());
    EXPECT_EQ(Get("S", "k"), "dflt");
    EXPECT_EQ(profile::GetInt("S", "k", 4, Path()), 4);
    EXPECT_FALSE(profile::WriteString("S", "k", "v", Path()));
    EXPECT_TRUE(fs::is_directory(Path()));
    EXPECT_TRUE(fs::is_empty(Path()));
    EXPECT_FALSE(fs::exists(Path() + ".new"));
}

}  // namespace
