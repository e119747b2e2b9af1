// A whole reading pass of the game reader timed on the real Windows backend against the
// practice table (Practice.exe, started by this program): the median and 90th percentile of
// the pass that copies the whole window and of the pass that copies only what it reads (taking
// turns), how much the latter copies, and what it spends in each call to the system (through a
// timing wrapper of the Win32 backend). Nobody plays the table, so each pair of passes must read
// the same state and board: the program fails when one does not. A plain program; it prints one
// line per measurement and fails when the game area is not found.
//
// Usage: zentrel_win32_bench_pass [path\to\Practice.exe or "" for the build tree's] [passes]

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/settings.h"
#include "engine/board.h"
#include "game/game_screen.h"
#include "game/location_state.h"
#include "platform/forwarding_system.h"
#include "platform/system.h"
#include "platform/win32/win32_system.h"
#include "screen/capture.h"

namespace {

using Clock = std::chrono::steady_clock;

// Converts a steady_clock duration to milliseconds as a double, so fractions of a millisecond are
// kept for the medians.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Forwards every call to the real backend and adds up the time each kind of call takes (a call
// not timed here is still forwarded).
class TimingSystem final : public platform::ForwardingSystem {
public:
    // Each override below passes its call to Inner() unchanged; only the timed ones also add to
    // costs_.
    explicit TimingSystem(platform::System& inner) : ForwardingSystem(inner) {}

    // The running total for one kind of call: the milliseconds spent in it and how many times it
    // was made.
    struct Cost {
        double ms = 0;
        long calls = 0;
    };
    // Returned by reference: main clears it after the warm-up and copies it before each pass, so
    // that the difference gives what that pass alone cost.
    std::map<std::string, Cost>& Costs() { return costs_; }

    // Runs `call` and returns its result, adding the elapsed time and one call to the entry for
    // `name`; costs_[name] creates a zero entry on first use.
    template <typename Call>
    auto Time(const char* name, Call call) {
        const auto start = Clock::now();
        // The time is added in a destructor so that `return call()` works for any return type, and
        // a call that throws is still counted.
        struct Add {
            Cost& cost;
            Clock::time_point start;
            ~Add() {
                cost.ms += Ms(Clock::now() - start);
                ++cost.calls;
            }
        } add{costs_[name], start};
        return call();
    }

