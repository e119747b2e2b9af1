#include "shell/main_window_layout.h"

#include "build_settings.h"

namespace shell {

std::optional<WindowSize> HighDpiWindowSize(int dpi, std::int32_t skinWidth,
                                            std::int32_t skinHeight) {
    if (dpi <= 96) return std::nullopt;
    const double heightFactor = dpi <= 120 ? 1.18 : dpi <= 144 ? 1.21 : 1.39;
    return WindowSize{static_cast<std::int32_t>(skinWidth * 1.03),
                      static_cast<std::int32_t>(skinHeight * heightFactor)};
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
