#pragma once
// The skin check's view of pixels: a bitmap resource's pixels, and shots of the dialog compared
// with a reference or with each other, with the first difference named for the failure message.

#include <windows.h>

#include <string>

#include "platform/rgb_image.h"
#include "tests/win32/check.h"

namespace skin_check {

// The pixels of one of the program's bitmap resources.
platform::RgbImage ResourcePixels(int id);

bool Inside(const RECT& r, int x, int y);
std::string Show(const RECT& r);
std::string ShowColour(platform::Colour c);

// Pixels of `area` (in `shot`) that differ from `reference` read from `from`; the first one is
// named in `first`.
int Mismatches(const platform::RgbImage& shot, const RECT& area,
               const platform::RgbImage& reference, POINT from, std::string* first = nullptr);

// Records one check: no pixel differed (else how many, and the first).
#define CHECK_NO_MISMATCH(count, first)                                                       \
    ::check::Record((count) == 0, std::to_string(count) + " pixels differ, first " + (first), \
                    __FILE__, __LINE__)

// The pixels where two shots of the same window differ.
struct Change {
    int count = 0;
    int outside = 0;  // changed pixels outside `area`
    int white = 0;    // changed pixels that became pure white
    int darker = 0;   // changed pixels that lost brightness in some channel
    RECT bounds{};
};

Change Compare(const platform::RgbImage& before, const platform::RgbImage& after, const RECT& area);

}  // namespace skin_check
