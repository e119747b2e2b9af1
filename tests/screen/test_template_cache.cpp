// The template cache: each template loaded and converted once, never a picture of another
// system or of resources that changed since.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/bmp_file.h"
#include "platform/rgb_image.h"
#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "recording_system.h"
#include "screen/cx_image.h"
#include "screen/picture_folder.h"
#include "screen/template_cache.h"
#include "screen/template_search.h"
#include "screen_fixture.h"

namespace screen {
namespace {

using platform::Colour;
using platform::Rgb;
using platform::RgbImage;

constexpr int kTemplate = 340;

// The colour of the picture's top-left pixel.
Colour TopLeftOf(const CxImage& picture) {
    const platform::RgbQuad p = picture.PixelAt(0, static_cast<std::int32_t>(picture.Height()) - 1);
    return Rgb(p.rgbRed, p.rgbGreen, p.rgbBlue);
}

class TemplateCacheTest : public testing::ScreenFixture {
protected:
    ~TemplateCacheTest() override { ClearTemplateCache(); }
};

TEST_F(TemplateCacheTest, ATemplateIsLoadedAndConvertedOnce) {
    const RgbImage picture = testing::NoisePicture(60, 40, 31);
    desktop_.RegisterBitmapResource(kTemplate, testing::Crop(picture, 20, 10, 9, 7));
    const platform::WindowHandle window = ShowPicture(picture, 30, 40);
    RecordingSystem recording(desktop_);
    const platform::ScopedSystem installed(recording);
    for (int pass = 0; pass < 5; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(SnapshotWindow(captures_, window));
        recording.calls = {};
        platform::Point point;
        EXPECT_TRUE(
            FindBitmap(captures_, window, kTemplate, point, Rect{0, 0, 59, 39}, kExactColour));
        EXPECT_EQ(point, (platform::Point{24, 13}));
        // The desktop window's live search uses the same kept picture.
        EXPECT_TRUE(FindBitmap(captures_, desktop_.DesktopWindow(), kTemplate, point,
                               Rect{30, 40, 89, 79}, kExactColour));
        EXPECT_EQ(point, (platform::Point{54, 53}));
        // Only the first pass loads the resource and transfers its pixels; the live search
        // copies the screen and reads that copy in every pass.
        EXPECT_EQ(recording.calls.resourceLoads, pass == 0 ? 1 : 0);
        EXPECT_EQ(recording.calls.transfers, pass == 0 ? 2 : 1);
    }
    // The number's high bits do not make another entry.
    const std::size_t kept = TemplateCacheSize();
    TemplatePicture(kTemplate + 0x10000);
    EXPECT_EQ(TemplateCacheSize(), kept);
    EXPECT_EQ(recording.calls.resourceLoads, 0);
    captures_.WindowSnapshot().Reset();
}

TEST_F(TemplateCacheTest, ChangedResourcesAreLoadedAfresh) {
    desktop_.RegisterBitmapResource(kTemplate, RgbImage(4, 4, Rgb(200, 0, 0)));
    EXPECT_EQ(TopLeftOf(TemplatePicture(kTemplate)), Rgb(200, 0, 0));
    desktop_.RegisterBitmapResource(kTemplate, RgbImage(5, 3, Rgb(0, 200, 0)));
    const CxImage& changed = TemplatePicture(kTemplate);
    EXPECT_EQ(changed.Width(), 5u);
    EXPECT_EQ(TopLeftOf(changed), Rgb(0, 200, 0));

    // A number with no resource is kept as empty, until resources change.
    EXPECT_EQ(TemplatePicture(kTemplate + 1).Width(), 0u);
    desktop_.SetResourceLoader([](int id) {
        return id == kTemplate + 1 ? platform::EncodeBmp24(RgbImage(2, 2, Rgb(1, 2, 3)))
                                   : std::vector<std::uint8_t>{};
    });
    EXPECT_EQ(TemplatePicture(kTemplate + 1).Width(), 2u);
}

TEST_F(TemplateCacheTest, AFailedPixelTransferIsTriedAgain) {
    desktop_.RegisterBitmapResource(kTemplate, RgbImage(3, 3, Rgb(9, 8, 7)));
    RecordingSystem recording(desktop_);
    const platform::ScopedSystem installed(recording);
    recording.failingTransfers = 1;
    EXPECT_EQ(TopLeftOf(TemplatePicture(kTemplate)), Rgb(0, 0, 0));  // as the search saw it
    EXPECT_EQ(TopLeftOf(TemplatePicture(kTemplate)), Rgb(9, 8, 7));
    EXPECT_EQ(recording.calls.resourceLoads, 2);
    TemplatePicture(kTemplate);
    EXPECT_EQ(recording.calls.resourceLoads, 2);
}

TEST_F(TemplateCacheTest, SettingThePictureFolderEmptiesTheCache) {
    desktop_.RegisterBitmapResource(kTemplate, RgbImage(3, 3, Rgb(9, 8, 7)));
    TemplatePicture(kTemplate);
    EXPECT_EQ(TemplateCacheSize(), 1u);
    SetPictureFolder("");
    EXPECT_EQ(TemplateCacheSize(), 0u);
}

// Tests install one simulated desktop after another, often at the same address, each with
// its own resources: a picture kept under one must never be served under the next.
TEST(TemplateCacheAcrossSystems, EverySystemGetsItsOwnResources) {
    std::optional<platform::sim::SimDesktop> desktop;
    for (const Colour colour : {Rgb(200, 0, 0), Rgb(0, 200, 0), Rgb(0, 0, 200)}) {
        SCOPED_TRACE(colour);
        desktop.emplace();  // same storage every time
        // Registered before the system is installed, as a fixture does.
        desktop->RegisterBitmapResource(kTemplate, RgbImage(6, 6, colour));
        RgbImage picture(30, 20, Rgb(50, 50, 50));
        testing::Paste(picture, RgbImage(6, 6, colour), 12, 7);
        platform::sim::WindowSpec windowSpec;
        windowSpec.rect = {10, 10, 40, 30};
        windowSpec.painter = [picture](platform::sim::Canvas& canvas) {
            canvas.DrawImage(0, 0, picture);
        };
        const platform::WindowHandle window = desktop->CreateTopLevelWindow(windowSpec);
        {
            const platform::ScopedSystem installed(*desktop);
            CaptureSource captures;
            EXPECT_EQ(TopLeftOf(TemplatePicture(kTemplate)), colour);
            ASSERT_TRUE(SnapshotWindow(captures, window));
            platform::Point point;
            EXPECT_TRUE(
                FindBitmap(captures, window, kTemplate, point, Rect{0, 0, 29, 19}, kExactColour));
            EXPECT_EQ(point, (platform::Point{15, 10}));
        }
        desktop.reset();
    }
    ClearTemplateCache();
}

}  // namespace
}  // namespace screen
