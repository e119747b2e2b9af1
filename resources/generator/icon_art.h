#pragma once
// Drawings of the program's icons at any of the icon sizes. Pixels left in kIconClear are
// transparent in the icon file.

#include <cstdint>

#include "platform/rgb_image.h"
#include "platform/types.h"

namespace art {

inline constexpr platform::Colour kIconClear = platform::Rgb(255, 0, 255);

// The program: a sea-blue target with a red shot in its centre.
void DrawProgramIcon(platform::RgbImage& image);
// Test the sound: a red play triangle.
void DrawPlaySoundIcon(platform::RgbImage& image);
// Browse for a sound file: an open yellow folder.
void DrawBrowseIcon(platform::RgbImage& image);

}  // namespace art
