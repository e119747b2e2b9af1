// The per-pass screen functions timed on the real Windows backend: a 848 x 600 window (849 x
// 601 with the column and row that a snapshot adds) painted with a busy picture and twelve of
// the program's template bitmaps, then SnapshotWindow, the board reader's 100 cell probes and
// colour counts, the 23 element searches and a whole pass (probing with CanCaptureRect, as the
// board reader does), each the median of 50 runs. A plain
// program (Google Benchmark is not built for Windows); it prints one line per measurement and
// fails when a result is wrong, so that a speed-up that breaks reading does not go unnoticed.

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/system.h"
#include "platform/win32/handles.h"
#include "platform/win32/win32_system.h"
#include "screen/capture.h"
#include "screen/colour.h"
#include "screen/message_wait.h"
#include "screen/rect.h"
#include "screen/template_search.h"

namespace {

constexpr int kLeft = 60;
constexpr int kTop = 40;
constexpr int kWidth = 848;
constexpr int kHeight = 600;
constexpr int kRuns = 50;

// Template bitmaps of the program (resources/zentrel.rc), from 7 x 7 to 65 x 5; those at even
// places are painted at the centre of their search rectangle, the others are not on show.
constexpr std::array<int, 23> kElements = {214, 215, 216, 217, 222, 224, 226, 228,
                                           230, 232, 233, 238, 240, 242, 243, 249,
                                           250, 253, 256, 258, 259, 261, 988};
constexpr int kMargin = 6;  // pixels of search rectangle on each side of a template

struct Element {
    int number = 0;
    int width = 0;
    int height = 0;
    screen::Rect rect;
    bool shown = false;
};

// Busy screen-like content: panels of flat colour with a little seeded noise on every pixel,
// as top-down 24-bit rows.
std::vector<std::uint8_t> BusyPicture(int width, int height) {
    const int stride = (width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride) * height, 0);
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int panel = 0; panel < width * height / 400; ++panel) {
        const int left = static_cast<int>(next() % static_cast<std::uint32_t>(width));
        const int top = static_cast<int>(next() % static_cast<std::uint32_t>(height));
        const int w = 4 + static_cast<int>(next() % 60);
        const int h = 4 + static_cast<int>(next() % 40);
        const std::uint32_t base = next();
        for (int y = top; y < std::min(top + h, height); ++y) {
            for (int x = left; x < std::min(left + w, width); ++x) {
                for (int c = 0; c < 3; ++c) {
                    const int v = static_cast<int>((base >> (8 * c)) & 0xFF) +
                                  static_cast<int>(next() % 25) - 12;
                    rows[static_cast<std::size_t>(y) * stride + x * 3 + c] =
                        static_cast<std::uint8_t>(std::clamp(v, 0, 255));
                }
            }
        }
    }
    return rows;
}

struct Scene {
    std::vector<std::uint8_t> picture = BusyPicture(kWidth, kHeight);
    std::vector<Element> elements;
};
Scene* scene = nullptr;

