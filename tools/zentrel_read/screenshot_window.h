#pragma once
// ScreenshotDesktop: a screenshot shown as the one top-level window of a simulated desktop,
// installed as the platform for its lifetime, so that the game reader finds and reads it as it
// would a browser. The window's class name is neutral, so the reader neither resets the zoom
// nor corrects the size; window coordinates are picture coordinates. A picture smaller than the
// smallest window the reader considers (451 x 401) is padded with black at the right and the
// bottom. The bitmaps come from the built-in pictures, as in the native program.
//
// Whoever creates it destroys every GameScreen and capture source (and so every window
// snapshot) before it. One at a time per process; not copyable.

#include <cstdint>

#include "platform/rgb_image.h"
#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "platform/types.h"

namespace zentrel_read {

// The smallest window the reader takes as a candidate: one pixel more than its limits.
inline constexpr std::int32_t kMinWindowWidth = 451;
inline constexpr std::int32_t kMinWindowHeight = 401;

inline constexpr const char* kScreenshotTitle = "Screenshot";
inline constexpr const char* kScreenshotClass = "ZentrelScreenshot";

class ScreenshotDesktop {
public:
    explicit ScreenshotDesktop(const platform::RgbImage& picture);
    ScreenshotDesktop(const ScreenshotDesktop&) = delete;
    ScreenshotDesktop& operator=(const ScreenshotDesktop&) = delete;
    ~ScreenshotDesktop();

    platform::WindowHandle Window() const { return window_; }
    // The window's size: the picture's, or more where it was padded.
    std::int32_t Width() const { return shown_.Width(); }
    std::int32_t Height() const { return shown_.Height(); }
    bool Padded() const { return padded_; }
    platform::sim::SimDesktop& Desktop() { return desktop_; }

private:
    platform::RgbImage shown_;
    bool padded_ = false;
    platform::sim::SimDesktop desktop_;
    platform::ScopedSystem system_;
    platform::WindowHandle window_ = platform::kNoWindow;
};

}  // namespace zentrel_read
