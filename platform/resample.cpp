#include "platform/resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// stb_image_resize: its filters, on 8-bit channels taken as they are (browsers resample the
// stored values, not light).
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb_image_resize.h>

namespace platform {
namespace {

struct FilterName {
    Resample filter;
    std::string_view name;
};
constexpr std::array<FilterName, 4> kFilterNames = {{
    {Resample::kNearest, "nearest"},
    {Resample::kBilinear, "bilinear"},
    {Resample::kBicubic, "bicubic"},
    {Resample::kArea, "area"},
}};

stbir_filter StbFilter(Resample filter) {
    switch (filter) {
        case Resample::kBilinear:
            return STBIR_FILTER_TRIANGLE;
        case Resample::kBicubic:
            return STBIR_FILTER_CATMULLROM;
        case Resample::kArea:
        case Resample::kNearest:
            break;
    }
    return STBIR_FILTER_BOX;
}

// Every shown pixel whose source point lies inside the source: ceil(length x scale) of them.
std::int32_t NearestLength(std::int32_t length, int scale) {
    return static_cast<std::int32_t>((static_cast<std::int64_t>(length) * scale + kScaleOne - 1) /
                                     kScaleOne);
}

RgbImage NearestResampled(const RgbImage& source, int scale) {
    RgbImage shown(NearestLength(source.Width(), scale), NearestLength(source.Height(), scale));
    for (std::int32_t y = 0; y < shown.Height(); ++y) {
        const std::int32_t sy = SourceCoordinate(y, scale);
        for (std::int32_t x = 0; x < shown.Width(); ++x) {
            shown.Set(x, y, source.At(SourceCoordinate(x, scale), sy));
        }
    }
    return shown;
}

}  // namespace

std::optional<Resample> ParseResample(std::string_view name) {
    for (const FilterName& entry : kFilterNames) {
        if (entry.name == name) return entry.filter;
    }
    return std::nullopt;
}

std::string_view ResampleName(Resample filter) {
    for (const FilterName& entry : kFilterNames) {
        if (entry.filter == filter) return entry.name;
    }
    return "nearest";
}

std::int32_t ScaledLength(std::int32_t length, int scale) {
    if (length <= 0 || scale <= 0) return 0;
    const std::int64_t shown =
        (static_cast<std::int64_t>(length) * scale + kScaleOne / 2) / kScaleOne;
    return static_cast<std::int32_t>(std::max<std::int64_t>(1, shown));
}

std::int32_t ScaledCoordinate(std::int32_t coordinate, int scale) {
    const std::int64_t scaled = static_cast<std::int64_t>(coordinate) * scale;
    const std::int64_t half = kScaleOne / 2;
    return static_cast<std::int32_t>(scaled >= 0 ? (scaled + half) / kScaleOne
                                                 : -((-scaled + half) / kScaleOne));
}

std::int32_t SourceCoordinate(std::int32_t shown, int scale) {
    if (scale <= 0) return 0;
    const std::int64_t scaled = static_cast<std::int64_t>(shown) * kScaleOne;
    // Floor, also for points left of or above the picture.
    std::int64_t source = scaled / scale;
    if (scaled % scale != 0 && scaled < 0) --source;
    return static_cast<std::int32_t>(source);
}

RgbImage Resampled(const RgbImage& source, int scale, Resample filter) {
    if (source.Empty() || scale <= 0) return {};
    if (scale == kScaleOne) return source;
    if (filter == Resample::kNearest) return NearestResampled(source, scale);

    const std::int32_t width = ScaledLength(source.Width(), scale);
    const std::int32_t height = ScaledLength(source.Height(), scale);
    std::vector<unsigned char> in(static_cast<std::size_t>(source.Width()) *
                                  static_cast<std::size_t>(source.Height()) * 3);
    std::size_t i = 0;
    for (const Colour c : source.Pixels()) {
        in[i++] = RedOf(c);
        in[i++] = GreenOf(c);
        in[i++] = BlueOf(c);
    }
    std::vector<unsigned char> out(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height) * 3);
    const stbir_filter stb = StbFilter(filter);
    if (stbir_resize_uint8_generic(in.data(), source.Width(), source.Height(), 0, out.data(), width,
                                   height, 0, 3, STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, stb,
                                   STBIR_COLORSPACE_LINEAR, nullptr) == 0) {
        return {};
    }
    RgbImage shown(width, height);
    i = 0;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x, i += 3) {
            shown.Set(x, y, Rgb(out[i], out[i + 1], out[i + 2]));
        }
    }
    return shown;
}

}  // namespace platform
