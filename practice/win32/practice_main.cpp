// Practice.exe: the practice table as a Win32 program. A browser-like top-level window (class
// "Chrome_WidgetWin_1") with a toolbar strip and a content child (class
// "Chrome_RenderWidgetHostHWND") that shows the rendered page, takes clicks and pointer moves,
// and answers Ctrl+0 / Ctrl+plus / Ctrl+minus as a browser's zoom; resizing the window resizes
// the child. Each open popup is a top-level window of its own with its exact title. The log goes
// to "Practice.log" beside the exe, or to the file named by --log. The game, its pictures and the
// zoom live in a PracticeHost; this file gives them Win32 windows and paints.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "practice/practice_options.h"
#include "practice/table_host.h"

namespace {

using practice::PopupKind;
using practice::ZoomCommand;

constexpr int kToolbarHeight = 40;
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMs = 50;
constexpr UINT kSyncMessage = WM_APP + 1;
constexpr char kBrowserClass[] = "Chrome_WidgetWin_1";
constexpr char kContentClass[] = "Chrome_RenderWidgetHostHWND";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The program's state: the table's core and its windows. WinMain owns it and outlives every
// window; each window finds it through AppOf.
struct App {
    App(const practice::PracticeOptions& options, practice::GameLog::Sink logSink)
        : host(options.game, std::move(logSink), options.display) {}

