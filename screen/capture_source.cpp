#include "screen/capture_source.h"

#include "platform/system.h"

namespace screen {

bool CaptureSource::IsDesktopWindow(platform::WindowHandle window) {
    const std::uint64_t now = platform::SystemGeneration();
    if (!desktopKnown_ || desktopGeneration_ != now) {
        desktop_ = platform::Os().DesktopWindow();
        desktopGeneration_ = now;
        desktopKnown_ = true;
    }
    return window == desktop_;
}

}  // namespace screen
