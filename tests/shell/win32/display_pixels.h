#pragma once
// The display check's pixels: a bitmap's or a piece of the screen's pixels as COLORREF, and
// pixel comparisons that name the first difference for the failure message.

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace display_check {

// Top-down 0x00RRGGBB pixels of a bitmap or a piece of the screen.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> colours;  // as COLORREF (0x00BBGGRR), row by row from the top

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    COLORREF At(int x, int y) const {
        return colours[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)];
    }
};

// GetDIBits as 32-bit rows; the bitmap must not be selected into a DC.
Pixels ReadPixels(HBITMAP bitmap);
// The screen's pixels of width x height at (left, top), screen coordinates.
Pixels CaptureScreen(int left, int top, int width, int height);

std::string Describe(COLORREF c);

// Collects pixel comparisons of one check; Result() is empty when every pixel matched, else
// how many differed and the first of them.
class Comparison {
public:
    void Expect(int x, int y, COLORREF actual, COLORREF expected) {
        ++compared_;
        if (actual == expected) return;
        if (++differing_ == 1) {
            first_ = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                     Describe(actual) + " instead of " + Describe(expected);
        }
    }
    std::string Result() const {
        if (compared_ == 0) return "nothing compared";
        if (differing_ == 0) return {};
        return std::to_string(differing_) + " of " + std::to_string(compared_) +
               " pixels differ, first " + first_;
    }

private:
    int compared_ = 0;
    int differing_ = 0;
    std::string first_;
};

}  // namespace display_check
