#pragma once
// Readable values in the backend checks' failure messages: CHECK_EQ prints what it compares
// when the type can be written to a stream. Every check's file sees these through
// backend_checks.h, so that a comparison of the same type prints the same everywhere.

#include <ostream>

#include "platform/rgb_image.h"
#include "platform/system.h"

namespace platform {

inline std::ostream& operator<<(std::ostream& out, const RgbQuad& c) {
    return out << "rgb(" << +c.rgbRed << "," << +c.rgbGreen << "," << +c.rgbBlue << ")";
}

inline std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}

}  // namespace platform
