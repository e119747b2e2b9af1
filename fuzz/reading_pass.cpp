// Whole reading passes (game/game_screen.h GameScreen::Read) on any window pictures,
// on a simulated desktop as the tests set it up: a browser-like top-level window (the frame
// class "Chrome_WidgetWin_1" with its content child, "MozillaWindowClass", or a neutral
// class) and perhaps a popup window with one of the game's titles, their pixels from the input.
// A picture starts as one colour or as one of the saved practice-table positions
// (tests/game/positions, whole browser windows) and is changed by the input's edits: filled
// rectangles, raw pixels, blocks copied within the picture, the program's own bitmaps stamped
// on it (anchor marks, buttons, cells, digits) and noise.
//
// Input: base picture, window kind and popup, settings and foreground, passes and the virtual
// time between them, [colour], [size], the window's place, [the popup's place, size and the
// part of the base it shows], then edits until the input ends (see Edit below). After each
// pass:
//
// - the state has its 130 flags, each 'X' or '.', and is the blank state unless the game area
//   is located;
// - a board holds 0 or 100 cells: a pass reads the whole grid or none of it;
// - every square keeps the reader's rules: sunk only with hit, a row marker only in column 0
//   and marked; the click points lie on the grid's pitch from the first square's;
// - nothing was clicked (a pass may only press Ctrl+0 in a browser);
// and when the reader is gone no bitmap is left behind.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "engine/board.h"
#include "engine/state_string.h"
#include "fuzz/fuzz_input.h"
#include "game/game_screen.h"
#include "platform/bmp_file.h"
#include "platform/rgb_image.h"
#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "resources/embedded_resources.h"
#include "screen/random.h"
#include "tools/zentrel_read/screenshot_file.h"

#ifndef ZENTREL_POSITIONS_DIR
#error "ZENTREL_POSITIONS_DIR: the folder of the saved positions"
#endif

namespace {

using platform::Colour;
using platform::RgbImage;
using platform::WindowHandle;

constexpr std::int32_t kScreenWidth = 1600;
constexpr std::int32_t kScreenHeight = 1300;
// The practice table's browser frame, as in the saved positions.
constexpr platform::sim::FrameInset kFrame{8, 88, 8, 8};

// The pictures the inputs start from and stamp, read once.
struct Pictures {
    std::vector<RgbImage> positions;
    std::vector<RgbImage> bitmaps;

    Pictures() {
        static constexpr const char* kNames[] = {"playing",     "end",          "end_short_mark",
                                                 "out_of_time", "block_weapon", "row_weapon"};
        for (const char* name : kNames) {
            const std::string path = std::string(ZENTREL_POSITIONS_DIR) + "/" + name + ".png";
            zentrel_read::LoadedPicture loaded;
            std::string error;
            if (!zentrel_read::LoadScreenshot(path, loaded, error)) {
                std::fprintf(stderr, "reading_pass: cannot read a saved position: %s\n",
                             error.c_str());
                std::exit(2);
            }
            positions.push_back(std::move(loaded.image));
        }
        for (const int id : resources::EmbeddedBitmapIds()) {
            if (auto picture = platform::DecodeBmp(resources::EmbeddedBitmapFile(id))) {
                bitmaps.push_back(std::move(*picture));
            }
        }
    }
};

struct Scene {
    platform::sim::SimDesktop desktop{
        platform::sim::SimDesktopOptions{kScreenWidth, kScreenHeight}};
    platform::ScopedSystem installed{desktop};
    Pictures pictures;

