// Speed of the screen reading primitives on the simulated desktop: one window snapshot, the
// colour counts of a whole grid, and template searches that fail (the common case, and the
// slowest: every position is tried). Each benchmark also checks its answer, so a change that
// breaks the search shows as an error rather than as a speed-up.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

#include "platform/rgb_image.h"
#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "screen/capture.h"
#include "screen/colour.h"
#include "screen/rect.h"
#include "screen/template_search.h"

namespace {

using platform::Colour;
using platform::RgbImage;

constexpr std::int32_t kWindowWidth = 848;
constexpr std::int32_t kWindowHeight = 600;
constexpr int kTemplateResource = 300;

// Screen-like content: panels of flat colour with a little noise on every pixel (gradients,
// anti-aliasing, compression artefacts), seeded.
RgbImage BusyPicture(std::int32_t width, std::int32_t height, std::uint32_t seed) {
    std::mt19937 random(seed);
    RgbImage picture(width, height);
    for (int panel = 0; panel < width * height / 400; ++panel) {
        const auto left = static_cast<std::int32_t>(random() % width);
        const auto top = static_cast<std::int32_t>(random() % height);
        const auto w = static_cast<std::int32_t>(4 + random() % 60);
        const auto h = static_cast<std::int32_t>(4 + random() % 40);
        const Colour base = random() & 0xFFFFFF;
        for (std::int32_t y = top; y < std::min(top + h, height); ++y) {
            for (std::int32_t x = left; x < std::min(left + w, width); ++x) {
                const auto jitter = [&](std::uint8_t v) {
                    return static_cast<std::uint8_t>(
                        std::clamp<int>(v + static_cast<int>(random() % 25) - 12, 0, 255));
                };
                picture.Set(
                    x, y,
                    platform::Rgb(jitter(platform::RedOf(base)), jitter(platform::GreenOf(base)),
                                  jitter(platform::BlueOf(base))));
            }
        }
    }
    return picture;
}

// A desktop with one busy 848 x 600 window at (100, 50), installed for the benchmark's life.
class BusyDesktop {
public:
    BusyDesktop() : installed_(desktop_) {
        platform::sim::WindowSpec windowSpec;
        windowSpec.title = "Game";
        windowSpec.className = "Browser";
        windowSpec.rect = {100, 50, 100 + kWindowWidth, 50 + kWindowHeight};
        const RgbImage picture = BusyPicture(kWindowWidth, kWindowHeight, 1);
        windowSpec.painter = [picture](platform::sim::Canvas& canvas) {
            canvas.DrawImage(0, 0, picture);
        };
        window_ = desktop_.CreateTopLevelWindow(windowSpec);
    }
    platform::sim::SimDesktop& Desktop() { return desktop_; }
    platform::WindowHandle Window() const { return window_; }
    // What the benchmark's captures are cut from: its snapshot of the window.
    screen::CaptureSource& Captures() { return captures_; }

    // A template cut from a different busy picture, so that it occurs nowhere on the window.
    void RegisterAbsentTemplate(std::int32_t width, std::int32_t height) {
        const RgbImage other = BusyPicture(200, 200, 99);
        RgbImage templ(width, height);
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) templ.Set(x, y, other.At(50 + x, 50 + y));
        }
        desktop_.RegisterBitmapResource(kTemplateResource, templ);
    }

    // Resources kElementResource + i, i < kElements: templates of 7 x 7 to 23 x 23 with a
    // search rectangle each, 6 pixels larger on every side, spread over the window. Even ones
    // are cut from the window at the centre of their rectangle (found), odd ones from another
    // picture (not found), as on a page that shows about half of its elements.
    void RegisterElements() {
        const RgbImage window = BusyPicture(kWindowWidth, kWindowHeight, 1);
        const RgbImage other = BusyPicture(200, 200, 99);
        for (int i = 0; i < kElements; ++i) {
            const std::int32_t size = 7 + (i * 5) % 17;
            const std::int32_t left = 10 + (i * 137) % (kWindowWidth - 60);
            const std::int32_t top = 10 + (i * 89) % (kWindowHeight - 60);
            const RgbImage& from = i % 2 == 0 ? window : other;
            const std::int32_t fromLeft = i % 2 == 0 ? left + 6 : 50;
            const std::int32_t fromTop = i % 2 == 0 ? top + 6 : 50;
            RgbImage templ(size, size);
            for (std::int32_t y = 0; y < size; ++y) {
                for (std::int32_t x = 0; x < size; ++x) {
                    templ.Set(x, y, from.At(fromLeft + x, fromTop + y));
                }
            }
            desktop_.RegisterBitmapResource(kElementResource + i, templ);
            elements_[static_cast<std::size_t>(i)] = {left, top, left + size + 11, top + size + 11};
        }
    }
    const screen::Rect& Element(int i) const { return elements_[static_cast<std::size_t>(i)]; }

    static constexpr int kElements = 23;
    static constexpr int kElementResource = 400;

