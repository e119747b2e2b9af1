// The options dialog on Windows, run modally and driven by a timer script that reads the answers
// back from the controls: what it shows for the default settings and for stored ones, the
// enabling rules of the sound box and of "Always play again", the speed label, the three radio
// pairs, Default, the test and browse buttons, what OK hands back, and what OK and Cancel leave
// in the settings file (saved as the main window saves it) and in Settings. The program seems to
// live in a temporary folder of its own, so its settings file is made and removed there; sounds are
// recorded instead of played. Prints each failure and "N passed, N failed"; exits non-zero on any
// failure.

#include <windows.h>
// after windows.h, whose types they use
#include <commctrl.h>
#include <dlgs.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "platform/forwarding_system.h"
#include "platform/system.h"
#include "platform/win32/win32_system.h"
#include "resources/app_ids.h"
#include "resources/options_ids.h"
#include "shell/config.h"
#include "shell/win32/options_dialog.h"
#include "tests/win32/check.h"

namespace {

namespace fs = std::filesystem;
using shell::win32::CProgramOptions;

// ---------------------------------------------------------------- the program's place

// The Windows backend, except that the program's file seems to be `programFile` (so the settings
// file and relative sound names are taken from its folder) and sounds are recorded, not played.
class RelocatedSystem final : public platform::ForwardingSystem {
public:
    RelocatedSystem(platform::System& real, std::string programFile)
        : ForwardingSystem(real), programFile_(std::move(programFile)) {}

    std::vector<std::string> played;  // the files PlayWaveFile was asked for, in order

    std::string ModuleFileName() override { return programFile_; }
    bool PlayWaveFile(const std::string& path) override {
        played.push_back(path);
        return true;
    }

private:
    std::string programFile_;
};

// A folder of this run's own under the temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        char base[MAX_PATH + 1] = {};
        ::GetTempPathA(sizeof base, base);
        path_ =
            fs::path(base) / ("zentrel_options_check_" + std::to_string(::GetCurrentProcessId()));
        std::error_code error;
        fs::remove_all(path_, error);
        fs::create_directories(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// An icon of the program's resources at 16 x 16, destroyed with this.
class SmallIcon {
public:
    explicit SmallIcon(int id)
        : icon_(static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                                IMAGE_ICON, 16, 16, 0))) {}
    SmallIcon(const SmallIcon&) = delete;
    SmallIcon& operator=(const SmallIcon&) = delete;
    ~SmallIcon() {
        if (icon_ != nullptr) ::DestroyIcon(icon_);
    }
    HICON Get() const { return icon_; }

private:
    HICON icon_;
};

// ---------------------------------------------------------------- the settings file

// The platform keeps a parsed copy of a profile file; the all-null write hands it to the disk
// and drops it, so that what is read next (or a file removed now) is what the disk holds.
void FlushProfile(const fs::path& ini) {
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.string().c_str());
}

void RemoveFile(const fs::path& ini) {
    FlushProfile(ini);
    std::error_code error;
    fs::remove(ini, error);
}

// The file's non-empty lines, joined by " | " (so that a difference prints on one line); how
// the platform ends lines and separates sections plays no part.
std::string FileLines(const fs::path& ini) {
    FlushProfile(ini);
    std::ifstream in(ini, std::ios::binary);
    std::string joined;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (!joined.empty()) joined += " | ";
        joined += line;
    }
    return joined;
}

// A number stored in the file, or 99 when the key is missing.
int StoredInt(const fs::path& ini, const char* section, const char* key) {
    // The platform returns the number's bits unsigned; a stored -1 comes back as -1 here.
    return static_cast<int>(::GetPrivateProfileIntA(section, key, 99, ini.string().c_str()));
}

std::string Joined(std::initializer_list<const char*> lines) {
    std::string joined;
    for (const char* line : lines) {
        if (!joined.empty()) joined += " | ";
        joined += line;
    }
    return joined;
}