    practice::PracticeHost host;
    HWND browser = nullptr;
    HWND content = nullptr;
    std::map<PopupKind, HWND> popups;
};

// Every window of the program carries its App from WM_NCCREATE on: CreateWindowEx's last
// argument hands it over. Null for the few messages that come before.
App* AppOf(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<App*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Draws a top-down 24-bit picture at (x, y) of the DC, pixel for pixel (the host resamples).
void DrawPicture(HDC dc, const platform::RgbImage& image, int x, int y) {
    const int w = image.Width();
    const int h = image.Height();
    const int stride = (w * 3 + 3) & ~3;
    std::vector<unsigned char> bits(static_cast<std::size_t>(stride) * h);
    for (int row = 0; row < h; ++row) {
        unsigned char* out = bits.data() + static_cast<std::size_t>(row) * stride;
        for (int col = 0; col < w; ++col) {
            const platform::Colour c = image.At(col, row);
            out[col * 3 + 0] = platform::BlueOf(c);
            out[col * 3 + 1] = platform::GreenOf(c);
            out[col * 3 + 2] = platform::RedOf(c);
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, x, y, w, h, 0, 0, 0, h, bits.data(), &info, DIB_RGB_COLORS);
}

// Offset of the client area's top-left from the window's outer top-left.
POINT ClientOffset(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {origin.x - outer.left, origin.y - outer.top};
}

void Sync(App& app);

LRESULT PopupProc(App& app, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PopupKind kind = PopupKind::kPlayAgain;
    bool known = false;
    for (const auto& [k, w] : app.popups) {
        if (w == window) kind = k, known = true;
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            if (known) {
                const POINT offset = ClientOffset(window);
                DrawPicture(dc, app.host.ShownPopupPicture(kind), -offset.x, -offset.y);
            }
            EndPaint(window, &paint);
            return 0;
        }
        case WM_LBUTTONDOWN:
            if (known) {
                const POINT offset = ClientOffset(window);
                const int x = static_cast<short>(LOWORD(lParam)) + offset.x;
                const int y = static_cast<short>(HIWORD(lParam)) + offset.y;
                app.host.Game().ClickPopup(kind, app.host.ToPopup({x, y}));
                PostMessageA(app.browser, kSyncMessage, 0, 0);
            }
            return 0;
        case WM_CLOSE:
            if (known) {
                app.host.Game().ClosePopup(kind);
                PostMessageA(app.browser, kSyncMessage, 0, 0);
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A browser's zoom keys, from the main keyboard or the number pad.
std::optional<ZoomCommand> ZoomCommandOf(WPARAM key) {
    if (key == '0' || key == VK_NUMPAD0) return ZoomCommand::kReset;
    if (key == VK_OEM_PLUS || key == VK_ADD) return ZoomCommand::kZoomIn;
    if (key == VK_OEM_MINUS || key == VK_SUBTRACT) return ZoomCommand::kZoomOut;
    return std::nullopt;
}

// True when the key was a zoom key, whether or not the zoom changed: a browser takes those
// keys for itself at either limit too.
bool HandleZoomKey(App& app, WPARAM key) {
    if (GetKeyState(VK_CONTROL) >= 0) return false;
    const std::optional<ZoomCommand> command = ZoomCommandOf(key);
    if (!command) return false;
    if (app.host.Zoom(*command)) InvalidateRect(app.content, nullptr, TRUE);
    return true;
}

platform::Point PointOf(LPARAM lParam) {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

LRESULT CALLBACK ContentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    App* app = AppOf(window, message, lParam);
    if (app == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT client{};
            GetClientRect(window, &client);
            const platform::RgbImage page = app->host.ShownPagePicture();
            const int shownW = page.Width();
            const int shownH = page.Height();
            DrawPicture(dc, page, 0, 0);
            // What the page does not cover is the browser's empty page colour.
            HBRUSH grey = CreateSolidBrush(RGB(32, 33, 36));
            RECT right{shownW, 0, client.right, client.bottom};
            RECT below{0, shownH, client.right, client.bottom};
            FillRect(dc, &right, grey);
            FillRect(dc, &below, grey);
            DeleteObject(grey);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
            SetFocus(window);
            app->host.Click(PointOf(lParam));
            Sync(*app);
            return 0;
        case WM_MOUSEMOVE:
            app->host.MovePointer(PointOf(lParam));
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_KEYDOWN:
            if (HandleZoomKey(*app, wParam)) return 0;
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The browser's window class serves its popups too, as a browser's own popups are of its class;
// every window of the class but the browser itself is a popup. All of them carry the one App.
LRESULT CALLBACK BrowserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    App* app = AppOf(window, message, lParam);
    if (app == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    if (app->browser != nullptr && window != app->browser) {
        return PopupProc(*app, window, message, wParam, lParam);
    }
    switch (message) {
        case WM_SIZE:
            if (app->content != nullptr) {
                const int w = LOWORD(lParam);
                const int h = HIWORD(lParam);
                MoveWindow(app->content, 0, kToolbarHeight, w, std::max(0, h - kToolbarHeight),
                           TRUE);
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT client{};
            GetClientRect(window, &client);
            RECT bar{0, 0, client.right, kToolbarHeight};
            HBRUSH toolbar = CreateSolidBrush(RGB(222, 225, 230));
            FillRect(dc, &bar, toolbar);
            DeleteObject(toolbar);
            RECT address{80, 8, std::max(80L, client.right - 120), kToolbarHeight - 8};
            FillRect(dc, &address, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            SetBkMode(dc, TRANSPARENT);
            DrawTextA(dc, " practice.table/games/battleship", -1, &address,
                      DT_SINGLELINE | DT_VCENTER | DT_LEFT);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_SETFOCUS:
            if (app->content != nullptr) SetFocus(app->content);
            return 0;
        case WM_KEYDOWN:
            if (HandleZoomKey(*app, wParam)) return 0;
            break;
        case WM_TIMER:
            if (wParam == kTickTimer) {
                app->host.AdvanceClockTo(GetTickCount());
                Sync(*app);
            }
            return 0;
        case kSyncMessage:
            Sync(*app);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The browser's outer rectangle on the screen, as its popups see it.
platform::WindowRect BrowserRectForPopups(HWND browser) {
    RECT outer{};
    GetWindowRect(browser, &outer);
    // A minimized browser answers its icon's place (off the screen under Wine): its popups open
    // where its window is when restored, as a real browser's do, not where nobody can see them.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (IsIconic(browser) && GetWindowPlacement(browser, &placement)) {
        outer = placement.rcNormalPosition;
    }
    return {outer.left, outer.top, outer.right, outer.bottom};
}

void Sync(App& app) {
    const practice::PopupWindowChanges changes =
        app.host.PopupChanges(app.popups, BrowserRectForPopups(app.browser));
    for (PopupKind kind : changes.close) {
        DestroyWindow(app.popups[kind]);
        app.popups.erase(kind);
    }
    for (const practice::PopupWindowToOpen& popup : changes.open) {
        HWND window =
            CreateWindowExA(WS_EX_TOPMOST, kBrowserClass, popup.title,
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, popup.rect.left,
                            popup.rect.top, popup.rect.Width(), popup.rect.Height(), nullptr,
                            nullptr, GetModuleHandleA(nullptr), &app);
        app.popups[popup.kind] = window;
        InvalidateRect(window, nullptr, TRUE);
    }
    InvalidateRect(app.content, nullptr, FALSE);
    for (const auto& [kind, window] : app.popups) InvalidateRect(window, nullptr, FALSE);
}

std::string DefaultLogPath() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string full(path, length);
    const std::size_t slash = full.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : full.substr(0, slash + 1)) +
           "Practice.log";
}

void RegisterClass(const char* name, WNDPROC proc, HBRUSH background) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    std::vector<std::string> args;
    for (int i = 1; i < __argc; ++i) args.emplace_back(__argv[i]);
    const practice::PracticeOptions options = practice::ParsePracticeOptions(args);
    if (!options.error.empty()) {
        MessageBoxA(nullptr, options.error.c_str(), "Practice", MB_OK | MB_ICONERROR);
        return 2;
    }

    const std::string logPath = options.logPath.empty() ? DefaultLogPath() : options.logPath;
    const std::unique_ptr<std::FILE, FileCloser> log(std::fopen(logPath.c_str(), "a"));
    std::FILE* logFile = log.get();
    App app(options, [logFile](const std::string& line) {
        if (logFile == nullptr) return;
        std::fprintf(logFile, "%s\n", line.c_str());
        std::fflush(logFile);
    });

    RegisterClass(kBrowserClass, BrowserProc, nullptr);
    RegisterClass(kContentClass, ContentProc, nullptr);

    // The content sized for the page at the display's scale, as a browser opens on that display.
    const int deviceScale = options.display.deviceScalePercent * 100;
    RECT frame{0, 0, platform::ScaledLength(practice::kContentWidth, deviceScale),
               platform::ScaledLength(practice::kContentHeight, deviceScale) + kToolbarHeight};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    app.browser = CreateWindowExA(
        0, kBrowserClass, "Battleship - Practice Table", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20,
        20, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, &app);
    RECT client{};
    GetClientRect(app.browser, &client);
    app.content = CreateWindowExA(0, kContentClass, "Practice Table", WS_CHILD | WS_VISIBLE, 0,
                                  kToolbarHeight, client.right, client.bottom - kToolbarHeight,
                                  app.browser, nullptr, instance, &app);
    ShowWindow(app.browser, show == 0 ? SW_SHOWNORMAL : show);
    SetFocus(app.content);
    app.host.StartClock(GetTickCount());
    SetTimer(app.browser, kTickTimer, kTickMs, nullptr);
    Sync(app);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    for (const auto& [kind, window] : app.popups) DestroyWindow(window);
    return 0;
}
