// Practice.exe: the practice table as a Win32 program. A browser-like top-level window (class
// "Chrome_WidgetWin_1") with a toolbar strip and a content child (class
// "Chrome_RenderWidgetHostHWND") that shows the rendered page, takes clicks and pointer moves,
// and answers Ctrl+0 / Ctrl+plus / Ctrl+minus as a browser's zoom; resizing the window resizes
// the child. Each open popup is a top-level window of its own with its exact title. The log goes
// to "Practice.log" beside the exe, or to the file named by --log.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "practice/game.h"
#include "practice/picture_book.h"
#include "practice/practice_options.h"
#include "practice/renderer.h"

namespace {

using practice::PixelPoint;
using practice::PopupKind;

constexpr int kToolbarHeight = 40;
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMs = 50;
constexpr UINT kSyncMessage = WM_APP + 1;
constexpr char kBrowserClass[] = "Chrome_WidgetWin_1";
constexpr char kContentClass[] = "Chrome_RenderWidgetHostHWND";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct App {
    std::unique_ptr<practice::PracticeGame> game;
    std::unique_ptr<practice::PictureBook> pictures;
    std::unique_ptr<std::FILE, FileCloser> log;
    HWND browser = nullptr;
    HWND content = nullptr;
    std::map<PopupKind, HWND> popups;
    int zoom = 100;
    DWORD lastTick = 0;
};
App* g_app = nullptr;

// Draws a top-down 24-bit picture at (x, y) of the DC, scaled by zoom percent.
void DrawPicture(HDC dc, const platform::RgbImage& image, int x, int y, int zoom) {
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
    if (zoom == 100) {
        SetDIBitsToDevice(dc, x, y, w, h, 0, 0, 0, h, bits.data(), &info, DIB_RGB_COLORS);
    } else {
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, x, y, w * zoom / 100, h * zoom / 100, 0, 0, w, h, bits.data(), &info,
                      DIB_RGB_COLORS, SRCCOPY);
    }
}

// Offset of the client area's top-left from the window's outer top-left.
POINT ClientOffset(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {origin.x - outer.left, origin.y - outer.top};
}

void Sync();

LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PopupKind kind = PopupKind::kPlayAgain;
    bool known = false;
    if (g_app != nullptr) {
        for (const auto& [k, w] : g_app->popups) {
            if (w == window) kind = k, known = true;
        }
    }
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            if (known) {
                const POINT offset = ClientOffset(window);
                DrawPicture(dc, practice::RenderPopup(kind, *g_app->game, *g_app->pictures),
                            -offset.x, -offset.y, 100);
            }
            EndPaint(window, &paint);
            return 0;
        }
        case WM_LBUTTONDOWN:
            if (known) {
                const POINT offset = ClientOffset(window);
                const int x = static_cast<short>(LOWORD(lParam)) + offset.x;
                const int y = static_cast<short>(HIWORD(lParam)) + offset.y;
                g_app->game->ClickPopup(kind, {x, y});
                PostMessageA(g_app->browser, kSyncMessage, 0, 0);
            }
            return 0;
        case WM_CLOSE:
            if (known) {
                g_app->game->ClosePopup(kind);
                PostMessageA(g_app->browser, kSyncMessage, 0, 0);
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool HandleZoomKey(WPARAM key) {
    if (GetKeyState(VK_CONTROL) >= 0) return false;
    int zoom = g_app->zoom;
    if (key == '0' || key == VK_NUMPAD0)
        zoom = 100;
    else if (key == VK_OEM_PLUS || key == VK_ADD)
        zoom = std::min(200, zoom + 10);
    else if (key == VK_OEM_MINUS || key == VK_SUBTRACT)
        zoom = std::max(50, zoom - 10);
    else
        return false;
    if (zoom != g_app->zoom) {
        g_app->zoom = zoom;
        g_app->game->Note("zoom " + std::to_string(zoom) + "%");
        InvalidateRect(g_app->content, nullptr, TRUE);
    }
    return true;
}

PixelPoint ToPage(LPARAM lParam) {
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    return {x * 100 / g_app->zoom, y * 100 / g_app->zoom};
}

LRESULT CALLBACK ContentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            RECT client{};
            GetClientRect(window, &client);
            const platform::RgbImage page = practice::RenderPage(*g_app->game, *g_app->pictures);
            const int shownW = page.Width() * g_app->zoom / 100;
            const int shownH = page.Height() * g_app->zoom / 100;
            DrawPicture(dc, page, 0, 0, g_app->zoom);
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
            g_app->game->SetPointer(ToPage(lParam));
            g_app->game->ClickContent(ToPage(lParam));
            Sync();
            return 0;
        case WM_MOUSEMOVE:
            g_app->game->SetPointer(ToPage(lParam));
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_KEYDOWN:
            if (HandleZoomKey(wParam)) return 0;
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The browser's window class serves its popups too, as a browser's own popups are of its class;
// every window of the class but the browser itself is a popup.
LRESULT CALLBACK BrowserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_app != nullptr && g_app->browser != nullptr && window != g_app->browser) {
        return PopupProc(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_SIZE:
            if (g_app != nullptr && g_app->content != nullptr) {
                const int w = LOWORD(lParam);
                const int h = HIWORD(lParam);
                MoveWindow(g_app->content, 0, kToolbarHeight, w, std::max(0, h - kToolbarHeight),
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
            if (g_app != nullptr && g_app->content != nullptr) SetFocus(g_app->content);
            return 0;
        case WM_KEYDOWN:
            if (g_app != nullptr && HandleZoomKey(wParam)) return 0;
            break;
        case WM_TIMER:
            if (wParam == kTickTimer && g_app != nullptr) {
                const DWORD now = GetTickCount();
                g_app->game->Advance(now - g_app->lastTick);
                g_app->lastTick = now;
                Sync();
            }
            return 0;
        case kSyncMessage:
            Sync();
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Sync() {
    const std::vector<PopupKind> open = g_app->game->OpenPopups();
    for (auto it = g_app->popups.begin(); it != g_app->popups.end();) {
        if (std::find(open.begin(), open.end(), it->first) == open.end()) {
            DestroyWindow(it->second);
            it = g_app->popups.erase(it);
        } else {
            ++it;
        }
    }
    RECT outer{};
    GetWindowRect(g_app->browser, &outer);
    // A minimized browser answers its icon's place (off the screen under Wine): its popups open
    // where its window is when restored, as a real browser's do, not where nobody can see them.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (IsIconic(g_app->browser) && GetWindowPlacement(g_app->browser, &placement)) {
        outer = placement.rcNormalPosition;
    }
    for (PopupKind kind : open) {
        if (g_app->popups.count(kind)) continue;
        const practice::PixelPoint offset =
            g_app->game->PopupPlace(kind, static_cast<int>(outer.right - outer.left),
                                    static_cast<int>(outer.bottom - outer.top));
        const int x = outer.left + offset.x;
        const int y = outer.top + offset.y;
        HWND popup = CreateWindowExA(WS_EX_TOPMOST, kBrowserClass, practice::PopupTitle(kind),
                                     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, x, y,
                                     practice::kPopupWidth, practice::kPopupHeight, nullptr,
                                     nullptr, GetModuleHandleA(nullptr), nullptr);
        g_app->popups[kind] = popup;
        InvalidateRect(popup, nullptr, TRUE);
    }
    InvalidateRect(g_app->content, nullptr, FALSE);
    for (const auto& [kind, window] : g_app->popups) InvalidateRect(window, nullptr, FALSE);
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

    App app;
    g_app = &app;
    const std::string logPath = options.logPath.empty() ? DefaultLogPath() : options.logPath;
    app.log.reset(std::fopen(logPath.c_str(), "a"));
    std::FILE* logFile = app.log.get();
    app.game =
        std::make_unique<practice::PracticeGame>(options.game, [logFile](const std::string& line) {
            if (logFile == nullptr) return;
            std::fprintf(logFile, "%s\n", line.c_str());
            std::fflush(logFile);
        });
    app.pictures = std::make_unique<practice::PictureBook>(practice::ResourcePictureSource());
    app.zoom = options.zoomPercent;

    RegisterClass(kBrowserClass, BrowserProc, nullptr);
    RegisterClass(kContentClass, ContentProc, nullptr);

    RECT frame{0, 0, practice::kContentWidth, practice::kContentHeight + kToolbarHeight};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    app.browser =
        CreateWindowExA(0, kBrowserClass, "Battleship - Practice Table",
                        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20, 20, frame.right - frame.left,
                        frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    RECT client{};
    GetClientRect(app.browser, &client);
    app.content = CreateWindowExA(0, kContentClass, "Practice Table", WS_CHILD | WS_VISIBLE, 0,
                                  kToolbarHeight, client.right, client.bottom - kToolbarHeight,
                                  app.browser, nullptr, instance, nullptr);
    ShowWindow(app.browser, show == 0 ? SW_SHOWNORMAL : show);
    SetFocus(app.content);
    app.lastTick = GetTickCount();
    SetTimer(app.browser, kTickTimer, kTickMs, nullptr);
    Sync();

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    for (const auto& [kind, window] : app.popups) DestroyWindow(window);
    g_app = nullptr;
    return 0;
}
