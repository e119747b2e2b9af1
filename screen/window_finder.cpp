#include "screen/window_finder.h"

#include <cstddef>

#include "platform/system.h"
#include "screen/text_match.h"

namespace screen {

namespace {

// Buffer sizes of the readers, in bytes including the terminating zero: a longer text is
// seen cut to size - 1 characters.
constexpr std::size_t kTitleBufferSize = 16768;
constexpr std::size_t kTopClassBufferSize = 100;
constexpr std::size_t kChildClassBufferSize = 16768;

// Task-bar previews carry the titles of the windows they show; they are never the window.
constexpr const char* kThumbnailClass = "ThumbnailClass";

enum class ChildText { kTitle, kClassName };

platform::WindowHandle FindChild(platform::WindowHandle parent, ChildText what,
                                 const std::vector<std::string>& include,
                                 const std::vector<std::string>& exclude, bool caseSensitive) {
    platform::System& os = platform::Os();
    for (platform::WindowHandle window : os.Descendants(parent)) {
        const std::string text = what == ChildText::kTitle
                                     ? os.WindowTitle(window, kTitleBufferSize)
                                     : os.ClassName(window, kChildClassBufferSize);
        if (text.empty()) continue;
        if (PassesTextTest(text, include, exclude, caseSensitive)) return window;
    }
    return platform::kNoWindow;
}

}  // namespace

platform::WindowHandle FindTopWindow(const std::vector<std::string>& include,
                                     const std::vector<std::string>& exclude, bool foregroundOnly,
                                     bool skipMinimised, bool caseSensitive) {
    platform::System& os = platform::Os();
    for (platform::WindowHandle window : os.TopLevelWindows()) {
        if (!os.IsWindowVisible(window)) continue;
        if (skipMinimised && os.IsMinimized(window)) continue;
        if (foregroundOnly && os.ForegroundWindow() != window) continue;
        const std::string title = os.WindowTitle(window, kTitleBufferSize);
        if (title.empty()) continue;
        if (ContainsText(os.ClassName(window, kTopClassBufferSize), kThumbnailClass, true))
            continue;
        if (PassesTextTest(title, include, exclude, caseSensitive)) return window;
    }
    return platform::kNoWindow;
}

platform::WindowHandle FindTopWindowByTitle(const std::string& include, bool foregroundOnly,
                                            bool skipMinimised, bool caseSensitive) {
    return FindTopWindow({include}, {}, foregroundOnly, skipMinimised, caseSensitive);
}

platform::WindowHandle FindChildByTitle(platform::WindowHandle parent,
                                        const std::vector<std::string>& include,
                                        const std::vector<std::string>& exclude,
                                        bool caseSensitive) {
    return FindChild(parent, ChildText::kTitle, include, exclude, caseSensitive);
}

platform::WindowHandle FindChildByClass(platform::WindowHandle parent,
                                        const std::vector<std::string>& include,
                                        const std::vector<std::string>& exclude,
                                        bool caseSensitive) {
    return FindChild(parent, ChildText::kClassName, include, exclude, caseSensitive);
}

platform::WindowHandle FindChildWindowByTitle(platform::WindowHandle parent,
                                              const std::string& include, bool caseSensitive) {
    return FindChildByTitle(parent, {include}, {}, caseSensitive);
}

platform::WindowHandle FindChildWindowByClass(platform::WindowHandle parent,
                                              const std::string& include, bool caseSensitive) {
    return FindChildByClass(parent, {include}, {}, caseSensitive);
}

}  // namespace screen
