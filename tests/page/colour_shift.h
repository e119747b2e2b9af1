#pragma once
// The screens whose colours the reader must read as exact ones: each with the largest change of
// a channel it makes.

#include <string>

#include "platform/rgb_image.h"
#include "platform/screen_colours.h"

namespace page::testing {

struct ColourShift {
    std::string name;
    platform::ScreenColours colours;
    int allowance = 0;  // the largest change of a channel this makes
};

inline const ColourShift kColourShifts[] = {
    {"+1", {1, false}, 1},
    {"-2", {-2, false}, 2},
    {"5-6-5", {0, true}, 7},
};

inline platform::RgbImage Shifted(platform::RgbImage picture, const ColourShift& shift) {
    platform::ShowColours(picture, shift.colours);
    return picture;
}

}  // namespace page::testing
