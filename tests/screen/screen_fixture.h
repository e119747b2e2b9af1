#pragma once
// ScreenFixture: a simulated desktop installed as the platform for one test, with helpers to
// put pictures on it, and the test's capture source. It empties the source's snapshot when the
// test ends, so no bitmap outlives the desktop that made it, and checks that no bitmap was
// leaked.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "platform/rgb_image.h"
#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "screen/capture.h"
#include "screen/capture_source.h"

namespace screen::testing {

// Random colours, seeded: no two neighbouring pixels are likely to agree.
inline platform::RgbImage NoisePicture(std::int32_t width, std::int32_t height,
                                       std::uint32_t seed) {
    platform::RgbImage picture(width, height);
    std::mt19937 random(seed);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) picture.Set(x, y, random() & 0xFFFFFF);
    }
    return picture;
}

// The area of `picture` at (left, top), width x height.
inline platform::RgbImage Crop(const platform::RgbImage& picture, std::int32_t left,
                               std::int32_t top, std::int32_t width, std::int32_t height) {
    platform::RgbImage part(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) part.Set(x, y, picture.At(left + x, top + y));
    }
    return part;
}

// Draws `part` into `picture` with its top-left corner at (left, top).
inline void Paste(platform::RgbImage& picture, const platform::RgbImage& part, std::int32_t left,
                  std::int32_t top) {
    for (std::int32_t y = 0; y < part.Height(); ++y) {
        for (std::int32_t x = 0; x < part.Width(); ++x) {
            picture.Set(left + x, top + y, part.At(x, y));
        }
    }
}

class ScreenFixture : public ::testing::Test {
protected:
    // Once the test's own bitmaps are gone, nothing that the code under test made is left.
    void TearDown() override {
        captures_.WindowSnapshot().Reset();
        EXPECT_EQ(desktop_.LiveBitmapCount(), 0u) << "bitmaps leaked";
        EXPECT_EQ(desktop_.BadBitmapDeletes(), 0u) << "bitmaps deleted twice";
    }

    // A top-level window whose outer rectangle shows `picture` with its top-left corner at
    // (left, top) on the screen.
    platform::WindowHandle ShowPicture(const platform::RgbImage& picture, std::int32_t left,
                                       std::int32_t top) {
        platform::sim::WindowSpec windowSpec;
        windowSpec.title = "Picture";
        windowSpec.className = "PictureWindow";
        windowSpec.rect = {left, top, left + picture.Width(), top + picture.Height()};
        windowSpec.painter = [picture](platform::sim::Canvas& canvas) {
            canvas.DrawImage(0, 0, picture);
        };
        return desktop_.CreateTopLevelWindow(windowSpec);
    }

    // Puts `picture` on screen at (left, top) and snapshots it, so that window captures are in
    // the picture's own coordinates.
    platform::WindowHandle SnapshotPicture(const platform::RgbImage& picture,
                                           std::int32_t left = 30, std::int32_t top = 40) {
        const platform::WindowHandle window = ShowPicture(picture, left, top);
        EXPECT_TRUE(screen::SnapshotWindow(captures_, window));
        return window;
    }

    platform::sim::SimDesktop desktop_;
    platform::ScopedSystem installed_{desktop_};
    // What the test's captures are cut from.
    CaptureSource captures_;
};

}  // namespace screen::testing
