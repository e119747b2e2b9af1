// What the options dialog shows and its enabling rules: the defaults without a settings file,
// the play-time list, the slider's range and the icons; the sound box that enables the sound
// controls and "Always play again" with the play time; the speed label that follows the slider;
// and the three radio pairs from both sides. Every run ends with Cancel, which writes nothing.

#include <windows.h>
// after windows.h, whose types it uses
#include <commctrl.h>

#include <iterator>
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

// Removing the file and reloading puts the record at the values used when no settings file exists;
// the run then checks every control in a single step and leaves with Cancel in the next.
void CheckDefaultsShown(Fixture& f) {
    const check::Section section("no settings file: the dialog shows the defaults");
    // RemoveFile flushes the platform's cached copy before deleting, so LoadSettings finds no file
    // rather than a cached one from an earlier run.
    RemoveFile(f.ini);
    f.settings = LoadSettings();
    // Run plays each step on its own timer tick and returns the dialog's end code once a step
    // closes it.
    const INT_PTR result = f.Run({
        Do([&](HWND d) {
            CHECK_EQ(Text(d), std::string("Program options"));
            CheckShowsDefaults(d);
            CHECK_EQ(Checked(d, IDC_ALWAYS_ON_TOP), true);
            CHECK_EQ(Checked(d, IDC_ALWAYS_HINT), true);
            CHECK_EQ(Checked(d, IDC_MINIMIZE_TO_TRAY), false);
            CHECK_EQ(Checked(d, IDC_ALWAYS_PLAY_AGAIN), true);
            CHECK_EQ(Checked(d, IDC_SOUND_ON_START), false);
            CHECK_EQ(Text(d, IDC_SOUND_FILE), std::string("Quorvex.wav"));
            CHECK_EQ(SliderPosition(d), 4);
            CHECK_EQ(Checked(d, IDC_SUPPLY), true);
            // Each radio pair is read from both buttons, so a pair with both or neither checked
            // fails too.
            CHECK(Checked(d, IDC_JOIN_ALLOW) && !Checked(d, IDC_JOIN_DENY));
            CHECK(Checked(d, IDC_MISSING_ROBOT) && !Checked(d, IDC_MISSING_WAIT));
            CHECK(Checked(d, IDC_OUT_OF_TIME_EXTEND) && !Checked(d, IDC_OUT_OF_TIME_STOP));
            // The list's entries, in play-time order.
            const char* const entries[] = {"1 hour",  "2 hour",  "4 hour",    "8 hour",
                                           "16 hour", "24 hour", "Never Stop"};
            // CB_GETCOUNT answers as an LRESULT, so the count of seven entries is cast to match.
            CHECK_EQ(::SendDlgItemMessageA(d, IDC_PLAY_TIME, CB_GETCOUNT, 0, 0),
                     static_cast<LRESULT>(std::size(entries)));
            for (int i = 0; i < static_cast<int>(std::size(entries)); ++i) {
                CHECK_EQ(Entry(d, i), std::string(entries[i]));
            }
            // The slider's range, and the icons on the two small buttons.
            CHECK_EQ(::SendDlgItemMessageA(d, IDC_PLAY_SPEED, TBM_GETRANGEMIN, 0, 0), LRESULT{1});
            CHECK_EQ(::SendDlgItemMessageA(d, IDC_PLAY_SPEED, TBM_GETRANGEMAX, 0, 0), LRESULT{10});
            // Checked first: a null icon would equal the image of a button that has none and let
            // the next two checks pass unseen.
            CHECK(f.folderIcon != nullptr && f.playIcon != nullptr);
            // BM_GETIMAGE with IMAGE_ICON gives the handle the button holds, which must be the
            // very handle the fixture loaded, not just an equal picture.
            CHECK_EQ(::SendDlgItemMessageA(d, IDC_SOUND_BROWSE, BM_GETIMAGE, IMAGE_ICON, 0),
                     reinterpret_cast<LRESULT>(f.folderIcon));
            CHECK_EQ(::SendDlgItemMessageA(d, IDC_SOUND_TEST, BM_GETIMAGE, IMAGE_ICON, 0),
                     reinterpret_cast<LRESULT>(f.playIcon));
        }),
        Do([](HWND d) { Click(d, IDCANCEL); }),
    });
    // Cancel ends the modal loop with IDCANCEL, and no settings file may appear afterwards.
    CHECK_EQ(result, INT_PTR{IDCANCEL});
    CHECK(!fs::exists(f.ini));
}

