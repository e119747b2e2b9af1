#include "game/window_classes.h"

#include <algorithm>

#include "platform/system.h"

namespace game {
namespace {

constexpr std::size_t kClassBuffer = 100;

}  // namespace

std::string WindowClasses::Of(platform::WindowHandle window) {
    for (const auto& [handle, name] : names_) {
        if (handle == window) return name;
    }
    names_.emplace_back(window, platform::Os().ClassName(window, kClassBuffer));
    return names_.back().second;
}

void WindowClasses::KeepOnly(std::span<const platform::WindowHandle> windows) {
    std::erase_if(names_, [&](const auto& entry) {
        return std::find(windows.begin(), windows.end(), entry.first) == windows.end();
    });
}

}  // namespace game
