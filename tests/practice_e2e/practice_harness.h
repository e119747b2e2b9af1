#pragma once
// What the end-to-end checks under Wine share: a bounded clock for the whole run, progress
// notes, waiting while the thread's messages are pumped, Practice.exe's log file read line by
// line (clicks, game ends), and child processes that are stopped when the check ends.

#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <source_location>
#include <sstream>
#include <string>
#include <vector>

#include "screen/message_wait.h"

namespace e2e {

inline const std::uint32_t gStart = ::GetTickCount();
// The whole run stays within this; set by the program before it starts waiting.
inline std::uint32_t gOverallLimitMs = 5 * 60 * 1000;
inline constexpr std::uint32_t kPollMs = 30;

inline std::uint32_t Elapsed() { return ::GetTickCount() - gStart; }
inline bool OutOfTime() { return Elapsed() > gOverallLimitMs; }

inline void Note(const char* format, ...) {
    std::printf("[%6.1f s] ", Elapsed() / 1000.0);
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
}

// Lets `milliseconds` pass while the thread's messages are pumped.
inline void Pause(std::uint32_t milliseconds) { screen::WaitPumpingMessages(milliseconds); }

// Waits until `done` answers true, polling; false when `limitMs` or the overall limit passed.
// A wait that runs out says where it was, and what `seen` describes of the state it found
// there, so that a failure on a slow machine shows what the check saw instead of only a line.
template <typename Done, typename Seen>
bool WaitFor(std::uint32_t limitMs, Done done, Seen seen,
             std::source_location where = std::source_location::current()) {
    const std::uint32_t start = ::GetTickCount();
    for (;;) {
        if (done()) return true;
        const std::uint32_t waited = ::GetTickCount() - start;
        if (waited >= limitMs || OutOfTime()) {
            Note("a wait at line %u ran out after %u ms%s; saw: %s",
                 static_cast<unsigned>(where.line()), waited,
                 OutOfTime() ? " (the run's time is up)" : "", std::string(seen()).c_str());
            return false;
        }
        screen::WaitPumpingMessages(kPollMs);
    }
}

template <typename Done>
bool WaitFor(std::uint32_t limitMs, Done done,
             std::source_location where = std::source_location::current()) {
    return WaitFor(
        limitMs, done, [] { return std::string("nothing more"); }, where);
}

// ---------------------------------------------------------------- the log file

// One click as Practice.exe logged it: the point (content or popup coordinates), the popup's
// title for popup clicks, and what the click did.
struct LoggedClick {
    int x = 0;
    int y = 0;
    std::string popup;
    std::string what;
    int cell = -1;  // row * 10 + column when it landed on a cell
    bool ignored = false;
};

// The text of a log line without its time stamp.
inline std::string TextOf(const std::string& line) {
    const std::size_t space = line.find(' ');
    return space == std::string::npos ? std::string() : line.substr(space + 1);
}

inline bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

inline std::optional<LoggedClick> ParseClick(const std::string& line) {
    const std::string text = TextOf(line);
    if (!StartsWith(text, "click ")) return std::nullopt;
    LoggedClick click;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "click %d,%d%n", &click.x, &click.y, &consumed) != 2) {
        return std::nullopt;
    }
    std::string rest = text.substr(static_cast<std::size_t>(consumed));
    if (StartsWith(rest, " in ")) {
        const std::size_t colon = rest.find(": ");
        if (colon == std::string::npos) return std::nullopt;
        click.popup = rest.substr(4, colon - 4);
        rest = rest.substr(colon);
    }
    if (!StartsWith(rest, ": ")) return std::nullopt;
    click.what = rest.substr(2);
    click.ignored = click.what.find("ignored") != std::string::npos;
    int column = 0;
    int row = 0;
    if (std::sscanf(click.what.c_str(), "cell %d,%d", &column, &row) == 2) {
        click.cell = row * 10 + column;
    }
    return click;
}

struct GameOver {
    bool won = false;
    int shots = -1;
    int tokens = -1;
    int score = -1;
};

inline std::optional<GameOver> ParseGameOver(const std::string& line) {
    const std::string text = TextOf(line);
    char outcome[8] = {};
    GameOver over;
    if (std::sscanf(text.c_str(), "game over: %7s shots=%d tokens=%d score=%d", outcome,
                    &over.shots, &over.tokens, &over.score) != 4) {
        return std::nullopt;
    }
    over.won = std::string(outcome) == "won";
    return over;
}

// The lines Practice.exe has written so far; only whole lines count.
class PracticeLog {
public:
    explicit PracticeLog(std::string path) : path_(std::move(path)) {}

    void Refresh() {
        std::ifstream in(path_, std::ios::binary);
        if (!in) return;
        std::ostringstream all;
        all << in.rdbuf();
        const std::string text = all.str();
        lines_.clear();
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines_.push_back(std::move(line));
        }
    }
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::string& Path() const { return path_; }

    // Index of the first line from `from` on whose text starts with `prefix`, or -1.
    int Find(const std::string& prefix, std::size_t from = 0) const {
        for (std::size_t i = from; i < lines_.size(); ++i) {
            if (StartsWith(TextOf(lines_[i]), prefix)) return static_cast<int>(i);
        }
        return -1;
    }
    int CountClicks() const {
        int clicks = 0;
        for (const std::string& line : lines_) clicks += ParseClick(line) ? 1 : 0;
        return clicks;
    }

private:
    std::string path_;
    std::vector<std::string> lines_;
};

// ---------------------------------------------------------------- child processes

// A program started by the check (Practice.exe, Zentrel.exe), stopped when this goes.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Stop(nullptr); }

    bool Start(const std::string& commandLine) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        std::vector<char> line(commandLine.begin(), commandLine.end());
        line.push_back('\0');
        running_ = ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                    nullptr, &startup, &info_) != 0;
        return running_;
    }

    HANDLE Process() const { return info_.hProcess; }

    bool Exited() const {
        return running_ && ::WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0;
    }

    // Asks its main window to close and waits; a process that does not end is terminated.
    // True when it ended by itself with exit code 0.
    bool Stop(HWND mainWindow, DWORD waitMs = 10000) {
        if (!running_) return false;
        running_ = false;
        if (mainWindow != nullptr) ::PostMessageA(mainWindow, WM_CLOSE, 0, 0);
        bool clean = false;
        if (mainWindow != nullptr &&
            ::WaitForSingleObject(info_.hProcess, waitMs) == WAIT_OBJECT_0) {
            DWORD code = 1;
            clean = ::GetExitCodeProcess(info_.hProcess, &code) != 0 && code == 0;
        } else {
            ::TerminateProcess(info_.hProcess, 3);
            ::WaitForSingleObject(info_.hProcess, 5000);
        }
        ::CloseHandle(info_.hThread);
        ::CloseHandle(info_.hProcess);
        return clean;
    }

private:
    PROCESS_INFORMATION info_{};
    bool running_ = false;
};

using PracticeProcess = ChildProcess;

}  // namespace e2e