void CheckEnablingRules(Fixture& f) {
    const check::Section section("enabling rules");
    RemoveFile(f.ini);
    f.settings = LoadSettings();
    const INT_PTR result = f.Run({
        Do([](HWND d) {
            const check::Section step("the sound box enables the edit box and both buttons");
            // The sound box starts unchecked, so the first click checks it and the second unchecks
            // it again.
            Click(d, IDC_SOUND_ON_START);
            CHECK(Checked(d, IDC_SOUND_ON_START));
            CHECK(Enabled(d, IDC_SOUND_FILE));
            CHECK(Enabled(d, IDC_SOUND_TEST));
            CHECK(Enabled(d, IDC_SOUND_BROWSE));
            Click(d, IDC_SOUND_ON_START);
            CHECK(!Enabled(d, IDC_SOUND_FILE));
            CHECK(!Enabled(d, IDC_SOUND_TEST));
            CHECK(!Enabled(d, IDC_SOUND_BROWSE));
        }),
        Do([](HWND d) {
            const check::Section step("unchecking always-play-again at 4 hours");
            // Index 2 is "4 hour" in the list order checked by CheckDefaultsShown.
            ChoosePlayTime(d, 2);
            CHECK_EQ(Selection(d), 2);
            Click(d, IDC_ALWAYS_PLAY_AGAIN);
            CHECK(!Checked(d, IDC_ALWAYS_PLAY_AGAIN));
            // Unchecking moves the list to index 6, "Never Stop", and disables it.
            CHECK_EQ(Selection(d), 6);
            CHECK(!Enabled(d, IDC_PLAY_TIME));
            Click(d, IDC_ALWAYS_PLAY_AGAIN);
            CHECK(Checked(d, IDC_ALWAYS_PLAY_AGAIN));
            CHECK(Enabled(d, IDC_PLAY_TIME));
            // Checking the box again enables the list but keeps "Never Stop"; the earlier 4 hours
            // is not brought back.
            CHECK_EQ(Selection(d), 6);
        }),
        Do([](HWND d) {
            const check::Section step("a play time chosen checks always-play-again");
            // Each step starts where the last left the dialog: here the box is checked and the
            // list is at index 6.
            Click(d, IDC_ALWAYS_PLAY_AGAIN);
            CHECK(!Checked(d, IDC_ALWAYS_PLAY_AGAIN));
            // Boxes changed without a handler of their own stay as the user left them.
            Click(d, IDC_ALWAYS_HINT);
            Click(d, IDC_SUPPLY);
            // Index 1 is "2 hour"; choosing it checks always-play-again again.
            ChoosePlayTime(d, 1);
            CHECK(Checked(d, IDC_ALWAYS_PLAY_AGAIN));
            CHECK_EQ(Selection(d), 1);
            // Both boxes start checked, so one click each leaves them unchecked, and the play-time
            // handler does not touch them.
            CHECK(!Checked(d, IDC_ALWAYS_HINT));
            CHECK(!Checked(d, IDC_SUPPLY));
        }),
        Do([](HWND d) { Click(d, IDCANCEL); }),
    });
    CHECK_EQ(result, INT_PTR{IDCANCEL});
    CHECK(!fs::exists(f.ini));
}

