#include "game/browser_window.h"

#include <string>
#include <string_view>

#include "game/game_page.h"
#include "platform/system.h"
#include "screen/window_finder.h"

namespace game {
namespace {

// GetClassNameA with a buffer of 100 characters, as the browser test reads it.
constexpr std::size_t kClassBuffer = 100;

bool Contains(const std::string& text, std::string_view fragment) {
    return text.find(fragment) != std::string::npos;
}

}  // namespace

bool IsBrowserWindow(platform::WindowHandle window) {
    return IsBrowserWindow(window, platform::Os().ClassName(window, kClassBuffer));
}

bool MayBeBrowserClass(const std::string& className) {
    return Contains(className, kIeFrameClass) || Contains(className, kChromeFrameClass) ||
           Contains(className, kFirefoxFrameClass) || Contains(className, kEdgeFrameClass);
}

bool IsBrowserWindow(platform::WindowHandle window, const std::string& className) {
    if (Contains(className, kIeFrameClass) || Contains(className, kChromeFrameClass) ||
        Contains(className, kFirefoxFrameClass)) {
        return true;
    }
    return Contains(className, kEdgeFrameClass) &&
           screen::FindChildWindowByTitle(window, std::string(kEdgeChildTitle), false) !=
               platform::kNoWindow;
}

}  // namespace game