private:
    std::array<screen::Rect, kElements> elements_{};
    platform::sim::SimDesktop desktop_;
    platform::ScopedSystem installed_;
    platform::WindowHandle window_ = platform::kNoWindow;
    screen::CaptureSource captures_;
};

void SnapshotWindow849x601(benchmark::State& state) {
    BusyDesktop busy;
    for (auto _ : state) {
        if (!screen::SnapshotWindow(busy.Captures(), busy.Window()))
            state.SkipWithError("snapshot failed");
    }
    const screen::BitmapSize size = screen::GetBitmapSize(busy.Captures().WindowSnapshot());
    if (size.width != 849 || size.height != 601) state.SkipWithError("wrong snapshot size");
    state.SetBytesProcessed(state.iterations() * 849 * 601 * 4);
}
BENCHMARK(SnapshotWindow849x601)->Name("SnapshotWindow/849x601")->Unit(benchmark::kMicrosecond);

// The grid of the board reader: 10 x 10 sampling rectangles of 21 x 21 pixels, pitch 26.
void CountColourGrid100(benchmark::State& state) {
    BusyDesktop busy;
    screen::SnapshotWindow(busy.Captures(), busy.Window());
    const Colour colour = platform::Rgb(120, 130, 140);
    long total = 0;
    for (auto _ : state) {
        total = 0;
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 10; ++column) {
                const int left = 203 + column * 26;
                const int top = 143 + row * 26;
                total += screen::CountColour(busy.Captures(), busy.Window(), colour, left, top,
                                             left + 20, top + 20, 40);
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["matches"] = static_cast<double>(total);
    state.SetBytesProcessed(state.iterations() * 100 * 21 * 21 * 3);
}
BENCHMARK(CountColourGrid100)->Name("CountColour/Grid100")->Unit(benchmark::kMicrosecond);

// The board reader's probes: one capture of each 21 x 21 cell.
void CaptureRectGrid100(benchmark::State& state) {
    BusyDesktop busy;
    screen::SnapshotWindow(busy.Captures(), busy.Window());
    for (auto _ : state) {
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 10; ++column) {
                const int left = 203 + column * 26;
                const int top = 143 + row * 26;
                platform::Bitmap cell;
                if (!screen::CaptureRect(busy.Captures(), busy.Window(), left, top, left + 20,
                                         top + 20, cell)) {
                    state.SkipWithError("a cell capture failed");
                }
            }
        }
    }
}
BENCHMARK(CaptureRectGrid100)->Name("CaptureRect/Grid100")->Unit(benchmark::kMicrosecond);

// The element checks of a pass: 23 templates, each searched in its own small rectangle.
int FindElements(BusyDesktop& busy) {
    int found = 0;
    for (int i = 0; i < BusyDesktop::kElements; ++i) {
        platform::Point point;
        found +=
            screen::FindBitmap(busy.Captures(), busy.Window(), BusyDesktop::kElementResource + i,
                               point, busy.Element(i), screen::kExactColour);
    }
    return found;
}

void FindBitmapElements23(benchmark::State& state) {
    BusyDesktop busy;
    busy.RegisterElements();
    screen::SnapshotWindow(busy.Captures(), busy.Window());
    for (auto _ : state) {
        if (FindElements(busy) != (BusyDesktop::kElements + 1) / 2) {
            state.SkipWithError("wrong elements found");
        }
    }
}
BENCHMARK(FindBitmapElements23)->Name("FindBitmap/Elements23")->Unit(benchmark::kMicrosecond);