// A first save of the default values: the sections and keys in the order of the writes.
const std::string kDefaultFile =
    Joined({"[SPEED]", "PlaySpeed:=4", "[GENERAL]", "AlwaysHint:=1", "MinimizeToTray:=0",
            "AlwaysOnTop:=1", "[AUTO-PLAY]", "AlwaysPlayAgain:=1", "PlayTime:=6", "JoiningPlayer=1",
            "MissingPlayer=1", "[SOUND]", "PlaySoundOnStart2:=0", "SoundFile:=Quorvex.wav",
            "[GAME]", "supply=1", "outoftime=1"});

void CheckSame(const SettingsRecord& actual, const SettingsRecord& expected) {
    CHECK_EQ(actual.PlaySpeed, expected.PlaySpeed);
    CHECK_EQ(actual.AlwaysHint, expected.AlwaysHint);
    CHECK_EQ(actual.MinimizeToTray, expected.MinimizeToTray);
    CHECK_EQ(actual.AlwaysOnTop, expected.AlwaysOnTop);
    CHECK_EQ(actual.AlwaysPlayAgain, expected.AlwaysPlayAgain);
    CHECK_EQ(actual.PlayTime, expected.PlayTime);
    CHECK_EQ(actual.PlaySoundOnStart2, expected.PlaySoundOnStart2);
    CHECK_EQ(actual.SoundFile, expected.SoundFile);
    CHECK_EQ(actual.outoftime, expected.outoftime);
    CHECK_EQ(actual.supply, expected.supply);
    CHECK_EQ(actual.JoiningPlayer, expected.JoiningPlayer);
    CHECK_EQ(actual.MissingPlayer, expected.MissingPlayer);
}

// ---------------------------------------------------------------- the dialog's controls

bool Checked(HWND dialog, int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != 0; }

std::string Text(HWND window) {
    char text[1024] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}
std::string Text(HWND dialog, int id) { return Text(::GetDlgItem(dialog, id)); }

int Selection(HWND dialog) {
    return static_cast<int>(::SendDlgItemMessageA(dialog, IDC_PLAY_TIME, CB_GETCURSEL, 0, 0));
}
std::string Entry(HWND dialog, int index) {
    HWND list = ::GetDlgItem(dialog, IDC_PLAY_TIME);
    const auto length = ::SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0 || length > 100) return "<no entry>";
    char text[128] = {};
    ::SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}
int SliderPosition(HWND dialog) {
    return static_cast<int>(::SendDlgItemMessageA(dialog, IDC_PLAY_SPEED, TBM_GETPOS, 0, 0));
}
std::string SpeedLabel(HWND dialog) { return Text(dialog, IDC_SPEED_GROUP); }

