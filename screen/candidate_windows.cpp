#include "screen/candidate_windows.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/system.h"
#include "screen/text_match.h"

namespace screen {

namespace {

// Buffer sizes in bytes including the terminating zero.
constexpr std::size_t kTitleBufferSize = 250;
constexpr std::size_t kClassBufferSize = 100;

bool HasSkippedClass(const std::string& className) {
    for (std::string_view fragment : SkippedWindowClasses) {
        if (ContainsText(className, fragment, true)) return true;
    }
    return false;
}

bool IsCandidate(platform::WindowHandle window) {
    platform::System& os = platform::Os();
    if (!os.IsWindowVisible(window) || os.IsMinimized(window)) return false;
    // A see-through overlay over the screen: the mouse passes through it, so no game is played
    // in it, and it must not hide the browser beneath from the search.
    if (os.IsClickThrough(window)) return false;
    const std::string title = os.WindowTitle(window, kTitleBufferSize);
    if (title.empty()) return false;
    if (HasSkippedClass(os.ClassName(window, kClassBufferSize))) return false;
    if (ContainsText(title, kSkippedWindowTitle, true)) return false;
    const std::optional<platform::WindowRect> outer = os.WindowRectOf(window);
    if (!outer) return false;
    // 64-bit differences: a rectangle with far-apart edges must not wrap into a small size.
    const std::int64_t width = std::int64_t{outer->right} - outer->left;
    const std::int64_t height = std::int64_t{outer->bottom} - outer->top;
    return width > kCandidateMinWidthExclusive && height > kCandidateMinHeightExclusive;
}

}  // namespace

std::size_t ListCandidateWindows(std::vector<platform::WindowHandle>& candidates) {
    for (platform::WindowHandle window : platform::Os().TopLevelWindows()) {
        if (IsCandidate(window)) candidates.push_back(window);
    }
    return candidates.size();
}

}  // namespace screen
