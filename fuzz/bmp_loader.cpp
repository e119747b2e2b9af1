// DecodeBmp (platform/bmp_file.h) on any bytes. No crash, and a picture it answers
//
// - has the width and (unsigned) height of the file's header, both above 0, no more than 2^28
//   pixels, and exactly width x height pixels, each a colour without the top byte;
// - comes from a header that the decoder is documented to take: "BM", an info header of at
//   least 40 bytes within the file, 1, 4, 8, 24 or 32 bits, uncompressed (or 32-bit
//   bit fields with the usual masks), all rows within the file;
// - has the colours that the rows hold, read here again from the bytes (bottom-up or top-down
//   rows, palette entries, black for an index past the palette);
// - comes back the same from EncodeBmp24 and DecodeBmp.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/bmp_file.h"
#include "platform/rgb_image.h"

namespace {

std::uint32_t U32At(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t U16At(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The colour of pixel (x, y), counted from the top row, read straight from the file.
platform::Colour ColourInFile(std::span<const std::uint8_t> b, std::int32_t x, std::int32_t y) {
    const std::uint32_t infoSize = U32At(b, 14);
    const auto width = static_cast<std::int32_t>(U32At(b, 18));
    const auto rawHeight = static_cast<std::int32_t>(U32At(b, 22));
    const std::uint16_t bits = U16At(b, 28);
    const std::uint32_t colorsUsed = U32At(b, 46);
    const std::int32_t height = rawHeight > 0 ? rawHeight : -rawHeight;
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    const std::size_t row = static_cast<std::size_t>(rawHeight > 0 ? height - 1 - y : y);
    const std::size_t rowStart = U32At(b, 10) + row * stride;
    if (bits == 24 || bits == 32) {
        const std::size_t at = rowStart + static_cast<std::size_t>(x) * (bits / 8);
        return platform::Rgb(b[at + 2], b[at + 1], b[at]);
    }
    const std::size_t bitOffset = static_cast<std::size_t>(x) * bits;
    const std::uint8_t byte = b[rowStart + bitOffset / 8];
    const unsigned shift = 8 - bits - static_cast<unsigned>(bitOffset % 8);
    const unsigned index = (byte >> shift) & ((1u << bits) - 1);
    const std::uint32_t entries =
        colorsUsed == 0 || colorsUsed > (1u << bits) ? (1u << bits) : colorsUsed;
    if (index >= entries) return platform::Rgb(0, 0, 0);
    const std::size_t entry = 14 + infoSize + std::size_t{index} * 4;
    return platform::Rgb(b[entry + 2], b[entry + 1], b[entry]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::optional<platform::RgbImage> picture = platform::DecodeBmp(bytes);
    if (!picture) return 0;

    FUZZ_REQUIRE(size >= 54 && bytes[0] == 'B' && bytes[1] == 'M',
                 "a decoded file has the BMP signature and both headers");
    const std::uint32_t infoSize = U32At(bytes, 14);
    FUZZ_REQUIRE(infoSize >= 40 && infoSize <= size - 14, "the info header lies within the file");
    const auto width = static_cast<std::int32_t>(U32At(bytes, 18));
    const auto rawHeight = static_cast<std::int32_t>(U32At(bytes, 22));
    const std::uint16_t bits = U16At(bytes, 28);
    const std::uint32_t compression = U32At(bytes, 30);
    FUZZ_REQUIRE(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32,
                 "only the supported depths decode");
    FUZZ_REQUIRE(compression == 0 || (compression == 3 && bits == 32 && size >= 66 &&
                                      U32At(bytes, 54) == 0x00FF0000 &&
                                      U32At(bytes, 58) == 0x0000FF00 && U32At(bytes, 62) == 0xFF),
                 "only uncompressed files (or 32-bit BGR bit fields) decode");
    FUZZ_REQUIRE(width > 0 && rawHeight != 0 && rawHeight != INT32_MIN,
                 "a decoded file declares a positive width and a height");
    const std::int32_t height = rawHeight > 0 ? rawHeight : -rawHeight;

    FUZZ_REQUIRE(picture->Width() == width && picture->Height() == height,
                 "the picture has the size of the header");
    FUZZ_REQUIRE(std::int64_t{width} * height <= (std::int64_t{1} << 28),
                 "no picture of more than 2^28 pixels");
    FUZZ_REQUIRE(picture->Pixels().size() ==
                     static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                 "the picture holds width x height pixels");
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    const std::uint64_t pixelOffset = U32At(bytes, 10);
    FUZZ_REQUIRE(pixelOffset + std::uint64_t{stride} * static_cast<std::uint64_t>(height) <= size,
                 "every row of a decoded picture lies within the file");
    if (bits <= 8) {
        const std::uint32_t colorsUsed = U32At(bytes, 46);
        const std::uint64_t entries =
            colorsUsed == 0 || colorsUsed > (1u << bits) ? (1u << bits) : colorsUsed;
        FUZZ_REQUIRE(14 + std::uint64_t{infoSize} + entries * 4 <= size,
                     "the palette of a decoded picture lies within the file");
    }

    // Every pixel of a small picture, else a column and a row through it.
    const std::size_t pixels = picture->Pixels().size();
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            if (pixels > 4096 && x != width / 2 && y != height / 2) continue;
            const platform::Colour colour = picture->At(x, y);
            FUZZ_REQUIRE((colour & 0xFF000000u) == 0, "colours have no top byte");
            FUZZ_REQUIRE(colour == ColourInFile(bytes, x, y),
                         "every pixel has the colour stored for it in the file");
        }
    }

    const std::vector<std::uint8_t> encoded = platform::EncodeBmp24(*picture);
    FUZZ_REQUIRE(encoded.size() == 54 + ((static_cast<std::size_t>(width) * 24 + 31) / 32 * 4) *
                                            static_cast<std::size_t>(height),
                 "EncodeBmp24 writes the headers and the padded rows");
    const std::optional<platform::RgbImage> again = platform::DecodeBmp(encoded);
    FUZZ_REQUIRE(again.has_value() && *again == *picture,
                 "a picture encoded with EncodeBmp24 decodes to itself");
    return 0;
}
