/*
 * Builds the simulated desktop that shows a screenshot. The picture is first padded up to the
 * smallest candidate window, then a screen of exactly that size is made, and one top-level window
 * is opened whose painter draws the padded picture at its origin.
 */
#include "tools/zentrel_read/screenshot_window.h"

#include <algorithm>

#include "resources/embedded_resources.h"

namespace zentrel_read {
namespace {

// Returns the picture unchanged when both sides already reach the minimum. Otherwise it copies the
// picture into the top-left of a black image; for example, a 300 x 500 picture becomes 451 x 500,
// with columns 300 to 450 black.
platform::RgbImage PadToCandidateSize(const platform::RgbImage& picture) {
    const std::int32_t width = std::max(picture.Width(), kMinWindowWidth);
    const std::int32_t height = std::max(picture.Height(), kMinWindowHeight);
    if (width == picture.Width() && height == picture.Height()) return picture;
    platform::RgbImage padded(width, height, platform::Rgb(0, 0, 0));
    for (std::int32_t y = 0; y < picture.Height(); ++y) {
        for (std::int32_t x = 0; x < picture.Width(); ++x) padded.Set(x, y, picture.At(x, y));
    }
    return padded;
}

platform::sim::SimDesktopOptions ScreenFor(const platform::RgbImage& shown) {
    platform::sim::SimDesktopOptions options;
    // The screen is exactly the window: nothing of the desktop shows around it.
    options.screenWidth = shown.Width();
    options.screenHeight = shown.Height();
    options.background = platform::Rgb(0, 0, 0);
    return options;
}

}  // namespace

// Members are built in declaration order, and desktop_ is sized from shown_, so shown_ must stay
// declared before desktop_.
ScreenshotDesktop::ScreenshotDesktop(const platform::RgbImage& picture)
    : shown_(PadToCandidateSize(picture)),
      padded_(shown_.Width() != picture.Width() || shown_.Height() != picture.Height()),
      desktop_(ScreenFor(shown_)),
      system_(desktop_) {
    desktop_.SetResourceLoader(resources::LoadEmbeddedBitmap);
    platform::sim::WindowSpec windowSpec;
    windowSpec.title = kScreenshotTitle;
    windowSpec.className = kScreenshotClass;
    windowSpec.rect = {0, 0, shown_.Width(), shown_.Height()};
    windowSpec.background = platform::Rgb(0, 0, 0);
    // The painter reads shown_ through this on every paint, so the window must not outlive the
    // object.
    windowSpec.painter = [this](platform::sim::Canvas& canvas) { canvas.DrawImage(0, 0, shown_); };
    window_ = desktop_.CreateTopLevelWindow(windowSpec);
}

// This body runs before the members are destroyed, so the window and its painter are gone while
// shown_ still exists.
ScreenshotDesktop::~ScreenshotDesktop() { desktop_.DestroyWindow(window_); }

}  // namespace zentrel_read