    std::vector<platform::WindowHandle> TopLevelWindows() override {
        return Time("EnumWindows", [&] { return Inner().TopLevelWindows(); });
    }
    std::vector<platform::WindowHandle> Descendants(platform::WindowHandle p) override {
        return Time("EnumChildWindows", [&] { return Inner().Descendants(p); });
    }
    bool IsWindow(platform::WindowHandle w) override {
        return Time("IsWindow", [&] { return Inner().IsWindow(w); });
    }
    bool IsWindowVisible(platform::WindowHandle w) override {
        return Time("IsWindowVisible", [&] { return Inner().IsWindowVisible(w); });
    }
    bool IsMinimized(platform::WindowHandle w) override {
        return Time("IsIconic", [&] { return Inner().IsMinimized(w); });
    }
    bool IsCloaked(platform::WindowHandle w) override {
        return Time("DwmGetWindowAttribute", [&] { return Inner().IsCloaked(w); });
    }
    std::string WindowTitle(platform::WindowHandle w, std::size_t n) override {
        return Time("GetWindowTextA", [&] { return Inner().WindowTitle(w, n); });
    }
    std::string ClassName(platform::WindowHandle w, std::size_t n) override {
        return Time("GetClassNameA", [&] { return Inner().ClassName(w, n); });
    }
    std::optional<platform::WindowRect> WindowRectOf(platform::WindowHandle w) override {
        return Time("GetWindowRect", [&] { return Inner().WindowRectOf(w); });
    }
    std::optional<platform::WindowRect> ClientRectOf(platform::WindowHandle w) override {
        return Time("GetClientRect", [&] { return Inner().ClientRectOf(w); });
    }
    platform::WindowHandle Parent(platform::WindowHandle w) override {
        return Time("GetParent", [&] { return Inner().Parent(w); });
    }
    platform::WindowHandle DesktopWindow() override {
        return Time("GetDesktopWindow", [&] { return Inner().DesktopWindow(); });
    }
    platform::WindowHandle ForegroundWindow() override {
        return Time("GetForegroundWindow", [&] { return Inner().ForegroundWindow(); });
    }
    bool SetForegroundWindow(platform::WindowHandle w) override {
        return Time("SetForegroundWindow", [&] { return Inner().SetForegroundWindow(w); });
    }
    platform::WindowHandle WindowFromPoint(platform::Point p) override {
        return Time("WindowFromPoint", [&] { return Inner().WindowFromPoint(p); });
    }
    platform::WindowHandle FindNamedWindow(const std::string& c, const std::string& t) override {
        return Time("FindWindowA", [&] { return Inner().FindNamedWindow(c, t); });
    }
    bool MoveWindow(platform::WindowHandle w, const platform::WindowRect& r) override {
        return Time("MoveWindow", [&] { return Inner().MoveWindow(w, r); });
    }
    bool SetWindowSize(platform::WindowHandle w, std::int32_t x, std::int32_t y) override {
        return Time("SetWindowPos", [&] { return Inner().SetWindowSize(w, x, y); });
    }
    bool IsClickThrough(platform::WindowHandle w) override {
        return Time("GetWindowLongA", [&] { return Inner().IsClickThrough(w); });
    }
    platform::Bitmap CaptureScreen(std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h,
                                   bool& copied) override {
        return Time("BitBlt (screen)", [&] { return Inner().CaptureScreen(l, t, w, h, copied); });
    }
    platform::Bitmap CopyBitmapArea(const platform::Bitmap& s, std::int32_t l, std::int32_t t,
                                    std::int32_t w, std::int32_t h) override {
        return Time("BitBlt (bitmap)", [&] { return Inner().CopyBitmapArea(s, l, t, w, h); });
    }
    std::optional<platform::BitmapInfo> DescribeBitmap(const platform::Bitmap& b) override {
        return Time("GetObjectA", [&] { return Inner().DescribeBitmap(b); });
    }
    bool ReadBitmapBits(const platform::Bitmap& b, const platform::DibHeader& h,
                        platform::RgbQuad* p, std::uint8_t* bits) override {
        return Time("GetDIBits", [&] { return Inner().ReadBitmapBits(b, h, p, bits); });
    }
    platform::Bitmap CreateDibBitmap(const platform::DibHeader& h, const platform::RgbQuad* p,
                                     const std::uint8_t* bits) override {
        return Time("CreateDIBSection", [&] { return Inner().CreateDibBitmap(h, p, bits); });
    }
    platform::Bitmap LoadBitmapResource(int id) override {
        return Time("LoadBitmapA", [&] { return Inner().LoadBitmapResource(id); });
    }
    // Not timed, so deleting bitmaps never shows in the table of calls; Sleep, PumpMessages,
    // SetTimer and KillTimer below are forwarded the same way.
    void DeleteBitmap(std::uintptr_t handle) override { Inner().DeleteBitmap(handle); }
    unsigned SendMouseInput(std::int32_t x, std::int32_t y, std::uint32_t f) override {
        return Time("SendInput (mouse)", [&] { return Inner().SendMouseInput(x, y, f); });
    }
    unsigned SendKeyInputs(std::span<const platform::KeyStroke> keys) override {
        return Time("SendInput (keys)", [&] { return Inner().SendKeyInputs(keys); });
    }
    platform::Point CursorPos() override {
        return Time("GetCursorPos", [&] { return Inner().CursorPos(); });
    }
    bool SetCursorPos(platform::Point p) override {
        return Time("SetCursorPos", [&] { return Inner().SetCursorPos(p); });
    }
    bool IsKeyDownAsync(int key) override {
        return Time("GetAsyncKeyState", [&] { return Inner().IsKeyDownAsync(key); });
    }
    bool MouseButtonsSwapped() override {
        // MouseButtonsSwapped, ScreenWidth, ScreenHeight and VirtualScreen all add to the one
        // "GetSystemMetrics" entry, so the table shows their sum.
        return Time("GetSystemMetrics", [&] { return Inner().MouseButtonsSwapped(); });
    }
    std::int32_t ScreenWidth() override {
        return Time("GetSystemMetrics", [&] { return Inner().ScreenWidth(); });
    }
    std::int32_t ScreenHeight() override {
        return Time("GetSystemMetrics", [&] { return Inner().ScreenHeight(); });
    }
    platform::WindowRect VirtualScreen() override {
        return Time("GetSystemMetrics", [&] { return Inner().VirtualScreen(); });
    }
    std::uint32_t TickCount() override {
        return Time("GetTickCount", [&] { return Inner().TickCount(); });
    }
    void Sleep(std::uint32_t ms) override { Inner().Sleep(ms); }
    void PumpMessages() override { Inner().PumpMessages(); }
    bool SetTimer(platform::WindowHandle owner, std::uint32_t id, std::uint32_t milliseconds,
                  std::function<void()> tick) override {
        return Inner().SetTimer(owner, id, milliseconds, std::move(tick));
    }
    bool KillTimer(platform::WindowHandle owner, std::uint32_t id) override {
        return Inner().KillTimer(owner, id);
    }

private:
    // Keyed by the name given to Time; std::map keeps the names in order, and main sorts a copy by
    // time for printing.
    std::map<std::string, Cost> costs_;
};

// Takes this executable's path, cuts it after the last slash or backslash and appends the relative
// path; for example C:\b\bench\x.exe gives C:\b\bench\..\..\practice\win32\Practice.exe. If no
// slash is found, npos + 1 wraps to 0 and only the relative path is left.
std::string DefaultPracticeExe() {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string full(path, length);
    const std::size_t slash = full.find_last_of("\\/");
    return full.substr(0, slash + 1) + "..\\..\\practice\\win32\\Practice.exe";
}

// This process's CPU time (kernel + user) so far, in milliseconds.
double CpuMs() {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    const auto ms = [](const FILETIME& t) {
        // The two 32-bit halves of a FILETIME are joined into one 64-bit count before converting.
        return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime) /
               10000.0;
    };
    return ms(kernel) + ms(user);
}