void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    ::SetDIBitsToDevice(dc, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, scene->picture.data(), &info,
                        DIB_RGB_COLORS);
    HDC memory = ::CreateCompatibleDC(dc);
    for (const Element& e : scene->elements) {
        if (!e.shown) continue;
        HBITMAP picture = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(e.number));
        HGDIOBJ old = ::SelectObject(memory, picture);
        ::BitBlt(dc, e.rect.left + kMargin, e.rect.top + kMargin, e.width, e.height, memory, 0, 0,
                 SRCCOPY);
        ::SelectObject(memory, old);
        ::DeleteObject(picture);
    }
    ::DeleteDC(memory);
    ::EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_PAINT) {
        Paint(window);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

// Places the elements: sizes from the resources, rectangles spread over the window.
std::vector<Element> PlaceElements() {
    std::vector<Element> elements;
    for (std::size_t i = 0; i < kElements.size(); ++i) {
        Element e;
        e.number = kElements[i];
        HBITMAP picture = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(e.number));
        BITMAP size{};
        ::GetObjectA(picture, sizeof size, &size);
        ::DeleteObject(picture);
        e.width = size.bmWidth;
        e.height = size.bmHeight;
        const int left = 10 + static_cast<int>(i * 137) % (kWidth - 100);
        const int top = 10 + static_cast<int>(i * 89) % (kHeight - 60);
        e.rect = {left, top, left + e.width + 2 * kMargin - 1, top + e.height + 2 * kMargin - 1};
        e.shown = i % 2 == 0;
        elements.push_back(e);
    }
    return elements;
}

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Milliseconds of the median of kRuns runs of `work`.
double Median(const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double start = Now();
        work();
        times.push_back(Now() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int failures = 0;
void Expect(bool ok, const char* what) {
    if (ok) return;
    std::printf("WRONG: %s\n", what);
    ++failures;
}

screen::Rect Cell(int index) {
    const int left = 203 + (index % 10) * 26;
    const int top = 143 + (index / 10) * 26;
    return {left, top, left + 20, top + 20};
}

}  // namespace

int main() {
    platform::win32::Win32System os;
    platform::ScopedSystem installed(os);
    Scene owned;
    scene = &owned;
    owned.elements = PlaceElements();

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ZentrelBenchWindow";
    ::RegisterClassA(&windowClass);
    HWND window = ::CreateWindowExA(WS_EX_TOPMOST, "ZentrelBenchWindow", "Zentrel Bench",
                                    WS_POPUP | WS_VISIBLE, kLeft, kTop, kWidth, kHeight, nullptr,
                                    nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::UpdateWindow(window);
    screen::WaitPumpingMessages(500);
    const platform::WindowHandle handle = platform::win32::FromHwnd(window);
    // What the benchmark's captures are cut from: its snapshot of the window.
    screen::CaptureSource source;
    const int shown = static_cast<int>((kElements.size() + 1) / 2);

    const auto countCells = [&] {
        long total = 0;
        for (int i = 0; i < 100; ++i) {
            total += screen::CountColour(source, handle, platform::Rgb(120, 130, 140), Cell(i), 40);
        }
        return total;
    };
    const auto findElements = [&] {
        int found = 0;
        for (const Element& e : owned.elements) {
            platform::Point point;
            found +=
                screen::FindBitmap(source, handle, e.number, point, e.rect, screen::kExactColour);
        }
        return found;
    };
    const auto probeCells = [&] {
        int captured = 0;
        for (int i = 0; i < 100; ++i) {
            platform::Bitmap cell;
            captured += screen::CaptureRect(source, handle, Cell(i), cell);
        }
        return captured;
    };

    // The screen copy alone, as the snapshot was before its pixels were read into memory (the
    // difference to SnapshotWindow is that read).
    const double screenCopy = Median([&] {
        platform::Bitmap copy;
        screen::CaptureRect(source, os.DesktopWindow(), kLeft, kTop, kLeft + kWidth, kTop + kHeight,
                            copy);
    });
    const double snapshot = Median([&] { screen::SnapshotWindow(source, handle); });
    const screen::BitmapSize size = screen::GetBitmapSize(source.WindowSnapshot());
    Expect(size.width == kWidth + 1 && size.height == kHeight + 1, "snapshot size");
    long counted = 0;
    const double counts = Median([&] { counted = countCells(); });
    int captured = 0;
    const double captures = Median([&] { captured = probeCells(); });
    Expect(captured == 100, "every cell captured");
    int found = 0;
    const double searches = Median([&] { found = findElements(); });
    Expect(found == shown, "the elements on show found, the others not");
    int probed = 0;
    const double probes = Median([&] {
        probed = 0;
        for (int i = 0; i < 100; ++i) probed += screen::CanCaptureRect(source, handle, Cell(i));
    });
    Expect(probed == 100, "every cell can be captured");
    // What a pass does with its snapshot, timed apart from the screen copy (whose time under
    // Wine on Xvfb varies from run to run far more than all of this takes).
    const auto readSnapshot = [&] {
        for (int i = 0; i < 100; ++i) screen::CanCaptureRect(source, handle, Cell(i));
        for (int i = 0; i < 3; ++i) countCells();
        findElements();
    };
    const double afterSnapshot = Median(readSnapshot);
    const double pass = Median([&] {
        screen::SnapshotWindow(source, handle);
        readSnapshot();
    });

    std::printf("screen copy of the window's rectangle: %.3f ms\n", screenCopy);
    std::printf("snapshot of the window (%d x %d): %.3f ms\n", size.width, size.height, snapshot);
    std::printf("100 CountColour of 21 x 21 cells: %.3f ms (%ld matches)\n", counts, counted);
    std::printf("100 CaptureRect of 21 x 21 cells: %.3f ms\n", captures);
    std::printf("100 CanCaptureRect of 21 x 21 cells: %.3f ms\n", probes);
    std::printf("23 FindBitmap in small rectangles: %.3f ms (%d found)\n", searches, found);
    std::printf("reading pass (snapshot, 100 probes, 300 counts, 23 searches): %.3f ms\n", pass);
    std::printf("  the same without the snapshot: %.3f ms\n", afterSnapshot);
    std::printf("median of %d runs each\n", kRuns);
    std::fflush(stdout);

    source.WindowSnapshot().Reset();
    ::DestroyWindow(window);
    return failures == 0 ? 0 : 1;
}
