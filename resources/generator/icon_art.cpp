#include "resources/generator/icon_art.h"

#include "resources/generator/paint.h"

namespace art {
namespace {

using platform::Rgb;

// Scales a coordinate given on a 32-pixel grid to the picture's size.
std::int32_t At(const RgbImage& image, std::int32_t v32) { return v32 * image.Width() / 32; }

}  // namespace

void DrawProgramIcon(RgbImage& image) {
    image.Fill(kIconClear);
    const std::int32_t s = image.Width();
    FillDiscHalf(image, s, s, s, Rgb(8, 36, 80));
    FillDiscHalf(image, s, s, s - 2 * At(image, 2), Rgb(24, 96, 168));
    FillDiscHalf(image, s, s, s - 2 * At(image, 6), Rgb(230, 240, 255));
    FillDiscHalf(image, s, s, s - 2 * At(image, 8), Rgb(24, 96, 168));
    const std::int32_t bar = s >= 32 ? 2 : 1;
    FillRect(image, s / 2 - bar / 2, At(image, 3), bar, s - 2 * At(image, 3), Rgb(230, 240, 255));
    FillRect(image, At(image, 3), s / 2 - bar / 2, s - 2 * At(image, 3), bar, Rgb(230, 240, 255));
    FillDiscHalf(image, s, s, At(image, 9), Rgb(220, 24, 24));
}

void DrawPlaySoundIcon(RgbImage& image) {
    image.Fill(kIconClear);
    const std::int32_t s = image.Width();
    FillTriangle(image, At(image, 7), At(image, 3), At(image, 7), s - 1 - At(image, 3),
                 s - 1 - At(image, 4), s / 2, Rgb(128, 0, 0));
    FillTriangle(image, At(image, 9), At(image, 7), At(image, 9), s - 1 - At(image, 7),
                 s - 1 - At(image, 9), s / 2, Rgb(228, 32, 32));
}

void DrawBrowseIcon(RgbImage& image) {
    image.Fill(kIconClear);
    const std::int32_t s = image.Width();
    const Colour edge = Rgb(140, 96, 0);
    // Back of the folder with its tab.
    FillRect(image, At(image, 2), At(image, 6), At(image, 10), At(image, 4), edge);
    FillRect(image, At(image, 2), At(image, 8), At(image, 24), At(image, 20), edge);
    FillRect(image, At(image, 3), At(image, 9), At(image, 22), At(image, 18), Rgb(230, 180, 40));
    // Open flap, leaning forward.
    FillTriangle(image, At(image, 6), At(image, 14), s - 1, At(image, 14), At(image, 2),
                 At(image, 27), edge);
    FillTriangle(image, s - 1, At(image, 14), At(image, 2), At(image, 27), At(image, 25),
                 At(image, 27), edge);
    FillTriangle(image, At(image, 7), At(image, 16), s - 3, At(image, 16), At(image, 4),
                 At(image, 26), Rgb(255, 218, 96));
    FillTriangle(image, s - 3, At(image, 16), At(image, 4), At(image, 26), At(image, 24),
                 At(image, 26), Rgb(255, 218, 96));
}

}  // namespace art
