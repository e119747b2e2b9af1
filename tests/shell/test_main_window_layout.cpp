// The main window's layout decisions: the window size per dpi and the room addresses.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "shell/main_window_layout.h"

namespace shell {
namespace {

TEST(MainWindowLayout, HighDpiWindowSizeFromTheSkin) {
    struct Case {
        int dpi;
        std::optional<WindowSize> size;
    };
    // The skin is 227 x 328: 227 x 1.03 = 233.81; 328 x 1.18 = 387.04, x 1.21 = 396.88,
    // x 1.39 = 455.92.
    const Case cases[] = {
        {72, std::nullopt},          {96, std::nullopt},          {97, WindowSize{233, 387}},
        {120, WindowSize{233, 387}}, {121, WindowSize{233, 396}}, {144, WindowSize{233, 396}},
        {145, WindowSize{233, 455}}, {192, WindowSize{233, 455}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dpi " + std::to_string(c.dpi));
        EXPECT_EQ(HighDpiWindowSize(c.dpi, 227, 328), c.size);
    }
    EXPECT_EQ(ScreenDpi(120, 121), 120);
    EXPECT_EQ(ScreenDpi(96, 97), 96);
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