void CheckSpeedLabel(Fixture& f) {
    const check::Section section("speed label");
    RemoveFile(f.ini);
    f.settings = LoadSettings();
    const INT_PTR result = f.Run({
        Do([](HWND d) {
            // VK_HOME moves the slider to its minimum of 1, so every speed up to 4 is then reached
            // one key at a time.
            SliderKey(d, VK_HOME);
            CHECK_EQ(SliderPosition(d), 1);
            CHECK_EQ(SpeedLabel(d), Label(1));
            // The label follows every move.
            for (int speed = 2; speed <= 4; ++speed) {
                SliderKey(d, VK_RIGHT);
                CHECK_EQ(SliderPosition(d), speed);
                CHECK_EQ(SpeedLabel(d), Label(speed));
            }
            // One label pinned to its literal text, so a mistake in Label, which the other checks
            // compare against, still shows.
            CHECK_EQ(SpeedLabel(d), std::string("Play Speed        4  "));
            // VK_END jumps to the maximum of 10.
            SliderKey(d, VK_END);
            CHECK_EQ(SliderPosition(d), 10);
            CHECK_EQ(SpeedLabel(d), Label(10));
        }),
        Do([](HWND d) { Click(d, IDCANCEL); }),
    });
    CHECK_EQ(result, INT_PTR{IDCANCEL});
    // The slider ended at 10, but Cancel leaves the held record at 4.
    CHECK_EQ(f.settings.PlaySpeed, 4);
}

// The record is set once with all three choices true and once with all false, so each radio button
// is seen both checked and unchecked.
void CheckRadioPairs(Fixture& f) {
    const check::Section section("radio pairs, then Cancel");
    // Each pair from both sides: the stored choices, then every one turned round.
    for (const bool stored : {true, false}) {
        const check::Section side(stored ? "stored: allow, robot, extend"
                                         : "stored: deny, wait, don't extend");
        RemoveFile(f.ini);
        f.settings = LoadSettings();
        f.settings.JoiningPlayer = stored;
        f.settings.MissingPlayer = stored;
        f.settings.outoftime = stored;
        // A copy taken before the run, against which the record is compared after Cancel.
        const SettingsRecord before = f.settings;
        const INT_PTR result = f.Run({
            Do([stored](HWND d) {
                CHECK_EQ(Checked(d, IDC_JOIN_ALLOW), stored);
                CHECK_EQ(Checked(d, IDC_MISSING_ROBOT), stored);
                CHECK_EQ(Checked(d, IDC_OUT_OF_TIME_EXTEND), stored);
                CheckPairs(d);
                // One pair at a time: the others keep their choice.
                Click(d, stored ? IDC_JOIN_DENY : IDC_JOIN_ALLOW);
                CHECK_EQ(Checked(d, IDC_JOIN_ALLOW), !stored);
                CHECK_EQ(Checked(d, IDC_MISSING_ROBOT), stored);
                CHECK_EQ(Checked(d, IDC_OUT_OF_TIME_EXTEND), stored);
                CheckPairs(d);
                Click(d, stored ? IDC_MISSING_WAIT : IDC_MISSING_ROBOT);
                CHECK_EQ(Checked(d, IDC_JOIN_ALLOW), !stored);
                CHECK_EQ(Checked(d, IDC_MISSING_ROBOT), !stored);
                CHECK_EQ(Checked(d, IDC_OUT_OF_TIME_EXTEND), stored);
                CheckPairs(d);
                Click(d, stored ? IDC_OUT_OF_TIME_STOP : IDC_OUT_OF_TIME_EXTEND);
                CHECK_EQ(Checked(d, IDC_JOIN_ALLOW), !stored);
                CHECK_EQ(Checked(d, IDC_MISSING_ROBOT), !stored);
                CHECK_EQ(Checked(d, IDC_OUT_OF_TIME_EXTEND), !stored);
                CheckPairs(d);
            }),
            Do([](HWND d) { Click(d, IDCANCEL); }),
        });
        CHECK_EQ(result, INT_PTR{IDCANCEL});
        // All twelve fields must match the copy: Cancel hands nothing back into the record.
        CheckSame(f.settings, before);
        CHECK(!fs::exists(f.ini));
    }
}

}  // namespace options_check
