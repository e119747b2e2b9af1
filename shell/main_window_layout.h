#pragma once
// The main window's layout decisions, free of Windows so that they are tested natively: where
// the four picture buttons go, how far Collapse moves them, how the window is sized to the client
// area its skin needs at any dpi, the board display's place on a high-dpi screen, and the
// addresses of the game's four rooms.

#include <cstdint>
#include <functional>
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

// The screen's dpi as the window sees it: the mean of the horizontal and vertical dpi.
inline int ScreenDpi(int dpiX, int dpiY) { return (dpiX + dpiY) / 2; }

// On a high-dpi screen (above 96 dpi) the board display gets this place (client pixels); at 96
// dpi or less it keeps its template rectangle.
inline constexpr PixelPlace kHighDpiDisplayPlace{8, 11, 220, 180};
std::optional<PixelPlace> HighDpiDisplayPlace(int dpi);

struct WindowSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// Sizes a window so that its client area is `wanted` (pixels). `resize` gives the window an outer
// size and answers the client area that results; the window's frame, caption and menu bar take
// the rest, and only the window knows how much at its dpi: a menu bar too wide for one line wraps
// onto more. Starting from the outer size `estimate`, each answer corrects the next size by what
// the client area lacks or has too much, at most kFitAttempts times. true once the client area
// is `wanted`; false when it is still not after the last attempt (the window keeps that size).
inline constexpr int kFitAttempts = 4;
bool FitClientArea(WindowSize wanted, WindowSize estimate,
                   const std::function<WindowSize(WindowSize outer)>& resize);

enum class Room { kPogo, kClassic, kSpeedy, kCustom };

// The room's page on the game site: `site` (scheme and host, a build setting) followed by
// "/games/battleship?rule=" and the room's rule.
std::string RoomAddress(const std::string& site, Room room);

// The game site the program was built for (scheme and host).
const std::string& GameSite();

}  // namespace shell
