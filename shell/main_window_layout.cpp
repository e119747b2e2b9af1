#include "shell/main_window_layout.h"

#include "build_settings.h"

namespace shell {

std::optional<PixelPlace> HighDpiDisplayPlace(int dpi) {
    if (dpi <= 96) return std::nullopt;
    return kHighDpiDisplayPlace;
}

bool FitClientArea(WindowSize wanted, WindowSize estimate,
                   const std::function<WindowSize(WindowSize outer)>& resize) {
    WindowSize outer = estimate;
    for (int attempt = 0; attempt < kFitAttempts; ++attempt) {
        const WindowSize client = resize(outer);
        if (client == wanted) return true;
        // The frame's share of the outer size is what the window took; the next size gives it
        // that much on top of the wanted client area. (A menu bar that wraps differently at the
        // new width makes a further round necessary.)
        outer.width += wanted.width - client.width;
        outer.height += wanted.height - client.height;
    }
    return false;
}

std::string RoomAddress(const std::string& site, Room room) {
    const char* rule = "pogo";
    switch (room) {
        case Room::kPogo:
            rule = "pogo";
            break;
        case Room::kClassic:
            rule = "classic";
            break;
        case Room::kSpeedy:
            rule = "speedy";
            break;
        case Room::kCustom:
            rule = "custom";
            break;
    }
    return site + "/games/battleship?rule=" + rule;
}

const std::string& GameSite() {
    static const std::string site = build_settings::kGameSite;
    return site;
}

}  // namespace shell
