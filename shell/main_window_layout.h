#pragma once
// The main window's layout decisions, free of Windows so that they are tested natively: where
// the four picture buttons go, how far Collapse moves them, the window's size on a high-dpi
// screen, the tray icon's record, and the addresses of the game's four rooms.

#include <cstdint>
#include <optional>
#include <string>

namespace shell {

struct PixelPlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const PixelPlace&, const PixelPlace&) = default;
};

// The buttons in client pixels, each the size of its pictures.
inline constexpr PixelPlace kShowHintPlace{12, 233, 100, 34};
inline constexpr PixelPlace kPlayHintPlace{12, 268, 100, 34};
inline constexpr PixelPlace kAutoPlayPlace{116, 233, 100, 34};
inline constexpr PixelPlace kCollapsePlace{116, 268, 100, 34};

// Rows 0 to 231 of the skin hold the display and the statistics above the buttons: collapsing
// moves the buttons up and the window's bottom edge by this much, and the skin is drawn from
// this row.
inline constexpr std::int32_t kCollapseOffset = 232;

// On a high-dpi screen the board display gets this place (client pixels).
inline constexpr PixelPlace kHighDpiDisplayPlace{8, 11, 220, 180};

// The screen's dpi as the window sees it: the mean of the horizontal and vertical dpi.
inline int ScreenDpi(int dpiX, int dpiY) { return (dpiX + dpiY) / 2; }

struct WindowSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The outer window size for a screen of `dpi` (frame, caption and menu included), from the
// skin bitmap's size: none at 96 dpi or less (the template's size is kept); else the width
// x 1.03 and the height x 1.18 (up to 120 dpi), 1.21 (up to 144) or 1.39 (above), truncated.
std::optional<WindowSize> HighDpiWindowSize(int dpi, std::int32_t skinWidth,
                                            std::int32_t skinHeight);

enum class Room { kPogo, kClassic, kSpeedy, kCustom };

// The room's page on the game site: `site` (scheme and host, a build setting) followed by
// "/games/battleship?rule=" and the room's rule.
std::string RoomAddress(const std::string& site, Room room);

// The game site the program was built for (scheme and host).
const std::string& GameSite();

}  // namespace shell
