#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/resample.h"

namespace platform {
namespace {

// A picture with hard edges: a 4 x 4 checkerboard of 5-pixel squares in two colours.
RgbImage Checkerboard() {
    RgbImage image(20, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            image.Set(x, y, ((x / 5 + y / 5) % 2 == 0) ? Rgb(250, 10, 10) : Rgb(10, 10, 250));
        }
    }
    return image;
}

int ChannelDistance(Colour a, Colour b) {
    return std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)),
                     std::abs(BlueOf(a) - BlueOf(b))});
}

TEST(Resample, NamesReadBack) {
    for (const Resample filter :
         {Resample::kNearest, Resample::kBilinear, Resample::kBicubic, Resample::kArea}) {
        EXPECT_EQ(ParseResample(ResampleName(filter)), filter);
    }
    EXPECT_FALSE(ParseResample("lanczos").has_value());
    EXPECT_FALSE(ParseResample("").has_value());
}

TEST(Resample, LengthsAndCoordinatesAtAScale) {
    EXPECT_EQ(ScaledLength(848, 12500), 1060);
    EXPECT_EQ(ScaledLength(848, 17500), 1484);
    EXPECT_EQ(ScaledLength(3, 1000), 1);  // never smaller than a pixel
    EXPECT_EQ(ScaledLength(0, 15000), 0);
    EXPECT_EQ(ScaledCoordinate(-7, 15000), -11);  // -10.5 rounds away from 0
    EXPECT_EQ(ScaledCoordinate(7, 15000), 11);
    // The page point under a screen point: floor, on both sides of the origin.
    EXPECT_EQ(SourceCoordinate(299, 15000), 199);
    EXPECT_EQ(SourceCoordinate(300, 15000), 200);
    EXPECT_EQ(SourceCoordinate(-1, 15000), -1);
    EXPECT_EQ(SourceCoordinate(5, 0), 0);
}

TEST(Resample, EveryFilterKeepsFlatAreasAndItsSize) {
    const RgbImage source = Checkerboard();
    for (const Resample filter :
         {Resample::kNearest, Resample::kBilinear, Resample::kBicubic, Resample::kArea}) {
        for (const int scale : {9000, 12500, 15000, 20000, 25000}) {
            SCOPED_TRACE(std::string(ResampleName(filter)) + " at " + std::to_string(scale));
            const RgbImage shown = Resampled(source, scale, filter);
            EXPECT_NEAR(shown.Width(), 20 * scale / kScaleOne, 1);
            EXPECT_EQ(shown.Width(), shown.Height());
            // The middle of the first square keeps its colour; so does the last one's.
            const int mid = ScaledCoordinate(2, scale);
            EXPECT_LE(ChannelDistance(shown.At(mid, mid), Rgb(250, 10, 10)), 2);
            const int last = ScaledCoordinate(17, scale);
            EXPECT_LE(ChannelDistance(shown.At(last, last), Rgb(250, 10, 10)), 2);
        }
    }
}

TEST(Resample, OnlyNearestKeepsEdgesHard) {
    const RgbImage source = Checkerboard();
    // At 150 % the edge at source x = 5 falls on screen x = 7.5: the filters blend the pixels
    // beside it, nearest shows one of the two colours.
    const auto blended = [](const RgbImage& shown) {
        for (int x = 0; x < shown.Width(); ++x) {
            const Colour c = shown.At(x, 2);
            if (c != Rgb(250, 10, 10) && c != Rgb(10, 10, 250)) return true;
        }
        return false;
    };
    EXPECT_FALSE(blended(Resampled(source, 15000, Resample::kNearest)));
    EXPECT_TRUE(blended(Resampled(source, 15000, Resample::kBilinear)));
    EXPECT_TRUE(blended(Resampled(source, 15000, Resample::kBicubic)));
    EXPECT_TRUE(blended(Resampled(source, 15000, Resample::kArea)));
    // Nearest at 200 %: each source pixel becomes a 2 x 2 block.
    const RgbImage doubled = Resampled(source, 20000, Resample::kNearest);
    EXPECT_EQ(doubled.At(9, 0), source.At(4, 0));
    EXPECT_EQ(doubled.At(10, 0), source.At(5, 0));
}

TEST(Resample, OneToOneAndNothingToShow) {
    const RgbImage source = Checkerboard();
    EXPECT_EQ(Resampled(source, kScaleOne, Resample::kBicubic), source);
    EXPECT_TRUE(Resampled(RgbImage{}, 15000, Resample::kBilinear).Empty());
    EXPECT_TRUE(Resampled(source, 0, Resample::kBilinear).Empty());
}

}  // namespace
}  // namespace platform
