// The release package checked as a user gets it, under Wine: the zip holds exactly the files
// it should, in their fixed order, with one file time, no extra fields and intact contents
// (CRC-32); README.txt has Windows line ends and names every file. Unzipped into a new, empty
// folder, the programs run from there: Practice.exe puts up the practice table, zentrel-read
// --window finds the game area on it, and Zentrel.exe comes up and reaches "Monitoring
// game..." in its status pane, without writing a settings file, and closes cleanly. Notes
// which programs carry a link time stamp in their PE header (such bytes differ per build).
// Every wait is bounded. Prints each failure and "N passed, N failed"; exits non-zero on any
// failure.
//
// Usage: zentrel_package_check PACKAGE
//   PACKAGE: the zip, or the folder ./run package writes it to (which holds just that zip).

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/win32/win32_system.h"
#include "tests/app_e2e/zentrel_window.h"
#include "tests/package/zip_reader.h"
#include "tests/practice_e2e/practice_harness.h"
#include "tests/win32/check.h"

namespace {

using namespace e2e;

constexpr std::uint32_t kWindowWaitMs = 60 * 1000;
constexpr std::uint32_t kMonitorWaitMs = 60 * 1000;
constexpr std::uint32_t kReadWaitMs = 60 * 1000;
constexpr std::uint32_t kCloseWaitMs = 10 * 1000;

// The package's files in their order in the zip.
const char* const kPackageFiles[] = {"Zentrel.exe",  "zsupport.dll", "Quorvex.wav",
                                     "Zentrel.html", "Practice.exe", "zentrel-read.exe",
                                     "README.txt"};

bool IsFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Exists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The names of the plain files in `folder` that match `pattern` ("*" for all).
std::vector<std::string> FilesIn(const std::string& folder, const char* pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    HANDLE search = ::FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.emplace_back(found.cFileName);
        }
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return names;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

bool BeginsWith(const std::vector<std::uint8_t>& bytes, const std::string& prefix) {
    return bytes.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// The link time stamp of a PE file (COFF header), or nullopt when it is not one.
std::optional<std::uint32_t> PeTimeStamp(const std::vector<std::uint8_t>& b) {
    const auto u32 = [&](std::size_t at) {
        return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 |
               std::uint32_t{b[at + 2]} << 16 | std::uint32_t{b[at + 3]} << 24;
    };
    if (b.size() < 0x40 || !BeginsWith(b, "MZ")) return std::nullopt;
    const std::size_t pe = u32(0x3C);
    if (pe > b.size() || b.size() - pe < 12 || b[pe] != 'P' || b[pe + 1] != 'E' || b[pe + 2] != 0 ||
        b[pe + 3] != 0) {
        return std::nullopt;
    }
    return u32(pe + 8);
}

// A new, empty folder under the temporary folder; it and what is in it go with this object.
class TempFolder {
public:
    TempFolder() {
        char base[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, base);
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::string candidate = std::string(base) + "zentrel-package-" +
                                          std::to_string(::GetCurrentProcessId()) + "-" +
                                          std::to_string(attempt);
            if (::CreateDirectoryA(candidate.c_str(), nullptr)) path_ = candidate;
        }
    }
    ~TempFolder() {
        if (path_.empty()) return;
        for (const std::string& name : FilesIn(path_, "*")) {
            ::DeleteFileA((path_ + "\\" + name).c_str());
        }
        ::RemoveDirectoryA(path_.c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The process's current folder set for as long as this lives: the programs started meanwhile
// start in it, as they do from Explorer.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) {
        char previous[MAX_PATH] = {};
        ::GetCurrentDirectoryA(MAX_PATH, previous);
        previous_ = previous;
        ::SetCurrentDirectoryA(folder.c_str());
    }
    ~CurrentFolder() { ::SetCurrentDirectoryA(previous_.c_str()); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::string previous_;
};

// The zip named on the command line: the file itself, or the one Zentrel-*.zip in a folder.
std::string FindPackage(const std::string& given) {
    if (!IsFolder(given)) return given;
    const std::vector<std::string> zips = FilesIn(given, "Zentrel-*.zip");
    CHECK_EQ(zips.size(), std::size_t{1});
    return zips.size() == 1 ? given + "\\" + zips[0] : std::string();
}

// What the zip holds and how: names and order, one time, no extra fields, README's line ends.
void CheckArchive(const std::vector<zipcheck::ZipEntry>& entries) {
    check::Section section("archive");
    CHECK_EQ(entries.size(), std::size(kPackageFiles));
    for (std::size_t i = 0; i < entries.size() && i < std::size(kPackageFiles); ++i) {
        CHECK_EQ(entries[i].name, std::string(kPackageFiles[i]));
    }
    for (const zipcheck::ZipEntry& e : entries) {
        check::Section entry(e.name);
        CHECK(zipcheck::IsPlainFileName(e.name));
        CHECK_EQ(e.extraFieldBytes, 0);
        CHECK_EQ(e.dosDate, entries.front().dosDate);
        CHECK_EQ(e.dosTime, entries.front().dosTime);
        CHECK_EQ(e.externalAttributes, entries.front().externalAttributes);
        CHECK(!e.contents.empty());
        const bool program = e.name.ends_with(".exe") || e.name.ends_with(".dll");
        if (program) {
            CHECK(BeginsWith(e.contents, "MZ"));
            const std::optional<std::uint32_t> stamp = PeTimeStamp(e.contents);
            CHECK(stamp.has_value());
            if (stamp && *stamp != 0) {
                Note("%s: PE link time stamp 0x%08X (differs per build)", e.name.c_str(), *stamp);
            }
        }
        if (e.name == "Quorvex.wav") {
            CHECK(BeginsWith(e.contents, "RIFF"));
            CHECK(e.contents.size() > 12 &&
                  std::equal(e.contents.begin() + 8, e.contents.begin() + 12, "WAVE"));
        }
        if (e.name == "Zentrel.html") CHECK(BeginsWith(e.contents, "<!DOCTYPE html>"));
        if (e.name == "README.txt") {
            const std::string text(e.contents.begin(), e.contents.end());
            int bareLineEnds = 0;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ++bareLineEnds;
            }
            CHECK_EQ(bareLineEnds, 0);
            CHECK(text.find('\n') != std::string::npos);
            for (const char* name : kPackageFiles) {
                check::Section file(name);
                CHECK(text.find(name) != std::string::npos);
            }
        }
    }
}

// Runs a console program to its end with its output going to the file `outputPath`. Its exit
// code, or -1 when it did not start or did not end within `limitMs`.
int RunToEnd(const std::string& commandLine, const std::string& outputPath, std::uint32_t limitMs) {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE output = ::CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) return -1;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process{};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    const bool started =
        ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                         nullptr, &startup, &process) != 0;
    ::CloseHandle(output);
    if (!started) return -1;
    const bool ended = WaitFor(
        limitMs, [&] { return ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; });
    DWORD code = 0;
    const bool known = ended && ::GetExitCodeProcess(process.hProcess, &code) != 0;
    if (!ended) {
        ::TerminateProcess(process.hProcess, 3);
        ::WaitForSingleObject(process.hProcess, 5000);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return known ? static_cast<int>(code) : -1;
}

// The first line of a text file that starts with `prefix`, or "".
std::string LineStartingWith(const std::string& path, const std::string& prefix) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, prefix.size(), prefix) == 0) return line;
    }
    return {};
}

