// The settings store: loading Quorvex.ini into a settings record, saving one back without
// disturbing what the user keeps in the file, and the program-folder path and sound operations.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "shell/config.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// A simulated system whose program sits in a fresh folder of its own.
class SettingsStore : public testing::Test {
protected:
    // The folder name joins the process id and the test name, so concurrent test processes and
    // separate tests never share a folder. Any leftovers from an earlier run are cleared before
    // the program's path is pointed inside it, which puts Quorvex.ini in this folder.
    SettingsStore() : installed_(desktop_) {
        folder_ = fs::temp_directory_path() /
                  ("zentrel_settings_" + std::to_string(::getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        desktop_.SetModuleFileName((folder_ / "zentrel").string());
    }
    // The error_code overload is used so a failed cleanup cannot throw out of the destructor.
    ~SettingsStore() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path IniPath() const { return folder_ / "Quorvex.ini"; }

    void WriteIni(const std::string& bytes) const {
        // Binary mode writes the bytes exactly as given, so CRLF, lone CR and UTF-16 cases reach
        // the store untranslated; trunc replaces any earlier content.
        std::ofstream out(IniPath(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // Returns nullopt when the file cannot be opened, so a missing file is told apart from an
    // empty one.
    std::optional<std::string> ReadIni() const {
        std::ifstream in(IniPath(), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // desktop_ is declared before installed_, so it is built before installed_ takes it and
    // destroyed after installed_ goes away.
    platform::sim::SimDesktop desktop_;
    platform::ScopedSystem installed_;
    fs::path folder_;
};

// One expectation per field, so a failure names the exact field that differs instead of a
// whole-record mismatch.
void ExpectRecord(const SettingsRecord& actual, const SettingsRecord& expected) {
    EXPECT_EQ(actual.PlaySpeed, expected.PlaySpeed);
    EXPECT_EQ(actual.AlwaysHint, expected.AlwaysHint);
    EXPECT_EQ(actual.MinimizeToTray, expected.MinimizeToTray);
    EXPECT_EQ(actual.AlwaysOnTop, expected.AlwaysOnTop);
    EXPECT_EQ(actual.AlwaysPlayAgain, expected.AlwaysPlayAgain);
    EXPECT_EQ(actual.PlayTime, expected.PlayTime);
    EXPECT_EQ(actual.PlaySoundOnStart2, expected.PlaySoundOnStart2);
    EXPECT_EQ(actual.SoundFile, expected.SoundFile);
    EXPECT_EQ(actual.outoftime, expected.outoftime);
    EXPECT_EQ(actual.supply, expected.supply);
    EXPECT_EQ(actual.JoiningPlayer, expected.JoiningPlayer);
    EXPECT_EQ(actual.MissingPlayer, expected.MissingPlayer);
}

// The expected folders show the cut at the last backslash, or at the last slash when there is no
// backslash. For "C:\a\b/c.exe" the slash is ignored and the folder is "C:\a"; a bare name gives
// an empty folder and a bare ini name.
TEST_F(SettingsStore, TheFileLivesBesideTheProgram) {
    struct Case {
        const char* program;
        const char* ini;
        const char* folder;
    };
    // clang-format off
    const Case cases[] = {
        {"C:\\Zentrel\\Zentrel.exe", "C:\\Zentrel\\Quorvex.ini", "C:\\Zentrel"},
        {"C:\\a/b\\c.exe", "C:\\a/b\\Quorvex.ini", "C:\\a/b"},  // the last backslash counts
        {"C:\\a\\b/c.exe", "C:\\a\\Quorvex.ini", "C:\\a"},
        {"/opt/zentrel/zentrel", "/opt/zentrel/Quorvex.ini", "/opt/zentrel"},
        {"zentrel", "Quorvex.ini", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        desktop_.SetModuleFileName(c.program);
        // A fresh CConfig is made per case so it sees the module name just set.
        EXPECT_EQ(CConfig().Path(), c.ini);
        EXPECT_EQ(GetProgramFolder(), c.folder);
    }
}

TEST_F(SettingsStore, LoadsEachFileAsTheProgramReadsIt) {
    struct Case {
        const char* what;
        const char* file;  // nullptr: no file
        SettingsRecord expected;
    };
    // Starts from a default record and applies only the case's changes, so each case lists just
    // the fields that differ from the defaults.
    auto with = [](auto change) {
        SettingsRecord record;
        change(record);
        return record;
    };
    const Case cases[] = {
        {"no file", nullptr, SettingsRecord{}},
        {"empty file", "", SettingsRecord{}},
        {"partial", "[SPEED]\nPlaySpeed:=7\n[GAME]\nsupply=0\n", with([](SettingsRecord& r) {
             // PlaySpeed is keyed with a colon ("PlaySpeed:=") while supply is not ("supply=");
             // the key name as written must match.
             r.PlaySpeed = 7;
             r.supply = false;
         })},
        {"every key, CRLF",
         "[SPEED]\r\nPlaySpeed:=2\r\n[GENERAL]\r\nAlwaysHint:=0\r\nMinimizeToTray:=1\r\n"
         "AlwaysOnTop:=0\r\n[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=6\r\n"
         "JoiningPlayer=0\r\nMissingPlayer=0\r\n[SOUND]\r\nPlaySoundOnStart2:=1\r\n"
         "SoundFile:=D:\\x\\a.wav\r\n[GAME]\r\nsupply=0\r\noutoftime=0\r\n",
         SettingsRecord{2, false, true, false, false, 6, true, "D:\\x\\a.wav", false, false, false,
                        false}},
        {"odd numbers",
         "[SPEED]\nPlaySpeed:=  +7\n[GENERAL]\nAlwaysHint:=abc\nMinimizeToTray:=-3\n"
         "AlwaysOnTop:=12abc\n[AUTO-PLAY]\nPlayTime:=0x10\n",
         with([](SettingsRecord& r) {
             // Leading blanks and a plus sign are accepted before the digits.
             r.PlaySpeed = 7;
             r.AlwaysHint = false;  // no digits: 0
             // Any nonzero number reads as true, negative ones included.
             r.MinimizeToTray = true;
             // Only the leading digits are read, so "12abc" gives 12, which is true.
             r.AlwaysOnTop = true;
             r.PlayTime = 16;  // a hex prefix is read; an index out of range is kept
         })},
        {"number past the int range", "[AUTO-PLAY]\nPlayTime:=99999999999\n",
         with([](SettingsRecord& r) { r.PlayTime = 1215752191; })},  // modulo 2^32
        {"negative play time", "[AUTO-PLAY]\nPlayTime:=-3\nAlwaysPlayAgain:=0\n",
         with([](SettingsRecord& r) { r.PlayTime = -3; })},  // below 6: plays again
        {"PlaySpeed 0", "[SPEED]\nPlaySpeed:=0\n", SettingsRecord{}},
        {"PlaySpeed 11", "[SPEED]\nPlaySpeed:=11\n", SettingsRecord{}},
        {"PlaySpeed 10", "[SPEED]\nPlaySpeed:=10\n",
         with([](SettingsRecord& r) { r.PlaySpeed = 10; })},
        {"PlaySpeed not a number", "[SPEED]\nPlaySpeed:=fast\n", SettingsRecord{}},
        {"limited play time plays again", "[AUTO-PLAY]\nPlayTime:=2\nAlwaysPlayAgain:=0\n",
         with([](SettingsRecord& r) { r.PlayTime = 2; })},
        {"unlimited play time keeps it off", "[AUTO-PLAY]\nPlayTime:=6\nAlwaysPlayAgain:=0\n",
         with([](SettingsRecord& r) { r.AlwaysPlayAgain = false; })},
        {"bool 2 is true", "[GENERAL]\nAlwaysHint:=2\nAlwaysOnTop:=0\n",
         with([](SettingsRecord& r) { r.AlwaysOnTop = false; })},
        {"keys without their colon", "[SPEED]\nPlaySpeed=9\n[GENERAL]\nAlwaysOnTop=0\n",
         SettingsRecord{}},
        {"keys with a colon they do not have", "[GAME]\noutoftime:=0\nsupply:=0\n",
         SettingsRecord{}},
        {"empty values", "[SOUND]\nSoundFile:=\nPlaySoundOnStart2:=\n[GENERAL]\nAlwaysOnTop:=\n",
         with([](SettingsRecord& r) { r.SoundFile = ""; })},  // an empty number: the default
        {"unknown sections, comments, blank lines",
         "; my notes\n\n[OTHER]\nPlaySpeed:=2\n\n[SPEED]\n;PlaySpeed:=3\n\nPlaySpeed:=5\n"
         "[MORE]\nx=y\n",
         with([](SettingsRecord& r) { r.PlaySpeed = 5; })},
        {"duplicate keys and sections",
         "[SPEED]\nPlaySpeed:=3\nPlaySpeed:=8\n[SPEED]\nPlaySpeed:=9\n[GAME]\n[GAME]\nsupply=0\n",
         with([](SettingsRecord& r) { r.PlaySpeed = 3; })},
        {"letter case and blanks",
         "[speed]\r\n  playspeed:  =  6  \r\n[Sound]\r\nsoundfile: = My Sound.wav \r\n"
         "[game]\r\nOUTOFTIME=0\r\n",
         with([](SettingsRecord& r) {
             r.PlaySpeed = 6;
             r.SoundFile = "My Sound.wav";
             r.outoftime = false;
         })},
        {"quoted sound file", "[SOUND]\nSoundFile:=\"a b.wav\"\n",
         with([](SettingsRecord& r) { r.SoundFile = "a b.wav"; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is removed before each case so earlier content cannot leak in; remove does
        // nothing when the file is absent.
        fs::remove(IniPath());
        if (c.file != nullptr) WriteIni(c.file);
        ExpectRecord(LoadSettings(), c.expected);
    }
}

// Loading with no file yields the defaults and must not write one.
TEST_F(SettingsStore, LoadingCreatesNoFile) {
    ExpectRecord(LoadSettings(), SettingsRecord{});
    EXPECT_FALSE(fs::exists(IniPath()));
}

// With no existing file the save uses CRLF and the section order SPEED, GENERAL, AUTO-PLAY, SOUND,
// GAME; the load at the end checks the round trip.
TEST_F(SettingsStore, TheFirstSaveLaysOutTheSectionsInOrder) {
    const SettingsRecord values{3,    false,   true,  false, true,  2,
                                true, "a.wav", false, true,  false, true};
    SaveSettings(values);
    EXPECT_EQ(ReadIni(),
              std::optional<std::string>("[SPEED]\r\nPlaySpeed:=3\r\n"
                                         "[GENERAL]\r\nAlwaysHint:=0\r\nMinimizeToTray:=1\r\n"
                                         "AlwaysOnTop:=0\r\n"
                                         "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=2\r\n"
                                         "JoiningPlayer=0\r\nMissingPlayer=1\r\n"
                                         "[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=a.wav\r\n"
                                         "[GAME]\r\nsupply=1\r\noutoftime=0\r\n"));
    ExpectRecord(LoadSettings(), values);
}

// "[speed]" is matched despite its letter case, and the blanks before '=' stay while the trailing
// blank after the old value goes. The PlaySpeed under [USER] is left alone because it is outside
// [SPEED].
TEST_F(SettingsStore, SavingChangesOnlyTheTwelveValues) {
    // The user's own lines, comments, spacing, letter case and line endings stay byte for
    // byte; only the text after each '=' of the program's keys changes.
    const std::string before =
        "; Zentrel settings\r\n"
        "[speed]\r\n"
        "  PlaySpeed: = 4 \r\n"
        "Other=x\r\n"
        "\r\n"
        "[USER]\r\n"
        "keep=me\r\n"
        "PlaySpeed:=9\r\n"
        "[GENERAL]\r\n"
        "AlwaysHint:=1\r\n"
        "MinimizeToTray:=0\r\n"
        "AlwaysOnTop:=1\r\n"
        "[AUTO-PLAY]\r\n"
        "AlwaysPlayAgain:=1\r\n"
        "PlayTime:=6\r\n"
        "JoiningPlayer=1\r\n"
        "MissingPlayer=1\r\n"
        "[SOUND]\r\n"
        "PlaySoundOnStart2:=0\r\n"
        "SoundFile:=Quorvex.wav\r\n"
        "[GAME]\r\n"
        "supply=1\r\n"
        "outoftime=1\r\n"
        "; end\r\n";
    const std::string after =
        "; Zentrel settings\r\n"
        "[speed]\r\n"
        "  PlaySpeed: =7\r\n"
        "Other=x\r\n"
        "\r\n"
        "[USER]\r\n"
        "keep=me\r\n"
        "PlaySpeed:=9\r\n"
        "[GENERAL]\r\n"
        "AlwaysHint:=0\r\n"
        "MinimizeToTray:=1\r\n"
        "AlwaysOnTop:=0\r\n"
        "[AUTO-PLAY]\r\n"
        "AlwaysPlayAgain:=0\r\n"
        "PlayTime:=5\r\n"
        "JoiningPlayer=0\r\n"
        "MissingPlayer=0\r\n"
        "[SOUND]\r\n"
        "PlaySoundOnStart2:=1\r\n"
        "SoundFile:=sounds\\b.wav\r\n"
        "[GAME]\r\n"
        "supply=0\r\n"
        "outoftime=0\r\n"
        "; end\r\n";
    WriteIni(before);
    // Every value differs from the file's so each of the twelve replacements is visible in the
    // comparison.
    SaveSettings(SettingsRecord{7, false, true, false, false, 5, true, "sounds\\b.wav", false,
                                false, false, false});
    EXPECT_EQ(ReadIni(), std::optional<std::string>(after));
}

TEST_F(SettingsStore, SavingAddsMissingKeysAtTheEndOfTheirSections) {
    // An LF file keeps LF; the new keys go after each section's last key line, before its
    // trailing comment and blank line; missing sections go at the end in the save order.
    WriteIni("[GENERAL]\nAlwaysHint:=0\n; hints\n\n[GAME]\nsupply=0\n");
    // A default record is saved, which is where the 4, the 6, the 1s and Quorvex.wav in the
    // expected text come from.
    SaveSettings(SettingsRecord{});
    EXPECT_EQ(ReadIni(), std::optional<std::string>(
                             "[GENERAL]\nAlwaysHint:=1\nMinimizeToTray:=0\nAlwaysOnTop:=1\n"
                             "; hints\n\n"
                             "[GAME]\nsupply=1\noutoftime=1\n"
                             "[SPEED]\nPlaySpeed:=4\n"
                             "[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=6\nJoiningPlayer=1\n"
                             "MissingPlayer=1\n"
                             "[SOUND]\nPlaySoundOnStart2:=0\nSoundFile:=Quorvex.wav\n"));
}

TEST_F(SettingsStore, AFailedSaveLosesNothing) {
    const std::string before = "[SPEED]\r\nPlaySpeed:=9\r\n; mine\r\n";
    WriteIni(before);
    // The replacement is written beside the file first; with that name taken by a folder the
    // write cannot happen.
    fs::create_directory(folder_ / "Quorvex.ini.new");
    // The failed save must neither throw nor touch the existing file, so both the bytes and the
    // loaded PlaySpeed of 9 must survive.
    SaveSettings(SettingsRecord{});
    EXPECT_EQ(ReadIni(), std::optional<std::string>(before));
    EXPECT_EQ(LoadSettings().PlaySpeed, 9);
}

TEST_F(SettingsStore, ASaveIntoAMissingFolderIsSilent) {
    // The program is placed in a folder that does not exist; the save must not create it, and
    // loading then still gives defaults.
    desktop_.SetModuleFileName((folder_ / "missing" / "zentrel").string());
    SaveSettings(SettingsRecord{});
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
    ExpectRecord(LoadSettings(), SettingsRecord{});
}

// Each odd layout is overwritten by a save, then must load back as the saved record while still
// holding the user's [USER] keep=me.
TEST_F(SettingsStore, ASaveIntoAnOddFileReadsBackAndKeepsTheUsersKeys) {
    struct Case {
        const char* what;
        std::string_view file;
    };
    // clang-format off
    const Case cases[] = {
        {"a last line ended by a lone CR", "[USER]\r\nkeep=me\r\n[GAME]\r\nsupply=1\r"sv},
        {"CR line ends", "[GAME]\rsupply=1\r[USER]\rkeep=me\r"sv},
        {"no line break at the end", "[USER]\nkeep=me\n[GAME]\nsupply=1"sv},
        {"UTF-8 mark", "\xEF\xBB\xBF[GAME]\r\nsupply=1\r\n[USER]\r\nkeep=me\r\n"sv},
        {"UTF-16 LE", "\xFF\xFE[\0U\0S\0E\0R\0]\0\n\0k\0e\0e\0p\0=\0m\0e\0"sv},
        {"'[' without ']'", "[USER]\nkeep=me\n[GAME\nsupply=1\n"sv},
        {"keys before any section", "supply=1\n[USER]\nkeep=me\n"sv},
    };
    // clang-format on
    const SettingsRecord values{3,    false,   true,  false, true,  2,
                                true, "a.wav", false, false, false, true};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteIni(std::string(c.file));
        SaveSettings(values);
        ExpectRecord(LoadSettings(), values);
        // "lost" is the fallback GetString returns when the key is not found, so it signals that
        // the user's key was dropped.
        EXPECT_EQ(CConfig().GetString("USER", "keep", "lost"), "me");
    }
}

// A folder sitting at the ini path reads as defaults. Saving must leave the folder in place, and a
// later load still gives defaults rather than the saved values.
TEST_F(SettingsStore, AFolderInPlaceOfTheFileGivesTheDefaults) {
    fs::create_directory(IniPath());
    ExpectRecord(LoadSettings(), SettingsRecord{});
    SaveSettings(
        SettingsRecord{3, false, true, false, true, 2, true, "a.wav", false, false, false, true});
    EXPECT_TRUE(fs::is_directory(IniPath()));
    ExpectRecord(LoadSettings(), SettingsRecord{});
}

// A line break inside SoundFile must not produce a new section or key on reload. The loaded name
// stops at "a.wav" and PlaySpeed stays at the default 4, not 1.
TEST_F(SettingsStore, AValueWithALineBreakCannotAddKeys) {
    SettingsRecord values;
    values.SoundFile = "a.wav\r\n[SPEED]\r\nPlaySpeed:=1";
    SaveSettings(values);
    const SettingsRecord loaded = LoadSettings();
    EXPECT_EQ(loaded.SoundFile, "a.wav");
    EXPECT_EQ(loaded.PlaySpeed, 4);
}

// The folder's slashes become backslashes, repeated separators collapse and a trailing one is
// dropped before the name is joined with a backslash. A name with any drive letter is returned
// unchanged, and separators inside the name itself are kept. An empty folder gives a leading
// backslash, and a Unix folder is rewritten with backslashes too.
TEST(ResolvePath, TakesANameWithoutDriveRelativeToTheFolder) {
    struct Case {
        const char* folder;
        const char* file;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"C:/Games/Tool", "a.wav", "C:\\Games\\Tool\\a.wav"},
        {"C:\\Games\\Tool", "sounds\\a.wav", "C:\\Games\\Tool\\sounds\\a.wav"},
        {"C:\\Games\\Tool", "D:\\x\\a.wav", "D:\\x\\a.wav"},
        {"C:\\Games\\Tool", "D:a.wav", "D:a.wav"},                         // any drive: unchanged
        {"C:\\Games\\Tool\\", "a.wav", "C:\\Games\\Tool\\a.wav"},
        {"C:\\\\Games//Tool\\\\\\", "a.wav", "C:\\Games\\Tool\\a.wav"},  // doubled separators
        {"C:\\Games", "sounds/a.wav", "C:\\Games\\sounds/a.wav"},         // the file's own kept
        {"C:\\Games", "a.b.wav", "C:\\Games\\a.b.wav"},
        {"C:\\Games", "noext", "C:\\Games\\noext"},
        {"C:\\Games", ".wav", "C:\\Games\\.wav"},
        {"", "a.wav", "\\a.wav"},
        {"/opt/zentrel", "a.wav", "\\opt\\zentrel\\a.wav"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.folder << " + " << c.file);
        EXPECT_EQ(ResolvePath(c.folder, c.file), c.expected);
    }
}

TEST(PlaySoundFile, PlaysTheResolvedFileAndNothingForAnEmptyName) {
    // This test is not part of the fixture, so it installs its own simulated desktop for its whole
    // scope.
    platform::sim::SimDesktop desktop;
    const platform::ScopedSystem installed(desktop);
    desktop.SetModuleFileName("C:\\Zentrel\\Zentrel.exe");

    // An empty name must play nothing at all.
    PlaySoundFile("");
    EXPECT_TRUE(desktop.PlayedSounds().empty());

    // Relative names resolve against the program folder C:\Zentrel, a drive path is played as
    // given, and PlayedSounds records them in call order.
    PlaySoundFile("Quorvex.wav");
    PlaySoundFile("sounds\\a.wav");
    PlaySoundFile("D:\\x\\a.wav");
    const std::vector<std::string> expected = {"C:\\Zentrel\\Quorvex.wav",
                                               "C:\\Zentrel\\sounds\\a.wav", "D:\\x\\a.wav"};
    EXPECT_EQ(desktop.PlayedSounds(), expected);
}

}  // namespace
