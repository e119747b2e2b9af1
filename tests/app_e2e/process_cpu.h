#pragma once
// The CPU time another process has used, for the checks and benches that report Zentrel.exe's
// load. On Windows GetProcessTimes answers it. Wine 8 answers GetProcessTimes with the calling
// process's own times whatever the handle, so under Wine the time is read where Linux keeps it:
// /proc/<pid>/stat of the Linux process that runs the program, through Wine's Z: drive.

#include <windows.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "screen/message_wait.h"
#include "tests/win32/under_wine.h"

namespace e2e {

using check::UnderWine;

// A small file read whole; /proc files report no size, so it is read to its end.
inline std::optional<std::string> ReadSmallFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, got);
    }
    std::fclose(file);
    return text;
}

// The fields of a /proc/<pid>/stat line after the command name (which may hold spaces): the
// first is field 3, the state.
inline std::vector<std::string> StatFields(const std::string& stat) {
    std::vector<std::string> fields;
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return fields;
    std::istringstream rest(stat.substr(close + 1));
    for (std::string field; rest >> field;) fields.push_back(field);
    return fields;
}

// Linux's clock ticks per second for /proc times (USER_HZ, 100 on every x86 build).
inline constexpr double kLinuxTicksPerSecond = 100.0;
constexpr std::size_t kStatUserTime = 14 - 3;
constexpr std::size_t kStatSystemTime = 15 - 3;
constexpr std::size_t kStatStartTime = 22 - 3;

inline bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The Linux process that runs `process` under Wine: Wine puts the program's Windows path first
// on the Linux command line. Of several matches, the one started last.
inline std::optional<unsigned long> LinuxPidOf(HANDLE process) {
    char image[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    if (!::QueryFullProcessImageNameA(process, 0, image, &length)) return std::nullopt;
    const std::string imagePath(image, length);

    std::optional<unsigned long> found;
    unsigned long long foundStart = 0;
    WIN32_FIND_DATAA entry{};
    const HANDLE search = ::FindFirstFileA("Z:\\proc\\*", &entry);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    do {
        const std::string name = entry.cFileName;
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string folder = "Z:\\proc\\" + name + "\\";
        const auto commandLine = ReadSmallFile(folder + "cmdline");
        if (!commandLine) continue;
        const std::string first = commandLine->substr(0, commandLine->find('\0'));
        if (!SameTextIgnoringCase(first, imagePath)) continue;
        const auto stat = ReadSmallFile(folder + "stat");
        if (!stat) continue;
        const auto fields = StatFields(*stat);
        if (fields.size() <= kStatStartTime) continue;
        const unsigned long long start = std::strtoull(fields[kStatStartTime].c_str(), nullptr, 10);
        if (!found || start >= foundStart) {
            found = std::strtoul(name.c_str(), nullptr, 10);
            foundStart = start;
        }
    } while (::FindNextFileA(search, &entry));
    ::FindClose(search);
    return found;
}

// The CPU time (kernel + user) one process has used so far.
class ProcessCpu {
public:
    explicit ProcessCpu(HANDLE process) : process_(process) {
        if (UnderWine()) linuxPid_ = LinuxPidOf(process);
    }

    // Milliseconds so far; nothing when the time cannot be known.
    std::optional<double> Ms() const {
        if (UnderWine()) return LinuxMs();
        FILETIME created{};
        FILETIME exited{};
        FILETIME kernel{};
        FILETIME user{};
        if (!::GetProcessTimes(process_, &created, &exited, &kernel, &user)) return std::nullopt;
        const auto ms = [](const FILETIME& t) {
            return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                                       t.dwLowDateTime) /
                   10000.0;
        };
        return ms(kernel) + ms(user);
    }

private:
    std::optional<double> LinuxMs() const {
        if (!linuxPid_) return std::nullopt;
        const auto stat = ReadSmallFile("Z:\\proc\\" + std::to_string(*linuxPid_) + "\\stat");
        if (!stat) return std::nullopt;
        const auto fields = StatFields(*stat);
        if (fields.size() <= kStatSystemTime) return std::nullopt;
        const double ticks = std::strtod(fields[kStatUserTime].c_str(), nullptr) +
                             std::strtod(fields[kStatSystemTime].c_str(), nullptr);
        return ticks * 1000.0 / kLinuxTicksPerSecond;
    }

    HANDLE process_;
    std::optional<unsigned long> linuxPid_;
};

// Percent of one core a process uses while `milliseconds` pass (messages pumped meanwhile);
// nothing when its CPU time cannot be read.
inline std::optional<double> CpuPercent(HANDLE process, std::uint32_t milliseconds) {
    const ProcessCpu cpu(process);
    const auto before = cpu.Ms();
    const std::uint32_t start = ::GetTickCount();
    screen::WaitPumpingMessages(milliseconds);
    const auto after = cpu.Ms();
    if (!before || !after) return std::nullopt;
    return 100.0 * (*after - *before) / static_cast<double>(::GetTickCount() - start);
}

// "1.23 % of a core (738 ms per minute)", or why there is no figure.
inline std::string DescribeCpu(std::optional<double> percent) {
    if (!percent) return "unknown (the process's CPU time cannot be read)";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %% of a core (%.0f ms per minute)", *percent,
                  *percent * 600.0);
    return text;
}

}  // namespace e2e