    Scene() { desktop.SetResourceLoader(resources::LoadEmbeddedBitmap); }
};

// One edit of a picture: an operation byte (bits 0 to 2: which; bit 3: the popup's picture
// rather than the page's), then its operands.
void Edit(fuzz::ByteReader& in, const Pictures& pictures, RgbImage& page, RgbImage& popup) {
    const std::uint8_t operation = in.U8();
    RgbImage& picture = (operation & 8) != 0 ? popup : page;
    const std::int32_t x = in.U16() % 1024;
    const std::int32_t y = in.U16() % 1024;
    switch (operation & 7) {
        case 0: {  // a filled rectangle
            const std::int32_t width = in.U8();
            const std::int32_t height = in.U8();
            const std::uint8_t r = in.U8();
            const std::uint8_t g = in.U8();
            const Colour colour = platform::Rgb(r, g, in.U8());
            for (std::int32_t dy = 0; dy < height; ++dy) {
                for (std::int32_t dx = 0; dx < width; ++dx) picture.Set(x + dx, y + dy, colour);
            }
            break;
        }
        case 1: {  // raw pixels, three bytes each
            const std::int32_t width = 1 + in.U8() % 16;
            const std::int32_t height = 1 + in.U8() % 16;
            for (std::int32_t dy = 0; dy < height; ++dy) {
                for (std::int32_t dx = 0; dx < width; ++dx) {
                    const std::uint8_t r = in.U8();
                    const std::uint8_t g = in.U8();
                    picture.Set(x + dx, y + dy, platform::Rgb(r, g, in.U8()));
                }
            }
            break;
        }
        case 2: {  // a block of the picture copied elsewhere in it
            const std::int32_t toX = in.U16() % 1024;
            const std::int32_t toY = in.U16() % 1024;
            const std::int32_t width = in.U8();
            const std::int32_t height = in.U8();
            const RgbImage source = picture;
            for (std::int32_t dy = 0; dy < height; ++dy) {
                for (std::int32_t dx = 0; dx < width; ++dx) {
                    picture.Set(toX + dx, toY + dy, source.At(x + dx, y + dy));
                }
            }
            break;
        }
        case 3:
        case 4: {  // one of the program's bitmaps
            if (pictures.bitmaps.empty()) break;
            const RgbImage& stamp = pictures.bitmaps[in.U8() % pictures.bitmaps.size()];
            for (std::int32_t dy = 0; dy < stamp.Height(); ++dy) {
                for (std::int32_t dx = 0; dx < stamp.Width(); ++dx) {
                    picture.Set(x + dx, y + dy, stamp.At(dx, dy));
                }
            }
            break;
        }
        default: {  // noise over a rectangle
            const std::int32_t width = in.U8();
            const std::int32_t height = in.U8();
            std::uint32_t noise = 0x9E3779B9u * (1u + in.U8());
            for (std::int32_t dy = 0; dy < height; ++dy) {
                for (std::int32_t dx = 0; dx < width; ++dx) {
                    noise = noise * 1664525u + 1013904223u;
                    picture.Set(x + dx, y + dy, noise >> 8);
                }
            }
            break;
        }
    }
}

// The picture drawn over a window's whole outer rectangle, or from an offset (a child's).
platform::sim::Painter PictureAt(std::shared_ptr<const RgbImage> picture, std::int32_t offsetX,
                                 std::int32_t offsetY) {
    return [picture, offsetX, offsetY](platform::sim::Canvas& canvas) {
        canvas.DrawImage(-offsetX, -offsetY, *picture);
    };
}

void CheckPass(const game::GameScreen& reader, const Reading& reading) {
    const StateString& state = reading.flags;
    const Board& board = reading.board;
    FUZZ_REQUIRE(state.Length() == StateString::kLength, "a pass answers 130 flags");
    for (const char flag : state.Text()) {
        FUZZ_REQUIRE(flag == 'X' || flag == '.', "every flag is 'X' or '.'");
    }
    if (!reader.IsGameAreaLocated()) {
        FUZZ_REQUIRE(state == game::GameScreen::BlankState(),
                     "a pass that has not located the game area answers the blank state");
    }
    FUZZ_REQUIRE(board.empty() || board.size() == kBoardSquares, "a board holds 0 or 100 cells");
    for (std::size_t i = 0; i < board.size(); ++i) {
        const Cell& s = board[i];
        FUZZ_REQUIRE(!s.sunk || s.hit, "a sunk square is a hit square");
        FUZZ_REQUIRE(!s.rowMarker || (i % 10 == 0 && s.marked),
                     "a row marker is a marked square of column 0");
    }
    if (reader.IsGameAreaLocated() && !board.empty()) {
        const platform::Point first = reader.CellClickPoint(0);
        for (int cell = 0; cell < static_cast<int>(kBoardSquares); ++cell) {
            const platform::Point p = reader.CellClickPoint(cell);
            FUZZ_REQUIRE(p.x == first.x + 26 * (cell % 10) && p.y == first.y + 26 * (cell / 10),
                         "the click points lie on the grid's pitch");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scene scene;
    platform::sim::SimDesktop& desktop = scene.desktop;
    fuzz::ByteReader in(data, size);

    const std::uint8_t base = in.U8() % 7;
    const std::uint8_t kind = in.U8();
    const std::uint8_t timing = in.U8();
    const int passes = 1 + (timing & 7);
    static constexpr std::uint32_t kSteps[] = {0, 200, 1000, 3500};
    const std::uint32_t step = kSteps[(timing >> 3) & 3];

    RgbImage basePicture;
    if (base == 0) {
        const std::uint8_t r = in.U8();
        const std::uint8_t g = in.U8();
        basePicture = RgbImage(1, 1, platform::Rgb(r, g, in.U8()));
    } else {
        basePicture = scene.pictures.positions[base - 1u];
    }
    std::int32_t width = basePicture.Width();
    std::int32_t height = basePicture.Height();
    if (base == 0 || (kind & 128) != 0) {
        width = in.U16() % 1201;
        height = in.U16() % 1001;
    }
    RgbImage page(width, height, base == 0 ? basePicture.At(0, 0) : 0);
    if (base != 0) {
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) page.Set(x, y, basePicture.At(x, y));
        }
    }
    const platform::Point place{in.U16() % 600, in.U16() % 500};

    static constexpr const char* kPopupTitles[] = {"", "Play Again?", "Joining Player",
                                                   "Waiting for Player"};
    const int popupKind = (kind >> 2) & 3;
    RgbImage popup;
    platform::WindowRect popupRect;
    if (popupKind != 0) {
        popupRect.left = in.U16() % 1200;
        popupRect.top = in.U16() % 1000;
        popupRect.right = popupRect.left + 1 + in.U16() % 500;
        popupRect.bottom = popupRect.top + 1 + in.U16() % 400;
        const std::int32_t fromX = in.U16() % 1024;
        const std::int32_t fromY = in.U16() % 1024;
        popup = RgbImage(popupRect.Width(), popupRect.Height());
        for (std::int32_t y = 0; y < popup.Height(); ++y) {
            for (std::int32_t x = 0; x < popup.Width(); ++x) {
                popup.Set(x, y, basePicture.At(fromX + x, fromY + y));
            }
        }
    }
    while (!in.Empty()) Edit(in, scene.pictures, page, popup);

    // The random sequence as a program starts, and the settings the reader answers popups by.
    screen::SeedRandom(1);
    SettingsRecord settings;
    settings.JoiningPlayer = (kind & 16) != 0;
    settings.MissingPlayer = (kind & 32) != 0;
    desktop.ClearInputLog();

    std::vector<WindowHandle> windows;
    const auto pagePicture = std::make_shared<const RgbImage>(std::move(page));
    platform::sim::WindowSpec outer;
    outer.title = "Battleship - Page";
    outer.rect = {place.x, place.y, place.x + width, place.y + height};
    outer.painter = PictureAt(pagePicture, 0, 0);
    static constexpr const char* kClasses[] = {"Chrome_WidgetWin_1", "MozillaWindowClass",
                                               "PictureWindow", "Chrome_WidgetWin_1"};
    outer.className = kClasses[kind & 3];
    const bool contentChild = (kind & 3) == 0;
    if (contentChild) outer.frame = kFrame;
    const WindowHandle browser = desktop.CreateTopLevelWindow(outer);
    windows.push_back(browser);
    if (contentChild && width > kFrame.left + kFrame.right && height > kFrame.top + kFrame.bottom) {
        platform::sim::WindowSpec content;
        content.title = "Page";
        content.className = "Chrome_RenderWidgetHostHWND";
        content.rect = {kFrame.left, kFrame.top, width - kFrame.right, height - kFrame.bottom};
        content.painter = PictureAt(pagePicture, kFrame.left, kFrame.top);
        desktop.CreateChildWindow(browser, content);
    }
    if (popupKind != 0) {
        platform::sim::WindowSpec popupWindow;
        popupWindow.title = kPopupTitles[popupKind];
        popupWindow.className = "Chrome_WidgetWin_1";  // a browser's popups have its own class
        popupWindow.rect = popupRect;
        popupWindow.painter = PictureAt(std::make_shared<const RgbImage>(std::move(popup)), 0, 0);
        windows.push_back(desktop.CreateTopLevelWindow(popupWindow));
    }
    if ((kind & 64) != 0) desktop.SetForegroundWindow(browser);

    {
        game::GameScreen reader(settings);
        for (int pass = 0; pass < passes; ++pass) {
            CheckPass(reader, reader.Read());
            desktop.AdvanceClock(step);
        }
        for (const platform::sim::InputEvent& event : desktop.InputLog()) {
            FUZZ_REQUIRE(event.source != platform::sim::InputSource::kProgram ||
                             (event.kind != platform::sim::InputKind::kButtonDown &&
                              event.kind != platform::sim::InputKind::kButtonUp),
                         "a reading pass clicks nothing");
        }
    }
    for (const WindowHandle window : windows) desktop.DestroyWindow(window);
    FUZZ_REQUIRE(desktop.LiveBitmapCount() == 0, "no bitmap is left behind by the reader");
    return 0;
}