// A click of the mouse on a button: check boxes and radio buttons change as they do for a user.
void Click(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// The user picks play-time entry `index`: the list selects it and tells the dialog.
void ChoosePlayTime(HWND dialog, int index) {
    HWND list = ::GetDlgItem(dialog, IDC_PLAY_TIME);
    ::SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PLAY_TIME, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
}

// A key pressed on the slider, which moves it and reports the move to the dialog.
void SliderKey(HWND dialog, WPARAM key) {
    HWND slider = ::GetDlgItem(dialog, IDC_PLAY_SPEED);
    ::SendMessageA(slider, WM_KEYDOWN, key, 0);
    ::SendMessageA(slider, WM_KEYUP, key, 0);
}

// What the dialog shows, as the settings it stands for.
SettingsRecord Shown(HWND dialog) {
    SettingsRecord shown;
    shown.PlaySpeed = SliderPosition(dialog);
    shown.AlwaysHint = Checked(dialog, IDC_ALWAYS_HINT);
    shown.MinimizeToTray = Checked(dialog, IDC_MINIMIZE_TO_TRAY);
    shown.AlwaysOnTop = Checked(dialog, IDC_ALWAYS_ON_TOP);
    shown.AlwaysPlayAgain = Checked(dialog, IDC_ALWAYS_PLAY_AGAIN);
    shown.PlayTime = Selection(dialog);
    shown.PlaySoundOnStart2 = Checked(dialog, IDC_SOUND_ON_START);
    shown.SoundFile = Text(dialog, IDC_SOUND_FILE);
    shown.outoftime = Checked(dialog, IDC_OUT_OF_TIME_EXTEND);
    shown.supply = Checked(dialog, IDC_SUPPLY);
    shown.JoiningPlayer = Checked(dialog, IDC_JOIN_ALLOW);
    shown.MissingPlayer = Checked(dialog, IDC_MISSING_ROBOT);
    return shown;
}

// Each radio pair shows exactly one choice.
void CheckPairs(HWND dialog) {
    const std::pair<int, int> pairs[] = {{IDC_JOIN_ALLOW, IDC_JOIN_DENY},
                                         {IDC_MISSING_ROBOT, IDC_MISSING_WAIT},
                                         {IDC_OUT_OF_TIME_EXTEND, IDC_OUT_OF_TIME_STOP}};
    for (const auto& [first, second] : pairs) {
        CHECK(Checked(dialog, first) != Checked(dialog, second));
    }
}

std::string Label(int speed) { return "Play Speed        " + std::to_string(speed) + "  "; }

// The controls and their states for the default settings.
void CheckShowsDefaults(HWND dialog) {
    CheckSame(Shown(dialog), SettingsRecord{});
    CheckPairs(dialog);
    CHECK_EQ(Entry(dialog, Selection(dialog)), std::string("Never Stop"));
    CHECK(Enabled(dialog, IDC_PLAY_TIME));
    CHECK(!Enabled(dialog, IDC_SOUND_FILE));
    CHECK(!Enabled(dialog, IDC_SOUND_TEST));
    CHECK(!Enabled(dialog, IDC_SOUND_BROWSE));
    CHECK_EQ(SpeedLabel(dialog), Label(4));
}

// ---------------------------------------------------------------- the script

// One step of a script: true when done; false to be tried again at the next tick.
using Step = std::function<bool(HWND dialog)>;

// A step that is done at once.
Step Do(std::function<void(HWND dialog)> action) {
    return [action = std::move(action)](HWND dialog) {
        action(dialog);
        return true;
    };
}

// The open-file dialog that `owner` has up, or null.
HWND FindFileDialog(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search{owner, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            char name[32] = {};
            ::GetClassNameA(window, name, sizeof name);
            if (window == s->owner || ::GetWindow(window, GW_OWNER) != s->owner ||
                !::IsWindowVisible(window) || std::string(name) != "#32770") {
                return TRUE;
            }
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Where an open-file dialog takes the file name: the new-style dialog's combo box, else the
// old-style edit box.
HWND FileNameBox(HWND fileDialog) {
    for (int id : {cmb13, edt1}) {
        HWND box = ::GetDlgItem(fileDialog, id);
        if (box != nullptr && ::IsWindowVisible(box)) return box;
    }
    return nullptr;
}

constexpr UINT kTickMs = 40;
constexpr DWORD kScriptTimeoutMs = 30000;

class Script;
Script* activeScript = nullptr;

// Runs a dialog modally while a thread timer plays the steps, one per tick. Thread timers tick
// in every message loop of the thread, the open-file dialog's too, so the steps after one that
// opens it run while it is up.
class Script {
public:
    Script(CProgramOptions& dialog, std::vector<Step> steps)
        : dialog_(dialog), steps_(std::move(steps)) {}

    INT_PTR Run() {
        activeScript = this;
        start_ = ::GetTickCount();
        const UINT_PTR timer = ::SetTimer(nullptr, 0, kTickMs, &Tick);
        const INT_PTR result = dialog_.DoModal();
        ::KillTimer(nullptr, timer);
        activeScript = nullptr;
        if (!timedOut_) CHECK_EQ(next_, steps_.size());  // the dialog stayed to the last step
        return result;
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (activeScript != nullptr) activeScript->OnTick();
    }

    void OnTick() {
        HWND dialog = dialog_.Handle();
        if (dialog == nullptr) return;
        if (::GetTickCount() - start_ > kScriptTimeoutMs) {
            GiveUp(dialog);
            return;
        }
        if (next_ >= steps_.size()) return;
        // Claimed before it runs: a step may open a nested loop in which the next ones run.
        const std::size_t step = next_++;
        if (!steps_[step](dialog)) next_ = step;
    }

    // Closes whatever is up, one window per tick, and says where the script stuck.
    void GiveUp(HWND dialog) {
        if (!timedOut_) {
            timedOut_ = true;
            check::Record(false, "the script stuck at step " + std::to_string(next_), __FILE__,
                          __LINE__);
        }
        HWND nested = FindFileDialog(dialog);
        ::PostMessageA(nested != nullptr ? nested : dialog, WM_COMMAND, IDCANCEL, 0);
    }

    CProgramOptions& dialog_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    DWORD start_ = 0;
    bool timedOut_ = false;
};

// ---------------------------------------------------------------- the checks

struct Fixture {
    fs::path folder;
    fs::path ini;
    RelocatedSystem& system;
    HICON folderIcon;
    HICON playIcon;
    SettingsRecord accepted;  // what the last dialog closed with OK handed back

    // Opens the dialog on Settings, as the main window does, and after OK saves what it hands
    // back, as the main window does.
    INT_PTR Run(std::vector<Step> steps) {
        const SettingsRecord before = Settings;
        CProgramOptions dialog(nullptr, Settings, folderIcon, playIcon);
        Script script(dialog, std::move(steps));
        const INT_PTR result = script.Run();
        {
            const check::Section untouched("the dialog leaves Settings to its caller");
            CheckSame(Settings, before);
        }
        if (result == IDOK) {
            accepted = dialog.Values();
            SaveSettings(accepted);
        }
        return result;
    }
};

void CheckDefaultsShown(Fixture& f) {
    const check::Section section("no settings file: the dialog shows the defaults");
    RemoveFile(f.ini);
    LoadSettings();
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
            CHECK(Checked(d, IDC_JOIN_ALLOW) && !Checked(d, IDC_JOIN_DENY));
            CHECK(Checked(d, IDC_MISSING_ROBOT) && !Checked(d, IDC_MISSING_WAIT));
            CHECK(Checked(d, IDC_OUT_OF_TIME_EXTEND) && !Checked(d, IDC_OUT_OF_TIME_STOP));
            // The list's entries, in play-time order.
            const char* const entries[] = {"1 hour",  "2 hour",  "4 hour",    "8 hour",
                                           "16 hour", "24 hour", "Never Stop"};
            CHECK_EQ(::SendDlgItemMessageA(d, IDC_PLAY_TIME, CB_GETCOUNT, 0, 0),
                     static_cast<LRESULT>(std::size(entries)));
            for (int i = 0; i < static_cast<int>(std::size(entries)); ++i) {
                CHECK_EQ(Entry(d, i), std::string(entries[i]));
            }
            // The slider's range, and the icons on the two small buttons.
            CHECK_EQ(::SendDlgItemMessageA(d, IDC_PLAY_SPEED, TBM_GETRANGEMIN, 0, 0), LRESULT{1});
            CHECK_EQ(::SendDlgItemMessageA(d, IDC_PLAY_SPEED, TBM_GETRANGEMAX, 0, 0), LRESULT{10});
            CHECK(f.folderIcon != nullptr && f.playIcon != nullptr);
            CHECK_EQ(::SendDlgItemMessageA(d, IDC_SOUND_BROWSE, BM_GETIMAGE, IMAGE_ICON, 0),
                     reinterpret_cast<LRESULT>(f.folderIcon));
            CHECK_EQ(::SendDlgItemMessageA(d, IDC_SOUND_TEST, BM_GETIMAGE, IMAGE_ICON, 0),
                     reinterpret_cast<LRESULT>(f.playIcon));
        }),
        Do([](HWND d) { Click(d, IDCANCEL); }),
    });
    CHECK_EQ(result, INT_PTR{IDCANCEL});
    CHECK(!fs::exists(f.ini));
}

