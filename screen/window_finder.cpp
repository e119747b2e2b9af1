#include "screen/window_finder.h"

#include <cstddef>
#include <optional>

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

namespace {

// The conditions of FindTopWindow other than the title. Every condition must hold, so the
// order in which they are asked changes no answer; the title is asked first because it rules
// out nearly every window with one call to the system.
bool QualifiesBesidesTitle(platform::System& os, platform::WindowHandle window, bool foregroundOnly,
                           bool skipMinimised) {
    if (!os.IsWindowVisible(window)) return false;
    if (skipMinimised && os.IsMinimized(window)) return false;
    if (foregroundOnly && os.ForegroundWindow() != window) return false;
    return !ContainsText(os.ClassName(window, kTopClassBufferSize), kThumbnailClass, true);
}

}  // namespace

platform::WindowHandle FindTopWindow(const std::vector<std::string>& include,
                                     const std::vector<std::string>& exclude, bool foregroundOnly,
                                     bool skipMinimised, bool caseSensitive) {
    platform::System& os = platform::Os();
    for (platform::WindowHandle window : os.TopLevelWindows()) {
        const std::string title = os.WindowTitle(window, kTitleBufferSize);
        if (title.empty() || !PassesTextTest(title, include, exclude, caseSensitive)) continue;
        if (QualifiesBesidesTitle(os, window, foregroundOnly, skipMinimised)) return window;
    }
    return platform::kNoWindow;
}

std::vector<platform::WindowHandle> FindTopWindowsByTitle(const std::vector<std::string>& titles,
                                                          bool foregroundOnly, bool skipMinimised,
                                                          bool caseSensitive) {
    platform::System& os = platform::Os();
    std::vector<platform::WindowHandle> found(titles.size(), platform::kNoWindow);
    std::size_t open = titles.size();
    for (platform::WindowHandle window : os.TopLevelWindows()) {
        if (open == 0) break;
        const std::string title = os.WindowTitle(window, kTitleBufferSize);
        if (title.empty()) continue;
        // Asked at most once per window, and only of a window whose title is wanted.
        std::optional<bool> qualifies;
        for (std::size_t i = 0; i < titles.size(); ++i) {
            if (found[i] != platform::kNoWindow) continue;
            if (!PassesTextTest(title, {titles[i]}, {}, caseSensitive)) continue;
            if (!qualifies)
                qualifies = QualifiesBesidesTitle(os, window, foregroundOnly, skipMinimised);
            if (*qualifies) {
                found[i] = window;
                --open;
            }
        }
    }
    return found;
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
