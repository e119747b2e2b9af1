// What the options dialog hands back and leaves in the settings file: Cancel after every control
// changed writes nothing; OK writes every value, in the order of the main window's save, and
// hands back what the dialog showed; stored settings are shown, and Default shows the defaults
// and rewrites the file on OK; a speed outside its range comes back corrected and a play time
// outside the list is stored as -1.

#include <windows.h>

#include <string>

#include "core/settings.h"
#include "resources/options_ids.h"
#include "shell/config.h"
#include "tests/shell/win32/options_checks.h"
#include "tests/shell/win32/options_controls.h"
#include "tests/shell/win32/options_script.h"
#include "tests/shell/win32/options_workspace.h"
#include "tests/win32/check.h"

namespace options_check {

namespace {

// A first save of the default values: the sections and keys in the order of the writes.
const std::string kDefaultFile =
    Joined({"[SPEED]", "PlaySpeed:=4", "[GENERAL]", "AlwaysHint:=1", "MinimizeToTray:=0",
            "AlwaysOnTop:=1", "[AUTO-PLAY]", "AlwaysPlayAgain:=1", "PlayTime:=6", "JoiningPlayer=1",
            "MissingPlayer=1", "[SOUND]", "PlaySoundOnStart2:=0", "SoundFile:=Quorvex.wav",
            "[GAME]", "supply=1", "outoftime=1"});

// Every value unlike its default (but for AlwaysPlayAgain, which a limited play time keeps on).
SettingsRecord ChangedSettings() {
    SettingsRecord changed;
    changed.PlaySpeed = 7;
    changed.AlwaysHint = false;
    changed.MinimizeToTray = true;
    changed.AlwaysOnTop = false;
    changed.PlayTime = 3;
    changed.PlaySoundOnStart2 = true;
    changed.SoundFile = "sounds\\start.wav";
    changed.outoftime = false;
    changed.supply = false;
    changed.JoiningPlayer = false;
    changed.MissingPlayer = false;
    return changed;
}

// Changes every control from the defaults to ChangedSettings(), as a user would.
void ChangeEverything(HWND d) {
    SliderKey(d, VK_HOME);
    for (int i = 1; i < 7; ++i) SliderKey(d, VK_RIGHT);
    Click(d, IDC_ALWAYS_HINT);
    Click(d, IDC_MINIMIZE_TO_TRAY);
    Click(d, IDC_ALWAYS_ON_TOP);
    ChoosePlayTime(d, 3);
    Click(d, IDC_SOUND_ON_START);
    ::SetDlgItemTextA(d, IDC_SOUND_FILE, "sounds\\start.wav");
    Click(d, IDC_SUPPLY);
    Click(d, IDC_JOIN_DENY);
    Click(d, IDC_MISSING_WAIT);
    Click(d, IDC_OUT_OF_TIME_STOP);
}

}  // namespace

void CheckCancelAfterChanges(Fixture& f) {
    const check::Section section("Cancel after changes writes nothing");
    RemoveFile(f.ini);
    f.settings = LoadSettings();
    const INT_PTR result = f.Run({
        Do([](HWND d) {
            ChangeEverything(d);
            CheckSame(Shown(d), ChangedSettings());
        }),
        Do([](HWND d) { Click(d, IDCANCEL); }),
    });
    CHECK_EQ(result, INT_PTR{IDCANCEL});
    CHECK(!fs::exists(f.ini));
    CheckSame(f.settings, SettingsRecord{});
}

void CheckOkWritesFile(Fixture& f) {
    const check::Section section("OK without a settings file");
    RemoveFile(f.ini);
    f.settings = LoadSettings();
    SettingsRecord shown;
    const INT_PTR result = f.Run({
        Do([&](HWND d) {
            ChangeEverything(d);
            shown = Shown(d);
            Click(d, IDOK);
        }),
    });
    CHECK_EQ(result, INT_PTR{IDOK});
    CheckSame(shown, ChangedSettings());
    // The dialog hands back what it showed, the three choices of the radio buttons too.
    CheckSame(f.accepted, shown);
    CHECK_EQ(FileLines(f.ini),
             Joined({"[SPEED]", "PlaySpeed:=7", "[GENERAL]", "AlwaysHint:=0", "MinimizeToTray:=1",
                     "AlwaysOnTop:=0", "[AUTO-PLAY]", "AlwaysPlayAgain:=1", "PlayTime:=3",
                     "JoiningPlayer=0", "MissingPlayer=0", "[SOUND]", "PlaySoundOnStart2:=1",
                     "SoundFile:=sounds\\start.wav", "[GAME]", "supply=0", "outoftime=0"}));
    // What the main window does after OK: the settings come back from the file.
    f.settings = LoadSettings();
    CheckSame(f.settings, shown);
}

// Needs the file that CheckOkWritesFile left, and the settings loaded from it.
void CheckStoredThenDefaultCancel(Fixture& f) {
    const check::Section section("stored settings shown; Default then Cancel changes nothing");
    f.settings = LoadSettings();
    const SettingsRecord before = f.settings;
    const std::string fileBefore = FileLines(f.ini);
    const INT_PTR result = f.Run({
        Do([](HWND d) {
            const check::Section step("stored settings");
            CheckSame(Shown(d), ChangedSettings());
            CHECK_EQ(Entry(d, Selection(d)), std::string("8 hour"));
            CHECK(Enabled(d, IDC_PLAY_TIME));
            CHECK(Enabled(d, IDC_SOUND_FILE));
            CHECK(Enabled(d, IDC_SOUND_TEST));
            CHECK(Enabled(d, IDC_SOUND_BROWSE));
            CHECK_EQ(SpeedLabel(d), Label(7));
            CheckPairs(d);
        }),
        Do([](HWND d) {
            const check::Section step("after Default");
            Click(d, IDC_DEFAULTS);
            CheckShowsDefaults(d);
        }),
        Do([](HWND d) { Click(d, IDCANCEL); }),
    });
    CHECK_EQ(result, INT_PTR{IDCANCEL});
    CheckSame(f.settings, before);
    CHECK_EQ(FileLines(f.ini), fileBefore);
}

// Needs the file that CheckOkWritesFile left.
void CheckDefaultThenOk(Fixture& f) {
    const check::Section section("Default then OK rewrites the file in place");
    f.settings = LoadSettings();
    const INT_PTR result = f.Run({
        Do([](HWND d) {
            Click(d, IDC_DEFAULTS);
            Click(d, IDOK);
        }),
    });
    CHECK_EQ(result, INT_PTR{IDOK});
    CheckSame(f.accepted, SettingsRecord{});
    CHECK_EQ(FileLines(f.ini), kDefaultFile);
    f.settings = LoadSettings();
    CheckSame(f.settings, SettingsRecord{});
}

void CheckOkWithDefaults(Fixture& f) {
    const check::Section section("OK on the defaults without a settings file");
    RemoveFile(f.ini);
    f.settings = LoadSettings();
    const INT_PTR result = f.Run({Do([](HWND d) { Click(d, IDOK); })});
    CHECK_EQ(result, INT_PTR{IDOK});
    CHECK_EQ(FileLines(f.ini), kDefaultFile);
}

void CheckOutOfRange(Fixture& f) {
    const check::Section section("settings outside their range");
    RemoveFile(f.ini);
    f.settings = LoadSettings();
    f.settings.PlayTime = 9;
    f.settings.PlaySpeed = 0;
    const INT_PTR result = f.Run({
        Do([](HWND d) {
            CHECK_EQ(Selection(d), -1);
            CHECK_EQ(SliderPosition(d), 4);
            CHECK_EQ(SpeedLabel(d), Label(4));
            Click(d, IDOK);
        }),
    });
    CHECK_EQ(result, INT_PTR{IDOK});
    // The speed comes back corrected, the settings are left as they were; the list without a
    // selection stores -1.
    CHECK_EQ(f.accepted.PlaySpeed, 4);
    CHECK_EQ(f.settings.PlaySpeed, 0);
    CHECK_EQ(StoredInt(f.ini, "AUTO-PLAY", "PlayTime:"), -1);
    CHECK_EQ(StoredInt(f.ini, "SPEED", "PlaySpeed:"), 4);
}

}  // namespace options_check
