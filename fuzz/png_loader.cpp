// zentrel-read's PNG reading (tools/zentrel_read/png_decoder.h) on any bytes, and its front door
// DecodeScreenshot. No crash, and
//
// - PngSize answers a size of 1 to kMaxPictureSide pixels each way, or false with a reason;
// - a picture that DecodePng answers has that size (PngSize agrees with it), no more than
//   kMaxPictureSide each way, width x height pixels, colours without the top byte; a failure
//   gives a reason;
// - DecodeScreenshot of bytes that start with the PNG signature answers the same picture as
//   DecodePng, as PNG, or fails with a reason.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/rgb_image.h"
#include "tools/zentrel_read/png_decoder.h"
#include "tools/zentrel_read/screenshot_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    constexpr std::int32_t kSide = zentrel_read::kMaxPictureSide;

    std::int32_t width = -1;
    std::int32_t height = -1;
    std::string sizeError;
    const bool sized = zentrel_read::PngSize(bytes, width, height, sizeError);
    if (sized) {
        FUZZ_REQUIRE(width >= 1 && width <= kSide && height >= 1 && height <= kSide,
                     "PngSize answers a size within the picture limits");
    } else {
        FUZZ_REQUIRE(!sizeError.empty(), "PngSize gives a reason when it fails");
    }

    platform::RgbImage picture;
    std::string error;
    const bool decoded = zentrel_read::DecodePng(bytes, picture, error);
    if (decoded) {
        FUZZ_REQUIRE(sized && picture.Width() == width && picture.Height() == height,
                     "a decoded picture has the size that PngSize answers");
        FUZZ_REQUIRE(picture.Width() >= 1 && picture.Width() <= kSide && picture.Height() >= 1 &&
                         picture.Height() <= kSide,
                     "a decoded picture is within the picture limits");
        FUZZ_REQUIRE(picture.Pixels().size() == static_cast<std::size_t>(picture.Width()) *
                                                    static_cast<std::size_t>(picture.Height()),
                     "a decoded picture holds width x height pixels");
        for (const platform::Colour colour : picture.Pixels()) {
            FUZZ_REQUIRE((colour & 0xFF000000u) == 0, "colours have no top byte");
        }
    } else {
        FUZZ_REQUIRE(!error.empty(), "DecodePng gives a reason when it fails");
        FUZZ_REQUIRE(picture.Empty(), "DecodePng leaves the picture alone when it fails");
    }

    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0) {
        zentrel_read::LoadedPicture loaded;
        std::string screenshotError;
        if (zentrel_read::DecodeScreenshot(bytes, loaded, screenshotError)) {
            FUZZ_REQUIRE(decoded && loaded.image == picture &&
                             loaded.format == zentrel_read::PictureFormat::kPng,
                         "DecodeScreenshot reads a PNG file as DecodePng does");
        } else {
            FUZZ_REQUIRE(!screenshotError.empty(), "DecodeScreenshot gives a reason when it fails");
        }
    }
    return 0;
}
