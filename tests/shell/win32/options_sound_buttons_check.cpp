// The options dialog's sound buttons: the test button plays the text of the edit box, taken
// from the program's folder when it is relative, and nothing for an empty text; the browse
// button opens the new-style open-file dialog on "*.wav", puts the picked file in the edit box
// and leaves it as it was when cancelled.

#include <windows.h>
// after windows.h, whose constants it uses
#include <dlgs.h>

#include <cstddef>
#include <fstream>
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

void CheckTestButton(Fixture& f) {
    const check::Section section("test button");
    RemoveFile(f.ini);
    f.settings = LoadSettings();
    f.system.played.clear();
    const std::string folder = f.folder.string();
    const INT_PTR result = f.Run({
        Do([&](HWND d) {
            const check::Section step("the text in the edit box, saved or not");
            Click(d, IDC_SOUND_ON_START);
            ::SetDlgItemTextA(d, IDC_SOUND_FILE, "sounds\\bell.wav");
            Click(d, IDC_SOUND_TEST);
            CHECK_EQ(f.system.played.size(), std::size_t{1});
            if (!f.system.played.empty()) {
                CHECK_EQ(f.system.played.back(), folder + "\\sounds\\bell.wav");
            }
            ::SetDlgItemTextA(d, IDC_SOUND_FILE, "D:\\x\\a.wav");
            Click(d, IDC_SOUND_TEST);
            CHECK_EQ(f.system.played.size(), std::size_t{2});
            if (f.system.played.size() == 2) {
                CHECK_EQ(f.system.played.back(), std::string("D:\\x\\a.wav"));
            }
        }),
        Do([&](HWND d) {
            const check::Section step("an empty text plays nothing");
            ::SetDlgItemTextA(d, IDC_SOUND_FILE, "");
            Click(d, IDC_SOUND_TEST);
            CHECK_EQ(f.system.played.size(), std::size_t{2});
        }),
        Do([](HWND d) { Click(d, IDCANCEL); }),
    });
    CHECK_EQ(result, INT_PTR{IDCANCEL});
    CHECK(!fs::exists(f.ini));
}

void CheckBrowseButton(Fixture& f) {
    const check::Section section("browse button");
    RemoveFile(f.ini);
    f.settings = LoadSettings();
    const std::string picked = (f.folder / "pick.wav").string();
    {
        std::ofstream wave(picked, std::ios::binary);
        wave << "RIFF";
    }
    // Typed without its extension: the dialog adds the default one.
    const std::string typed = (f.folder / "pick").string();
    bool browsed = false;
    const INT_PTR result = f.Run({
        Do([](HWND d) {
            Click(d, IDC_SOUND_ON_START);
            // A box with no handler of its own: browsing must leave it as the user set it.
            Click(d, IDC_ALWAYS_HINT);
        }),
        Do([&](HWND d) {
            Click(d, IDC_SOUND_BROWSE);  // returns when the open-file dialog has closed
            browsed = true;
        }),
        [&](HWND d) {
            HWND fileDialog = FindFileDialog(d);
            if (fileDialog == nullptr) return false;
            HWND name = FileNameBox(fileDialog);
            CHECK(name != nullptr);
            CHECK_EQ(Text(name), std::string("*.wav"));
            // New style (the name in a combo box, where the old style has an edit box); the
            // read-only box hidden.
            CHECK(name != nullptr && name == ::GetDlgItem(fileDialog, cmb13));
            CHECK(!::IsWindowVisible(::GetDlgItem(fileDialog, chx1)));
            ::SetWindowTextA(name, typed.c_str());
            Click(fileDialog, IDOK);
            return true;
        },
        [&](HWND d) {
            if (!browsed) return false;
            CHECK_EQ(Text(d, IDC_SOUND_FILE), picked);
            CHECK(!Checked(d, IDC_ALWAYS_HINT));
            browsed = false;
            return true;
        },
        Do([&](HWND d) {
            Click(d, IDC_SOUND_BROWSE);
            browsed = true;
        }),
        [&](HWND d) {
            const check::Section step("cancelled");
            HWND fileDialog = FindFileDialog(d);
            if (fileDialog == nullptr) return false;
            HWND name = FileNameBox(fileDialog);
            if (name != nullptr) ::SetWindowTextA(name, "other.wav");
            Click(fileDialog, IDCANCEL);
            return true;
        },
        [&](HWND d) {
            if (!browsed) return false;
            CHECK_EQ(Text(d, IDC_SOUND_FILE), picked);
            Click(d, IDOK);
            return true;
        },
    });
    CHECK_EQ(result, INT_PTR{IDOK});
    f.settings = LoadSettings();
    CHECK_EQ(f.settings.SoundFile, picked);
    RemoveFile(f.ini);
}

}  // namespace options_check
