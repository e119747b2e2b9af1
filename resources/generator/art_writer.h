#pragma once
// ArtWriter: writes the whole catalogue into a resources folder: every bitmap as a 24-bit BMP
// under bitmaps/, every icon under icons/, and art.rc, the resource-script lines that embed
// them under their numbers. Output depends on the catalogue only, so two runs give the same
// bytes. Free functions, no state.

#include <string>

namespace art {

std::string BitmapFileName(int id);  // "bmp_0998.bmp"
std::string IconFileName(int id);    // "icon_0128.ico"

// The text of art.rc.
std::string ResourceScriptLines();

// Writes everything below `folder` (creating bitmaps/ and icons/). On failure returns false and
// says which file in `error`.
bool WriteArt(const std::string& folder, std::string& error);

}  // namespace art