// A board as text, one letter a cell, to compare two passes' boards.
std::string BoardString(const Board& board) {
    std::string text;
    for (const Cell& cell : board) {
        text += cell.sunk ? 'S' : cell.hit ? 'X' : cell.miss ? 'o' : cell.supply ? 'p' : '.';
        text += cell.marked ? (cell.rowMarker ? 'R' : 'm') : ' ';
    }
    return text;
}

struct Spread {
    double median = 0;
    double p90 = 0;
};
// Takes the values by value, so sorting does not reorder the caller's vector. An empty input gives
// zeros. With 200 values the median is index 100, the upper of the two middle ones, and p90 is
// index 180; with 10 values they are 5 and 9.
Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    if (values.empty()) return {};
    return {values[values.size() / 2], values[values.size() * 9 / 10]};
}

}  // namespace

int main(int argc, char** argv) {
    // An empty first argument ("") also chooses the build tree's Practice.exe.
    const std::string exe = argc > 1 && argv[1][0] != '\0' ? argv[1] : DefaultPracticeExe();
    // At least 10 passes: a number below 10, or text that atoi reads as 0, becomes 10; with no
    // argument, 200.
    const int passes = argc > 2 ? std::max(10, std::atoi(argv[2])) : 200;

    // The path is quoted so that a path with spaces stays one argument; the practice table gets
    // the same fixed options on every run.
    std::string commandLine = "\"" + exe + "\" --seed 7 --popups never --dialogs never";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into its command line, so it gets a writable, NUL-terminated copy
    // instead of the string's buffer.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
        std::printf("cannot start %s\n", exe.c_str());
        return 1;
    }

    platform::win32::Win32System real;
    TimingSystem timed(real);
    // Installs the timing wrapper, so the reader's system calls pass through `timed` and land in
    // its costs.
    platform::ScopedSystem installed(timed);
    int result = 0;
    {
        const SettingsRecord settings;
        game::GameScreen reader(settings);
        bool located = false;
        // Up to 600 reads about 100 ms apart, roughly a minute, for the table to start and its
        // game area to be located.
        for (int attempt = 0; attempt < 600 && !located; ++attempt) {
            reader.Read();
            located = reader.IsGameAreaLocated();
            if (!located) ::Sleep(100);
        }
        if (!located) {
            std::printf("the practice table's game area was not found\n");
            result = 1;
        } else {
            // The window is adopted; warm up, then measure. Passes that copy the whole window
            // (as every pass did before passes copied only what they read) take turns with
            // passes in areas, so that both meet the same machine.
            for (int i = 0; i < 10; ++i) reader.Read();
            // Cleared so that the calls made while finding the window and warming up do not count.
            timed.Costs().clear();
            std::vector<double> wholeWindow;
            std::vector<double> inAreas;
            std::vector<double> rest;
            std::vector<double> pixels;
            double copies = 0;
            double copiedPixels = 0;
            // Sums the time of every kind of call so far; with snapshotOnly, only the screen
            // copies and GetDIBits. Callers take it before and after a pass and use the
            // difference.
            const auto spent = [&](bool snapshotOnly) {
                double ms = 0;
                for (const auto& [name, cost] : timed.Costs()) {
                    const bool snapshotCall = name == "BitBlt (screen)" || name == "GetDIBits";
                    if (snapshotCall || !snapshotOnly) ms += cost.ms;
                }
                return ms;
            };
            // Per kind of call, the totals of the passes in areas only, built from per-pass
            // differences below.
            std::map<std::string, TimingSystem::Cost> costs;
            // This process's CPU time in each kind of pass: under Wine the copies from the
            // screen are made in the process that asks for them.
            double cpuWholeWindow = 0;
            int differing = 0;
            double cpuInAreas = 0;
            // Each iteration makes one pass that copies the whole window, then one in areas, on
            // the same table state.
            for (int i = 0; i < passes; ++i) {
                reader.UseWholeWindowSnapshots(true);
                double cpu = CpuMs();
                auto start = Clock::now();
                const Reading whole = reader.Read();
                wholeWindow.push_back(Ms(Clock::now() - start));
                const StateString& wholeState = whole.flags;
                const std::string wholeBoard = BoardString(whole.board);
                cpuWholeWindow += CpuMs() - cpu;
                reader.UseWholeWindowSnapshots(false);
                cpu = CpuMs();

                // A copy of the totals before the pass in areas, so that the loop at the end of
                // the iteration can add only that pass's share to `costs`.
                const auto before = timed.Costs();
                const double snapshotBefore = spent(true);
                const double systemBefore = spent(false);
                start = Clock::now();
                const Reading areas = reader.Read();
                const StateString& areasState = areas.flags;
                // The wall time of the pass in areas alone. The copy of the totals and the spent()
                // calls are made before start, so they are not in it.
                const double pass = Ms(Clock::now() - start);
                cpuInAreas += CpuMs() - cpu;
                // Nobody plays the table: both passes must read the same.
                differing += areasState != wholeState || BoardString(areas.board) != wholeBoard;
                inAreas.push_back(pass);
                // Everything but the copies from the screen and the transfers of their pixels.
                rest.push_back(pass - (spent(true) - snapshotBefore));
                // What is left once every call to the system is taken out.
                pixels.push_back(pass - (spent(false) - systemBefore));
                // The snapshot's counts for the last pass are summed here and divided by the
                // number of passes when printed.
                copies += reader.WindowSnapshot().AreaCopies();
                copiedPixels += static_cast<double>(reader.WindowSnapshot().AreaPixels());
                // Only the passes in areas count in the table of calls.
                for (const auto& [name, cost] : timed.Costs()) {
                    // A kind of call first made in this pass has no entry in `before` and counts
                    // from zero.
                    const auto was = before.find(name);
                    TimingSystem::Cost& sum = costs[name];
                    // Each sum gets the pass's difference; a kind the pass did not call adds zero
                    // time and zero calls.
                    sum.ms += cost.ms - (was != before.end() ? was->second.ms : 0.0);
                    sum.calls += cost.calls - (was != before.end() ? was->second.calls : 0);
                }
            }
            std::vector<double> snapshot;
            screen::CaptureSource captures;
            // SnapshotWindow is timed alone, with its own CaptureSource, on the window the reader
            // last found.
            for (int i = 0; i < passes; ++i) {
                const auto start = Clock::now();
                screen::SnapshotWindow(captures, reader.Location().LastGameWindow);
                snapshot.push_back(Ms(Clock::now() - start));
            }
            // The size of the last whole snapshot, printed next to the pixels copied per pass in
            // areas for comparison.
            const screen::BitmapSize size = screen::GetBitmapSize(captures.WindowSnapshot());
            const Spread o = SpreadOf(wholeWindow);
            const Spread w = SpreadOf(inAreas);
            const Spread s = SpreadOf(snapshot);
            const Spread r = SpreadOf(rest);
            const Spread p = SpreadOf(pixels);
            std::printf("ReadGameState, whole window  median %8.3f ms  p90 %8.3f ms\n", o.median,
                        o.p90);
            std::printf(
                "ReadGameState, in areas      median %8.3f ms  p90 %8.3f ms  (%.0f %% of "
                "the whole window's median)\n",
                w.median, w.p90, o.median > 0 ? 100.0 * w.median / o.median : 0.0);
            std::printf(
                "  copies from the screen per pass %.1f, %.0f pixels (the window: %d x %d "
                "= %d)\n",
                copies / passes, copiedPixels / passes, size.width, size.height,
                size.width * size.height);
            std::printf("pass pairs that read differently: %d of %d\n", differing, passes);
            // Every line is still printed, but any pair that read differently makes the exit code
            // 1.
            if (differing > 0) result = 1;
            std::printf("CPU per pass: whole window %.2f ms, in areas %.2f ms\n",
                        cpuWholeWindow / passes, cpuInAreas / passes);
            std::printf("SnapshotWindow (whole) alone median %8.3f ms  p90 %8.3f ms\n", s.median,
                        s.p90);
            std::printf("pass in areas beyond its copies median %6.3f ms  p90 %8.3f ms\n", r.median,
                        r.p90);
            std::printf("  of it, without system calls median %6.3f ms  p90 %8.3f ms\n", p.median,
                        p.p90);
            std::printf(
                "calls to the system per pass in areas (time per pass, calls per "
                "pass):\n");
            // Copied into a vector so that the kinds can be printed from most to least time per
            // pass.
            std::vector<std::pair<std::string, TimingSystem::Cost>> sorted(costs.begin(),
                                                                           costs.end());
            std::sort(sorted.begin(), sorted.end(),
                      [](const auto& a, const auto& b) { return a.second.ms > b.second.ms; });
            for (const auto& [name, cost] : sorted) {
                // Skips kinds that have an entry but no calls in the passes in areas.
                if (cost.calls == 0) continue;
                std::printf("  %-22s %8.3f ms  %6.1f calls\n", name.c_str(), cost.ms / passes,
                            static_cast<double>(cost.calls) / passes);
            }
        }
    }
    ::TerminateProcess(process.hProcess, 0);
    ::WaitForSingleObject(process.hProcess, 5000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // 0 when the game area was found and every pair of passes read the same; 1 otherwise,
    // including when the table could not be started.
    return result;
}
