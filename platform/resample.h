#pragma once
// Resampling a picture to another scale, as a browser does when it shows a page at a zoom or on
// a display whose scale is not one page pixel per screen pixel. A scale is given in parts per
// 10,000 (150 % display scale at 110 % zoom is 16,500); the picture shown is the source's size
// times the scale, rounded to the nearest pixel, at least 1 x 1 (nearest sampling: every pixel
// whose source point lies in the source, the size times the scale rounded up).

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/rgb_image.h"

namespace platform {

inline constexpr int kScaleOne = 10000;

// The filters browsers resample with. Nearest: each shown pixel is the source pixel under it
// (no new colours). Bilinear: a triangle filter. Bicubic: Catmull-Rom. Area: a box filter.
enum class Resample { kNearest, kBilinear, kBicubic, kArea };

std::optional<Resample> ParseResample(std::string_view name);
std::string_view ResampleName(Resample filter);

// `length` source pixels shown at `scale`: rounded, at least 1 for a positive length.
std::int32_t ScaledLength(std::int32_t length, int scale);

// A point or offset of the source at `scale`, rounded to the nearest pixel (halves away from 0).
std::int32_t ScaledCoordinate(std::int32_t coordinate, int scale);

// The source point shown at `shown` (a coordinate of the scaled picture), for nearest sampling
// and for mapping a pointer back to the page: floor(shown / scale).
std::int32_t SourceCoordinate(std::int32_t shown, int scale);

// `source` shown at `scale` with `filter`. A scale of kScaleOne gives the source unchanged; an
// empty source or a non-positive scale gives an empty picture.
RgbImage Resampled(const RgbImage& source, int scale, Resample filter);

}  // namespace platform
