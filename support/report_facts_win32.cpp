/*
 * Gathers a bug report's facts on Windows and writes its files. CaptureGameWindow reads the game
 * window's title, class and rectangle, then hands the on-screen part of that rectangle to
 * CopyScreen. CopyScreen blits the screen into a 32-bit top-down DIB section and repacks it as an
 * RgbImage. SaveReport makes a fresh folder under the root that ReportsRoot picks, then writes
 * report.txt and an optional BMP, and removes the folder if a write fails. Nothing here keeps
 * state between calls.
 */
#include "support/report_facts_win32.h"

#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <type_traits>
#include <vector>

#include "platform/bmp_file.h"
#include "platform/win32/dc_guards.h"

namespace support {
namespace {

namespace fs = std::filesystem;

// The settings file's name; it lies beside the program.
constexpr const wchar_t* kSettingsFileName = L"Quorvex.ini";
constexpr const wchar_t* kReportsFolder = L"Zentrel\\Bug reports";
constexpr const char* kReportFileName = "report.txt";
// Longer captions are cut; a caption is a line of the report, not a document.
constexpr int kTitleLimit = 512;
constexpr int kClassLimit = 256;

// Lets every early return in CopyScreen release the DIB section; `dib` is declared before
// `selected`, so the selection's scope ends before the bitmap is deleted.
struct BitmapDeleter {
    void operator()(HBITMAP bitmap) const { ::DeleteObject(bitmap); }
};
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

// GetEnvironmentVariableW returns the characters copied when the value fits, else the size it
// needs including the null. A 300-character value in the 260-slot buffer returns 301, the buffer
// grows to 301, and the next call returns 300. Zero (unset or empty) gives an empty string, and
// the loop retries if the value grew between calls.
std::wstring EnvironmentVariable(const wchar_t* name) {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetEnvironmentVariableW(name, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(length);
    }
}

// What the screen shows in `area` (screen pixels, right and bottom exclusive).
platform::RgbImage CopyScreen(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // An empty or inverted area yields an empty image, which callers treat as "no picture".
    if (width <= 0 || height <= 0) return {};
    const platform::win32::WindowDc screen(nullptr, platform::win32::WindowDc::Area::kClient);
    if (screen.Get() == nullptr) return {};
    const platform::win32::MemoryDc memory(screen.Get());
    if (memory.Get() == nullptr) return {};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const OwnedBitmap dib(
        ::CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib || bits == nullptr) return {};
    {
        const platform::win32::Selection selected(memory.Get(), dib.get());
        if (!selected.Ok()) return {};
        // CAPTUREBLT also copies layered windows. Whatever covers the area on screen, including
        // other windows, ends up in the picture.
        if (!::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), area.left, area.top,
                      SRCCOPY | CAPTUREBLT)) {
            return {};
        }
        ::GdiFlush();
    }
    platform::RgbImage picture(width, height);
    const auto* pixels = static_cast<const std::uint8_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Blue, green, red, unused.
            const std::uint8_t* p = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
            picture.Set(x, y, platform::Rgb(p[2], p[1], p[0]));
        }
    }
    return picture;
}

// The file is closed before the check so that a failed flush on close also counts as a failure; an
// existing file is truncated.
bool WriteWholeFile(const fs::path& path, const void* data, std::size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    file.close();
    return !file.fail();
}

}  // namespace

std::string ProgramVersion(const std::wstring& programPath) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(programPath.c_str(), &ignored);
    if (size == 0) return {};
    std::vector<std::uint8_t> data(size);
    if (!::GetFileVersionInfoW(programPath.c_str(), 0, size, data.data())) return {};
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) ||
        fixed == nullptr || length < sizeof(VS_FIXEDFILEINFO)) {
        return {};
    }
    return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionLS));
}

// When the program's folder is unknown, the bare name is returned and resolves against the current
// directory.
std::wstring SettingsPath() {
    const std::wstring folder = FolderOf(ProgramPath());
    return folder.empty() ? std::wstring(kSettingsFileName) : folder + L"\\" + kSettingsFileName;
}

// The size is checked before reading, so a large file is never loaded. A short read (the file
// shrank after file_size) gives nullopt, and a zero `limit` accepts only an empty file.
std::optional<std::string> ReadSmallFile(const std::wstring& path, std::size_t limit) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(fs::path(path), error);
    if (error || size > limit) return std::nullopt;
    std::ifstream file(fs::path(path), std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::size_t>(file.gcount()) != bytes.size()) return std::nullopt;
    return bytes;
}