int Run(const std::string& given) {
    platform::win32::Win32System system;
    platform::ScopedSystem installed(system);

    const std::string package = FindPackage(given);
    Note("package: %s", package.c_str());
    const std::vector<std::uint8_t> archive = ReadFileBytes(package);
    CHECK(!archive.empty());
    std::vector<zipcheck::ZipEntry> entries;
    std::string error;
    const bool read = zipcheck::ReadZip(archive, entries, error);
    CHECK(read);
    if (!read) {
        Note("%s", error.c_str());
        return check::Summary();
    }
    CheckArchive(entries);

    TempFolder folder;
    CHECK(!folder.Path().empty());
    if (folder.Path().empty()) return check::Summary();
    CHECK(FilesIn(folder.Path(), "*").empty());
    for (const zipcheck::ZipEntry& e : entries) {
        // Only names that stay in the folder are written.
        if (!zipcheck::IsPlainFileName(e.name)) continue;
        CHECK(WriteFileBytes(folder.Path() + "\\" + e.name, e.contents));
    }
    Note("unzipped %u files into %s", static_cast<unsigned>(entries.size()), folder.Path().c_str());

    const CurrentFolder inFolder(folder.Path());
    const std::string practiceExe = folder.Path() + "\\Practice.exe";
    const std::string zentrelExe = folder.Path() + "\\Zentrel.exe";
    const std::string readExe = folder.Path() + "\\zentrel-read.exe";

    ChildProcess practice;
    CHECK(practice.Start("\"" + practiceExe + "\""));
    HWND browser = nullptr;
    CHECK(WaitFor(kWindowWaitMs, [&] {
        browser = ::FindWindowA(kBrowserClass, kBrowserTitle);
        return browser != nullptr;
    }));
    if (browser == nullptr) return check::Summary();
    Note("practice table up");

    {
        // zentrel-read finds the game area in the live window (exit status 0: anchor found).
        // The window may be up before the table has drawn its page in it: as a user would, the
        // check reads again while zentrel-read says the anchor is not there yet (status 1).
        check::Section section("zentrel-read --window");
        const std::string report = folder.Path() + "\\zentrel-read.txt";
        int status = 1;
        int runs = 0;
        CHECK(WaitFor(kReadWaitMs, [&] {
            status = RunToEnd("\"" + readExe + "\" --window", report, kReadWaitMs);
            ++runs;
            if (status == 1) Pause(500);
            return status != 1;
        }));
        CHECK_EQ(status, 0);
        Note("zentrel-read, run %d: %s", runs, LineStartingWith(report, "anchor:").c_str());
    }

    ChildProcess zentrel;
    CHECK(zentrel.Start("\"" + zentrelExe + "\""));
    HWND window = nullptr;
    CHECK(WaitFor(kWindowWaitMs, [&] {
        window = ::FindWindowA(kDialogClass, kZentrelTitle);
        return window != nullptr && ::IsWindowVisible(window);
    }));
    if (window == nullptr) return check::Summary();
    Note("Zentrel up");
    PlaceBeside(window, browser);
    std::string lastStatus;
    CHECK(WaitFor(kMonitorWaitMs, [&] {
        const std::string status = PaneText(window, 0);
        if (status != lastStatus) {
            Note("status: %s", status.c_str());
            lastStatus = status;
        }
        return status == "Monitoring game...";
    }));
    CHECK_EQ(PaneText(window, 2), std::string("Games: 0"));
    // A first start writes no settings file.
    CHECK(!Exists(folder.Path() + "\\Quorvex.ini"));

    CHECK(zentrel.Stop(window, kCloseWaitMs));
    CHECK(!practice.Exited());
    practice.Stop(browser);
    return check::Summary();
}

}  // namespace

int main(int argc, char** argv) {
    gOverallLimitMs = 5 * 60 * 1000;
    if (argc < 2 || argv[1][0] == '\0') {
        std::printf("usage: zentrel_package_check PACKAGE (the zip, or its folder)\n");
        return 2;
    }
    return Run(argv[1]);
}
