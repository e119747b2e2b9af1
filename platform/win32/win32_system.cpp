#include "platform/win32/win32_system.h"

#include <windows.h>
// after windows.h, whose types it uses
#include <dwmapi.h>
#include <mmsystem.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/win32/dc_guards.h"
#include "platform/win32/handles.h"

namespace platform::win32 {
namespace {

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<WindowHandle>*>(list)->push_back(FromHwnd(window));
    return TRUE;
}

WindowRect FromRect(const RECT& r) { return WindowRect{r.left, r.top, r.right, r.bottom}; }

int ClampToInt(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, INT_MAX)); }

// Reads a window text (title or class name) the way the A calls do: into a buffer of
// `bufferSize` bytes, so at most bufferSize - 1 characters arrive.
template <typename Reader>
std::string ReadText(std::size_t bufferSize, Reader read) {
    if (bufferSize == 0) return {};
    std::string text(bufferSize, '\0');
    const int length = read(text.data(), ClampToInt(bufferSize));
    text.resize(static_cast<std::size_t>(std::clamp(length, 0, ClampToInt(bufferSize - 1))));
    return text;
}

// BITMAPINFO with room for the largest colour table (256 entries, or the three masks of
// BI_BITFIELDS).
struct BitmapInfoWithPalette {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};
static_assert(sizeof(BITMAPINFOHEADER) == sizeof(DibHeader));
static_assert(sizeof(RGBQUAD) == sizeof(RgbQuad));

// Palette entries that travel with a header: biClrUsed, limited to what the depth can index.
std::size_t PaletteEntries(const DibHeader& header) {
    if (header.biBitCount == 0 || header.biBitCount > 8) return 0;
    const std::size_t most = std::size_t{1} << header.biBitCount;
    return std::min<std::size_t>(header.biClrUsed, most);
}

// Bytes of pixel rows a header describes, rows padded to 4 bytes.
std::uint64_t PixelBytes(const DibHeader& header) {
    const std::uint64_t stride =
        (static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(header.biWidth))) *
             header.biBitCount +
         31) /
        32 * 4;
    return stride *
           static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(header.biHeight)));
}

void FillInfo(BitmapInfoWithPalette& info, const DibHeader& header, const RgbQuad* palette) {
    std::memset(&info, 0, sizeof info);
    std::memcpy(&info.header, &header, sizeof header);
    if (palette != nullptr) {
        std::memcpy(info.colours, palette, PaletteEntries(header) * sizeof(RGBQUAD));
    }
}

}  // namespace

// ---- windows ----

