// The main window's layout decisions: the board display's place and the window's size at any
// dpi, and the room addresses.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "shell/main_window_layout.h"

namespace shell {
namespace {

TEST(MainWindowLayout, BoardDisplayPlaceByDpi) {
    struct Case {
        int dpi;
        std::optional<PixelPlace> place;
    };
    const PixelPlace high{8, 11, 220, 180};
    const Case cases[] = {
        {72, std::nullopt}, {96, std::nullopt}, {97, high}, {120, high}, {144, high}, {192, high},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dpi " + std::to_string(c.dpi));
        EXPECT_EQ(HighDpiDisplayPlace(c.dpi), c.place);
    }
    EXPECT_EQ(ScreenDpi(120, 121), 120);
    EXPECT_EQ(ScreenDpi(96, 97), 96);
}

// A window as the system lays it out: a frame on every side, a caption, and a menu bar whose
// items fill lines as wide as the client area, a new line for an item that does not fit.
struct ModelWindow {
    int frame = 4;
    int caption = 23;
    int menuLine = 19;
    std::vector<int> menuItems;
    // The system keeps the window at least this tall (0: no limit).
    int minOuterHeight = 0;
    int resizes = 0;
    WindowSize client;

    WindowSize Resize(WindowSize outer) {
        ++resizes;
        outer.height = std::max(outer.height, minOuterHeight);
        const int width = outer.width - 2 * frame;
        int lines = 1;
        int used = 0;
        for (const int item : menuItems) {
            if (used > 0 && used + item > width) {
                ++lines;
                used = 0;
            }
            used += item;
        }
        client = WindowSize{width, outer.height - 2 * frame - caption - lines * menuLine};
        return client;
    }
};

TEST(MainWindowLayout, FitClientAreaMeasuresTheMenuBar) {
    const WindowSize skin{227, 328};
    // What a caller can work out beforehand: the frame and the caption and one menu line.
    const WindowSize oneLine{227 + 8, 328 + 8 + 23 + 19};
    struct Case {
        const char* what;
        std::vector<int> menuItems;
        WindowSize estimate;
        int minOuterHeight;
        bool fits;
        int resizes;
    };
    const Case cases[] = {
        {"the menu bar fits on one line", {60, 55, 45}, oneLine, 0, true, 1},
        {"the menu bar wraps onto two lines", {90, 80, 70}, oneLine, 0, true, 2},
        {"the menu bar wraps onto three lines", {150, 120, 130}, oneLine, 0, true, 2},
        {"too narrow at first: the menu wraps there but not at the right width",
         {70, 70, 70},
         {200, 400},
         0,
         true,
         3},
        {"an estimate far too large", {60, 55, 45}, {900, 900}, 0, true, 2},
        {"a window that cannot be made that small",
         {60, 55, 45},
         oneLine,
         500,
         false,
         kFitAttempts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelWindow window;
        window.menuItems = c.menuItems;
        window.minOuterHeight = c.minOuterHeight;
        const bool fits =
            FitClientArea(skin, c.estimate, [&](WindowSize outer) { return window.Resize(outer); });
        EXPECT_EQ(fits, c.fits);
        EXPECT_EQ(window.resizes, c.resizes);
        EXPECT_EQ(window.client == skin, c.fits);
    }
}

TEST(MainWindowLayout, RoomAddresses) {
    EXPECT_EQ(RoomAddress("https://games.example", Room::kPogo),
              "https://games.example/games/battleship?rule=pogo");
    EXPECT_EQ(RoomAddress("https://games.example", Room::kClassic),
              "https://games.example/games/battleship?rule=classic");
    EXPECT_EQ(RoomAddress("https://games.example", Room::kSpeedy),
              "https://games.example/games/battleship?rule=speedy");
    EXPECT_EQ(RoomAddress("https://games.example", Room::kCustom),
              "https://games.example/games/battleship?rule=custom");
    EXPECT_FALSE(GameSite().empty());
}

}  // namespace
}  // namespace shell