void CheckEnablingRules(Fixture& f) {
    const check::Section section("enabling rules");
    RemoveFile(f.ini);
    LoadSettings();
    const INT_PTR result = f.Run({
        Do([](HWND d) {
            const check::Section step("the sound box enables the edit box and both buttons");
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
            ChoosePlayTime(d, 2);
            CHECK_EQ(Selection(d), 2);
            Click(d, IDC_ALWAYS_PLAY_AGAIN);
            CHECK(!Checked(d, IDC_ALWAYS_PLAY_AGAIN));
            CHECK_EQ(Selection(d), 6);
            CHECK(!Enabled(d, IDC_PLAY_TIME));
            Click(d, IDC_ALWAYS_PLAY_AGAIN);
            CHECK(Checked(d, IDC_ALWAYS_PLAY_AGAIN));
            CHECK(Enabled(d, IDC_PLAY_TIME));
            CHECK_EQ(Selection(d), 6);
        }),
        Do([](HWND d) {
            const check::Section step("a play time chosen checks always-play-again");
            Click(d, IDC_ALWAYS_PLAY_AGAIN);
            CHECK(!Checked(d, IDC_ALWAYS_PLAY_AGAIN));
            // Boxes changed without a handler of their own stay as the user left them.
            Click(d, IDC_ALWAYS_HINT);
            Click(d, IDC_SUPPLY);
            ChoosePlayTime(d, 1);
            CHECK(Checked(d, IDC_ALWAYS_PLAY_AGAIN));
            CHECK_EQ(Selection(d), 1);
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
    LoadSettings();
    const INT_PTR result = f.Run({
        Do([](HWND d) {
            SliderKey(d, VK_HOME);
            CHECK_EQ(SliderPosition(d), 1);
            CHECK_EQ(SpeedLabel(d), Label(1));
            // The label follows every move.
            for (int speed = 2; speed <= 4; ++speed) {
                SliderKey(d, VK_RIGHT);
                CHECK_EQ(SliderPosition(d), speed);
                CHECK_EQ(SpeedLabel(d), Label(speed));
            }
            CHECK_EQ(SpeedLabel(d), std::string("Play Speed        4  "));
            SliderKey(d, VK_END);
            CHECK_EQ(SliderPosition(d), 10);
            CHECK_EQ(SpeedLabel(d), Label(10));
        }),
        Do([](HWND d) { Click(d, IDCANCEL); }),
    });
    CHECK_EQ(result, INT_PTR{IDCANCEL});
    CHECK_EQ(Settings.PlaySpeed, 4);
}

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

void CheckCancelAfterChanges(Fixture& f) {
    const check::Section section("Cancel after changes writes nothing");
    RemoveFile(f.ini);
    LoadSettings();
    const INT_PTR result = f.Run({
        Do([](HWND d) {
            ChangeEverything(d);
            CheckSame(Shown(d), ChangedSettings());
        }),
        Do([](HWND d) { Click(d, IDCANCEL); }),
    });
    CHECK_EQ(result, INT_PTR{IDCANCEL});
    CHECK(!fs::exists(f.ini));
    CheckSame(Settings, SettingsRecord{});
}

void CheckRadioPairs(Fixture& f) {
    const check::Section section("radio pairs, then Cancel");
    // Each pair from both sides: the stored choices, then every one turned round.
    for (const bool stored : {true, false}) {
        const check::Section side(stored ? "stored: allow, robot, extend"
                                         : "stored: deny, wait, don't extend");
        RemoveFile(f.ini);
        LoadSettings();
        Settings.JoiningPlayer = stored;
        Settings.MissingPlayer = stored;
        Settings.outoftime = stored;
        const SettingsRecord before = Settings;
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
        CheckSame(Settings, before);
        CHECK(!fs::exists(f.ini));
    }
}

void CheckOkWritesFile(Fixture& f) {
    const check::Section section("OK without a settings file");
    RemoveFile(f.ini);
    LoadSettings();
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
    LoadSettings();
    CheckSame(Settings, shown);
}

// Needs the file that CheckOkWritesFile left, and Settings loaded from it.
void CheckStoredThenDefaultCancel(Fixture& f) {
    const check::Section section("stored settings shown; Default then Cancel changes nothing");
    LoadSettings();
    const SettingsRecord before = Settings;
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
    CheckSame(Settings, before);
    CHECK_EQ(FileLines(f.ini), fileBefore);
}

// Needs the file that CheckOkWritesFile left.
void CheckDefaultThenOk(Fixture& f) {
    const check::Section section("Default then OK rewrites the file in place");
    LoadSettings();
    const INT_PTR result = f.Run({
        Do([](HWND d) {
            Click(d, IDC_DEFAULTS);
            Click(d, IDOK);
        }),
    });
    CHECK_EQ(result, INT_PTR{IDOK});
    CheckSame(f.accepted, SettingsRecord{});
    CHECK_EQ(FileLines(f.ini), kDefaultFile);
    LoadSettings();
    CheckSame(Settings, SettingsRecord{});
}

void CheckOkWithDefaults(Fixture& f) {
    const check::Section section("OK on the defaults without a settings file");
    RemoveFile(f.ini);
    LoadSettings();
    const INT_PTR result = f.Run({Do([](HWND d) { Click(d, IDOK); })});
    CHECK_EQ(result, INT_PTR{IDOK});
    CHECK_EQ(FileLines(f.ini), kDefaultFile);
}

void CheckOutOfRange(Fixture& f) {
    const check::Section section("settings outside their range");
    RemoveFile(f.ini);
    LoadSettings();
    Settings.PlayTime = 9;
    Settings.PlaySpeed = 0;
    const INT_PTR result = f.Run({
        Do([](HWND d) {
            CHECK_EQ(Selection(d), -1);
            CHECK_EQ(SliderPosition(d), 4);
            CHECK_EQ(SpeedLabel(d), Label(4));
            Click(d, IDOK);
        }),
    });
    CHECK_EQ(result, INT_PTR{IDOK});
    // The speed comes back corrected, Settings is left as it was; the list without a selection
    // stores -1.
    CHECK_EQ(f.accepted.PlaySpeed, 4);
    CHECK_EQ(Settings.PlaySpeed, 0);
    CHECK_EQ(StoredInt(f.ini, "AUTO-PLAY", "PlayTime:"), -1);
    CHECK_EQ(StoredInt(f.ini, "SPEED", "PlaySpeed:"), 4);
}

void CheckTestButton(Fixture& f) {
    const check::Section section("test button");
    RemoveFile(f.ini);
    LoadSettings();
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
    LoadSettings();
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
    LoadSettings();
    CHECK_EQ(Settings.SoundFile, picked);
    RemoveFile(f.ini);
}

}  // namespace

int main() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    const TempFolder folder;
    platform::win32::Win32System real;
    RelocatedSystem system(real, (folder.Path() / "Zentrel.exe").string());
    const platform::ScopedSystem installed(system);
    const SmallIcon folderIcon(IDI_FOLDER_SMALL);
    const SmallIcon playIcon(IDI_PLAY_SMALL);
    Fixture fixture{folder.Path(),  folder.Path() / "Quorvex.ini",
                    system,         folderIcon.Get(),
                    playIcon.Get(), SettingsRecord{}};
    {
        const check::Section section("the settings file is in the program's folder");
        CHECK_EQ(fs::path(CConfig().Path()), fixture.ini);
    }

    CheckDefaultsShown(fixture);
    CheckEnablingRules(fixture);
    CheckSpeedLabel(fixture);
    CheckCancelAfterChanges(fixture);
    CheckRadioPairs(fixture);
    CheckOkWritesFile(fixture);
    CheckStoredThenDefaultCancel(fixture);
    CheckDefaultThenOk(fixture);
    CheckOkWithDefaults(fixture);
    CheckOutOfRange(fixture);
    CheckTestButton(fixture);
    CheckBrowseButton(fixture);

    RemoveFile(fixture.ini);
    return check::Summary();
}