// Tries the LOCALAPPDATA variable, then the shell's local application data folder, then the
// temporary folder. If all three fail, base stays empty and the result is a path under the current
// drive's root.
std::wstring ReportsRoot() {
    std::wstring base = EnvironmentVariable(L"LOCALAPPDATA");
    if (base.empty()) {
        wchar_t folder[MAX_PATH] = {};
        if (SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT,
                                         folder))) {
            base = folder;
        }
    }
    if (base.empty()) {
        wchar_t folder[MAX_PATH + 1] = {};
        // GetTempPathW returns the size it needs when the buffer is too small, so only lengths
        // within MAX_PATH are valid text.
        const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
        if (length > 0 && length <= MAX_PATH) base = folder;
    }
    while (!base.empty() && (base.back() == L'\\' || base.back() == L'/')) base.pop_back();
    return base + L"\\" + kReportsFolder;
}

ReportTime LocalNow() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return ReportTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

// A null handle keeps the default kNotGiven state, and a handle that is no longer a window gives
// kGone. A picture is skipped, with a note saying why, when the window is minimised, hidden or
// wholly off the screen. Title and class are cut to their limits less the null.
GameWindowCapture CaptureGameWindow(HWND window) {
    GameWindowCapture capture;
    if (window == nullptr) return capture;
    if (!::IsWindow(window)) {
        capture.state = GameWindowState::kGone;
        return capture;
    }
    capture.state = GameWindowState::kFound;
    char title[kTitleLimit] = {};
    ::GetWindowTextA(window, title, kTitleLimit);
    char className[kClassLimit] = {};
    ::GetClassNameA(window, className, kClassLimit);
    RECT outer{};
    ::GetWindowRect(window, &outer);
    capture.facts = GameWindowFacts{title,
                                    className,
                                    outer.left,
                                    outer.top,
                                    outer.right,
                                    outer.bottom,
                                    ::IsIconic(window) != FALSE};
    if (capture.facts.minimised) {
        capture.pictureNote = "the window was minimised";
        return capture;
    }
    if (!::IsWindowVisible(window)) {
        capture.pictureNote = "the window was hidden";
        return capture;
    }
    // Only what lies on the screen can be copied.
    const RECT screen{
        ::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
        ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
        ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    // The virtual screen may start at negative coordinates when a monitor lies left of or above
    // the primary one. A window at left -100 on a screen starting at 0 is copied from 0.
    RECT visible{};
    if (!::IntersectRect(&visible, &outer, &screen)) {
        capture.pictureNote = "the window was off the screen";
        return capture;
    }
    capture.picture = CopyScreen(visible);
    if (capture.picture.Empty()) capture.pictureNote = "the screen could not be copied";
    return capture;
}

// Each attempt asks ReportFolderName for a name from the time and attempt number. create_directory
// returns false with no error when the folder exists, so the loop moves to the next name, up to
// 100 times. Any real error stops at once.
std::optional<std::wstring> SaveReport(const std::wstring& root, const ReportTime& time,
                                       const std::string& reportText,
                                       const platform::RgbImage& picture,
                                       const std::string& pictureFile, std::string& error) {
    std::error_code code;
    const fs::path rootPath(root);
    fs::create_directories(rootPath, code);
    if (code) {
        error = "the folder could not be made (" + code.message() + ")";
        return std::nullopt;
    }
    // A new folder of its own; a report saved within the same second takes the next name.
    fs::path folder;
    bool made = false;
    for (int attempt = 1; attempt <= 100 && !made; ++attempt) {
        folder = rootPath / Widen(ReportFolderName(time, attempt));
        made = fs::create_directory(folder, code);
        if (code) {
            error = "the folder could not be made (" + code.message() + ")";
            return std::nullopt;
        }
    }
    if (!made) {
        error = "too many reports were saved within one second";
        return std::nullopt;
    }
    bool written = WriteWholeFile(folder / kReportFileName, reportText.data(), reportText.size());
    if (written && !picture.Empty()) {
        const std::vector<std::uint8_t> bytes = platform::EncodeBmp24(picture);
        written = !bytes.empty() &&
                  WriteWholeFile(folder / Widen(pictureFile), bytes.data(), bytes.size());
    }
    // `remove_all` reuses `code`, and its own error is not reported; the message names only the
    // write failure.
    if (!written) {
        fs::remove_all(folder, code);
        error = "its files could not be written";
        return std::nullopt;
    }
    return folder.wstring();
}

}  // namespace support