std::vector<WindowHandle> Win32System::TopLevelWindows() {
    std::vector<WindowHandle> windows;
    ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<WindowHandle> Win32System::Descendants(WindowHandle parent) {
    std::vector<WindowHandle> windows;
    ::EnumChildWindows(ToHwnd(parent), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool Win32System::IsWindow(WindowHandle window) { return ::IsWindow(ToHwnd(window)) != FALSE; }

bool Win32System::IsWindowVisible(WindowHandle window) {
    return ::IsWindowVisible(ToHwnd(window)) != FALSE;
}

bool Win32System::IsMinimized(WindowHandle window) {
    return (static_cast<DWORD>(::GetWindowLongA(ToHwnd(window), GWL_STYLE)) & WS_MINIMIZE) != 0;
}

bool Win32System::IsCloaked(WindowHandle window) {
    DWORD cloaked = 0;
    // Fails before Windows 8 and under Wine: nothing is cloaked there.
    return SUCCEEDED(
               ::DwmGetWindowAttribute(ToHwnd(window), DWMWA_CLOAKED, &cloaked, sizeof cloaked)) &&
           cloaked != 0;
}

std::string Win32System::WindowTitle(WindowHandle window, std::size_t bufferSize) {
    return ReadText(bufferSize, [window](char* buffer, int size) {
        return ::GetWindowTextA(ToHwnd(window), buffer, size);
    });
}

std::string Win32System::ClassName(WindowHandle window, std::size_t bufferSize) {
    return ReadText(bufferSize, [window](char* buffer, int size) {
        return ::GetClassNameA(ToHwnd(window), buffer, size);
    });
}

std::optional<WindowRect> Win32System::WindowRectOf(WindowHandle window) {
    RECT r{};
    if (!::GetWindowRect(ToHwnd(window), &r)) return std::nullopt;
    return FromRect(r);
}

std::optional<WindowRect> Win32System::ClientRectOf(WindowHandle window) {
    RECT r{};
    if (!::GetClientRect(ToHwnd(window), &r)) return std::nullopt;
    return FromRect(r);
}

WindowHandle Win32System::Parent(WindowHandle window) {
    return FromHwnd(::GetParent(ToHwnd(window)));
}

WindowHandle Win32System::DesktopWindow() { return FromHwnd(::GetDesktopWindow()); }

WindowHandle Win32System::ForegroundWindow() { return FromHwnd(::GetForegroundWindow()); }

bool Win32System::SetForegroundWindow(WindowHandle window) {
    return ::SetForegroundWindow(ToHwnd(window)) != FALSE;
}

WindowHandle Win32System::WindowFromPoint(Point screen) {
    return FromHwnd(::WindowFromPoint(POINT{screen.x, screen.y}));
}

WindowHandle Win32System::FindNamedWindow(const std::string& className, const std::string& title) {
    return FromHwnd(::FindWindowA(className.empty() ? nullptr : className.c_str(),
                                  title.empty() ? nullptr : title.c_str()));
}

bool Win32System::MoveWindow(WindowHandle window, const WindowRect& outer) {
    return ::MoveWindow(ToHwnd(window), outer.left, outer.top, outer.Width(), outer.Height(),
                        TRUE) != FALSE;
}

bool Win32System::SetWindowSize(WindowHandle window, std::int32_t width, std::int32_t height) {
    return ::SetWindowPos(ToHwnd(window), nullptr, 0, 0, width, height,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER) != FALSE;
}

bool Win32System::IsClickThrough(WindowHandle window) {
    constexpr DWORD kClickThrough = WS_EX_LAYERED | WS_EX_TRANSPARENT;
    const auto style = static_cast<DWORD>(::GetWindowLongA(ToHwnd(window), GWL_EXSTYLE));
    return (style & kClickThrough) == kClickThrough;
}

// ---- screen and bitmaps ----

Bitmap Win32System::CaptureScreen(std::int32_t left, std::int32_t top, std::int32_t width,
                                  std::int32_t height, bool& copied) {
    copied = false;
    const HWND desktop = ::GetDesktopWindow();
    const WindowDc screen(desktop, WindowDc::Area::kWholeWindow);
    if (screen.Get() == nullptr) return {};
    const MemoryDc memory(screen.Get());
    if (memory.Get() == nullptr) return {};
    Bitmap capture(this, reinterpret_cast<std::uintptr_t>(
                             ::CreateCompatibleBitmap(screen.Get(), width, height)));
    if (!capture) return {};
    const Selection selected(memory.Get(), ToHbitmap(capture));
    if (!selected.Ok()) return capture;
    // Only the part on the virtual screen is copied, the rest left black: a source rectangle
    // reaching past the screen (a window larger than the screen, a maximised window's hidden
    // border) makes some drivers refuse the whole copy.
    const std::int64_t screenLeft = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const std::int64_t screenTop = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    const std::int64_t onLeft = std::max<std::int64_t>(left, screenLeft);
    const std::int64_t onTop = std::max<std::int64_t>(top, screenTop);
    const std::int64_t onRight = std::min<std::int64_t>(
        std::int64_t{left} + width, screenLeft + ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
    const std::int64_t onBottom = std::min<std::int64_t>(
        std::int64_t{top} + height, screenTop + ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    const bool whole = onLeft == left && onTop == top && onRight == std::int64_t{left} + width &&
                       onBottom == std::int64_t{top} + height;
    if (!whole) ::PatBlt(memory.Get(), 0, 0, width, height, BLACKNESS);
    if (onRight <= onLeft || onBottom <= onTop) {
        copied = true;  // nothing of it is on the screen: black is what the screen shows
        return capture;
    }
    copied =
        ::BitBlt(memory.Get(), static_cast<int>(onLeft - left), static_cast<int>(onTop - top),
                 static_cast<int>(onRight - onLeft), static_cast<int>(onBottom - onTop),
                 screen.Get(), static_cast<int>(onLeft), static_cast<int>(onTop), SRCCOPY) != FALSE;
    return capture;
}

Bitmap Win32System::CopyBitmapArea(const Bitmap& source, std::int32_t left, std::int32_t top,
                                   std::int32_t width, std::int32_t height) {
    if (!source) return {};
    const MemoryDc from(nullptr);
    if (from.Get() == nullptr) return {};
    const Selection sourceSelected(from.Get(), ToHbitmap(source));
    if (!sourceSelected.Ok()) return {};
    const MemoryDc to(from.Get());
    if (to.Get() == nullptr) return {};
    // Compatible with the context that holds the source, so the copy has the source's format.
    Bitmap copy(this, reinterpret_cast<std::uintptr_t>(
                          ::CreateCompatibleBitmap(from.Get(), width, height)));
    if (!copy) return {};
    {
        const Selection copySelected(to.Get(), ToHbitmap(copy));
        if (copySelected.Ok()) {
            ::BitBlt(to.Get(), 0, 0, width, height, from.Get(), left, top, SRCCOPY);
        }
    }
    return copy;
}

std::optional<BitmapInfo> Win32System::DescribeBitmap(const Bitmap& bitmap) {
    if (!bitmap) return std::nullopt;
    BITMAP description{};
    if (::GetObjectA(ToHbitmap(bitmap), sizeof description, &description) == 0) return std::nullopt;
    return BitmapInfo{static_cast<std::int32_t>(description.bmWidth),
                      static_cast<std::int32_t>(description.bmHeight), description.bmBitsPixel};
}

bool Win32System::ReadBitmapBits(const Bitmap& bitmap, const DibHeader& header, RgbQuad* palette,
                                 std::uint8_t* bits) {
    if (!bitmap) return false;
    BitmapInfoWithPalette info;
    FillInfo(info, header, palette);
    const WindowDc screen(nullptr, WindowDc::Area::kClient);
    if (screen.Get() == nullptr) return false;
    const UINT lines = static_cast<UINT>(std::abs(static_cast<std::int64_t>(header.biHeight)));
    const int copied = ::GetDIBits(screen.Get(), ToHbitmap(bitmap), 0, lines, bits,
                                   reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    if (copied == 0) return false;
    if (palette != nullptr) {
        std::memcpy(palette, info.colours, PaletteEntries(header) * sizeof(RGBQUAD));
    }
    return true;
}

Bitmap Win32System::CreateDibBitmap(const DibHeader& header, const RgbQuad* palette,
                                    const std::uint8_t* bits) {
    BitmapInfoWithPalette info;
    FillInfo(info, header, palette);
    const MemoryDc memory(nullptr);
    if (memory.Get() == nullptr) return {};
    void* sectionBits = nullptr;
    Bitmap section(this, reinterpret_cast<std::uintptr_t>(
                             ::CreateDIBSection(memory.Get(), reinterpret_cast<BITMAPINFO*>(&info),
                                                DIB_RGB_COLORS, &sectionBits, nullptr, 0)));
    if (section && sectionBits != nullptr && bits != nullptr) {
        // biSizeImage is what the caller's rows hold; never write past the section's own rows.
        const std::uint64_t size = std::min<std::uint64_t>(header.biSizeImage, PixelBytes(header));
        std::memcpy(sectionBits, bits, static_cast<std::size_t>(size));
    }
    return section;
}

Bitmap Win32System::LoadBitmapResource(int id) {
    const WORD number = static_cast<WORD>(static_cast<unsigned>(id) & 0xFFFFu);
    return Bitmap(this, reinterpret_cast<std::uintptr_t>(
                            ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(number))));
}

void Win32System::DeleteBitmap(std::uintptr_t handle) { ::DeleteObject(ToHbitmap(handle)); }

bool Win32System::InputDesktopIsTheUsers() {
    // Locked, or at a secure desktop: the input desktop cannot be opened, or it is Winlogon's.
    const std::unique_ptr<std::remove_pointer_t<HDESK>, decltype(&::CloseDesktop)> desk(
        ::OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS), &::CloseDesktop);
    if (!desk) return false;
    char name[64] = {};
    DWORD needed = 0;
    return ::GetUserObjectInformationA(desk.get(), UOI_NAME, name, sizeof name - 1, &needed) &&
           _stricmp(name, "Default") == 0;
}

// ---- input ----

unsigned Win32System::SendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.mouseData = 0;
    input.mi.dwFlags = flags;
    input.mi.time = 0;
    input.mi.dwExtraInfo = 0;
    return ::SendInput(1, &input, sizeof(INPUT));
}

unsigned Win32System::SendKeyInputs(std::span<const KeyStroke> keys) {
    std::vector<INPUT> inputs(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = static_cast<WORD>(keys[i].virtualKey);
        inputs[i].ki.dwFlags = keys[i].down ? 0 : KEYEVENTF_KEYUP;
    }
    if (inputs.empty()) return 0;
    return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

Point Win32System::CursorPos() {
    POINT p{};
    if (!::GetCursorPos(&p)) return {};
    return Point{p.x, p.y};
}

bool Win32System::SetCursorPos(Point screen) { return ::SetCursorPos(screen.x, screen.y) != FALSE; }

bool Win32System::IsKeyDownAsync(int virtualKey) {
    return (static_cast<unsigned short>(::GetAsyncKeyState(virtualKey)) & 0x8000u) != 0;
}

bool Win32System::MouseButtonsSwapped() { return ::GetSystemMetrics(SM_SWAPBUTTON) != 0; }

std::int32_t Win32System::ScreenWidth() { return ::GetSystemMetrics(SM_CXSCREEN); }

std::int32_t Win32System::ScreenHeight() { return ::GetSystemMetrics(SM_CYSCREEN); }

WindowRect Win32System::VirtualScreen() {
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    return WindowRect{left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                      top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// ---- time and messages ----

std::uint32_t Win32System::TickCount() { return ::GetTickCount(); }

void Win32System::Sleep(std::uint32_t milliseconds) { ::Sleep(milliseconds); }

void Win32System::PumpMessages() {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

// ---- window timers ----

namespace {

// The backends whose timers may tick, keyed by (window, id), for the TIMERPROC to find its way
// back: Windows hands the procedure only the window and the id. UI thread only.
std::map<std::pair<WindowHandle, std::uint32_t>, Win32System*>& TimerOwners() {
    static std::map<std::pair<WindowHandle, std::uint32_t>, Win32System*> owners;
    return owners;
}

void CALLBACK TimerProc(HWND window, UINT, UINT_PTR id, DWORD) {
    const auto key = std::make_pair(FromHwnd(window), static_cast<std::uint32_t>(id));
    const auto it = TimerOwners().find(key);
    if (it != TimerOwners().end()) it->second->DeliverTimerTick(key.first, key.second);
}

}  // namespace

Win32System::~Win32System() {
    for (const auto& [key, timer] : timers_) {
        ::KillTimer(ToHwnd(key.first), key.second);
        TimerOwners().erase(key);
    }
}

void Win32System::ForgetDeadOwners() {
    // Windows kills the timers of a destroyed window itself; drop their callbacks here.
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (::IsWindow(ToHwnd(it->first.first))) {
            ++it;
        } else {
            TimerOwners().erase(it->first);
            it = timers_.erase(it);
        }
    }
}

bool Win32System::SetTimer(WindowHandle owner, std::uint32_t id, std::uint32_t milliseconds,
                           std::function<void()> tick) {
    ForgetDeadOwners();
    // A thread timer (no window) would get a new id from Windows; the seam keys on the id the
    // caller chose, so it takes only a live owner window.
    if (owner == kNoWindow || !tick || !::IsWindow(ToHwnd(owner))) return false;
    if (::SetTimer(ToHwnd(owner), id, milliseconds, &TimerProc) == 0) return false;
    const TimerKey key{owner, id};
    Timer& timer = timers_[key];
    timer.tick = std::make_shared<std::function<void()>>(std::move(tick));
    timer.missed = false;
    TimerOwners()[key] = this;
    return true;
}

bool Win32System::KillTimer(WindowHandle owner, std::uint32_t id) {
    ForgetDeadOwners();
    const TimerKey key{owner, id};
    const auto it = timers_.find(key);
    if (it == timers_.end()) return false;
    timers_.erase(it);
    TimerOwners().erase(key);
    return ::KillTimer(ToHwnd(owner), id) != FALSE;
}

void Win32System::DeliverTimerTick(WindowHandle owner, std::uint32_t id) {
    const TimerKey key{owner, id};
    auto it = timers_.find(key);
    if (it == timers_.end()) return;
    if (tickingTimers_.contains(key)) {
        // A message loop inside the handler dispatched this timer again: hold the tick back.
        it->second.missed = true;
        return;
    }
    tickingTimers_.insert(key);
    const std::shared_ptr<std::function<void()>> tick = it->second.tick;
    (*tick)();
    tickingTimers_.erase(key);
    it = timers_.find(key);  // the handler may have killed or re-armed anything
    if (it == timers_.end()) return;
    if (it->second.missed) {
        // Deliver the held-back tick once through the message loop: DispatchMessage of a
        // WM_TIMER with our procedure in lParam calls it as for a real expiry.
        it->second.missed = false;
        ::PostMessageA(ToHwnd(owner), WM_TIMER, id, reinterpret_cast<LPARAM>(&TimerProc));
    }
}

// ---- process ----

std::string Win32System::ModuleFileName() {
    // The call truncates a path that does not fit (and says so by filling the whole buffer),
    // so the buffer grows until the path fits; paths stop at 32767 characters.
    for (DWORD size = MAX_PATH; size < 65536; size *= 2) {
        std::string path(size, '\0');
        const DWORD length = ::GetModuleFileNameA(nullptr, path.data(), size);
        if (length == 0) return {};
        if (length < size) {
            path.resize(length);
            return path;
        }
    }
    return {};
}

// ---- sound ----

bool Win32System::PlayWaveFile(const std::string& path) {
    return ::sndPlaySoundA(path.c_str(), SND_ASYNC) != FALSE;
}

}  // namespace platform::win32