// Probing the cells as the board reader does, without making a bitmap.
void CanCaptureRectGrid100(benchmark::State& state) {
    BusyDesktop busy;
    screen::SnapshotWindow(busy.Captures(), busy.Window());
    for (auto _ : state) {
        int capturable = 0;
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 10; ++column) {
                const int left = 203 + column * 26;
                const int top = 143 + row * 26;
                capturable += screen::CanCaptureRect(busy.Captures(), busy.Window(),
                                                     screen::Rect{left, top, left + 20, top + 20});
            }
        }
        if (capturable != 100) state.SkipWithError("a cell cannot be captured");
    }
}
BENCHMARK(CanCaptureRectGrid100)->Name("CanCaptureRect/Grid100")->Unit(benchmark::kMicrosecond);

// A whole reading pass: the snapshot, for each of the 100 cells a probe and three colour
// counts, and the 23 element searches.
void ReadingPass(benchmark::State& state) {
    BusyDesktop busy;
    busy.RegisterElements();
    const Colour red = platform::Rgb(230, 40, 40);
    const Colour green = platform::Rgb(40, 200, 60);
    const Colour pale = platform::Rgb(200, 210, 220);
    long total = 0;
    for (auto _ : state) {
        screen::SnapshotWindow(busy.Captures(), busy.Window());
        total = 0;
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 10; ++column) {
                const int left = 203 + column * 26;
                const int top = 143 + row * 26;
                const screen::Rect sample{left, top, left + 20, top + 20};
                if (!screen::CanCaptureRect(busy.Captures(), busy.Window(), sample)) continue;
                total += screen::CountColour(busy.Captures(), busy.Window(), red, sample, 100);
                total += screen::CountColour(busy.Captures(), busy.Window(), green, sample, 10);
                total += screen::CountColour(busy.Captures(), busy.Window(), pale, sample, 0);
            }
        }
        if (FindElements(busy) != (BusyDesktop::kElements + 1) / 2) {
            state.SkipWithError("wrong elements found");
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["matches"] = static_cast<double>(total);
}
BENCHMARK(ReadingPass)
    ->Name("ReadingPass/Snapshot+100Cells+23Elements")
    ->Unit(benchmark::kMicrosecond);

void FindBitmapAbsent65x5(benchmark::State& state) {
    BusyDesktop busy;
    busy.RegisterAbsentTemplate(65, 5);
    screen::SnapshotWindow(busy.Captures(), busy.Window());
    for (auto _ : state) {
        platform::Point point;
        if (screen::FindBitmap(busy.Captures(), busy.Window(), kTemplateResource, point, 0, 0,
                               kWindowWidth, kWindowHeight, screen::kExactColour)) {
            state.SkipWithError("an absent template was found");
        }
    }
    state.counters["positions"] = (849 - 65 + 1) * (601 - 5 + 1);
    state.SetBytesProcessed(state.iterations() * 849 * 601 * 3);
}
BENCHMARK(FindBitmapAbsent65x5)->Name("FindBitmap/Absent65x5")->Unit(benchmark::kMicrosecond);

// The home icon search: 23 x 23, 15 % (79 pixels may differ), tolerance 25, in the strip
// 55 pixels wide at the window's right edge from y = 70 to 375.
void FindBitmapApproxHomeIconAbsent(benchmark::State& state) {
    BusyDesktop busy;
    busy.RegisterAbsentTemplate(23, 23);
    screen::SnapshotWindow(busy.Captures(), busy.Window());
    for (auto _ : state) {
        platform::Point point;
        if (screen::FindBitmapApprox(busy.Captures(), busy.Window(), kTemplateResource, point,
                                     kWindowWidth - 55, 70, kWindowWidth - 1, 375, 15, 25)) {
            state.SkipWithError("an absent template was found");
        }
    }
    state.counters["positions"] = (55 - 23 + 1) * (306 - 23 + 1);
    state.SetBytesProcessed(state.iterations() * 55 * 306 * 3);
}
BENCHMARK(FindBitmapApproxHomeIconAbsent)
    ->Name("FindBitmapApprox/HomeIconAbsent")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
