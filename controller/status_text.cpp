#include "controller/status_text.h"

#include <cstdio>

namespace controller {

std::string GamesText(std::int32_t games) { return "Games: " + std::to_string(games); }
std::string HiScoreText(std::int32_t hiScore) { return "HiScore: " + std::to_string(hiScore); }
std::string TokensText(std::int32_t tokens) { return "Tokens: " + std::to_string(tokens); }

std::string ElapsedText(std::int64_t seconds) {
    constexpr std::int64_t kDay = 24 * 60 * 60;
    const std::int64_t ofDay = seconds < 0 ? 0 : seconds % kDay;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(ofDay / 3600),
                  static_cast<int>(ofDay / 60 % 60), static_cast<int>(ofDay % 60));
    return text;
}

}  // namespace controller
