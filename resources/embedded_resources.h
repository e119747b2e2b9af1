#pragma once
// The program's bitmaps and icons as the native build carries them: the bytes of each .bmp and
// .ico file, embedded at build time and addressed by resource number, as the Windows build
// carries them in its resource section. The data is static; callers only read it.

#include <cstdint>
#include <span>
#include <vector>

namespace resources {

// The bytes of bitmap `id`'s BMP file; empty when there is no such bitmap.
std::span<const std::uint8_t> EmbeddedBitmapFile(int id);

// The bytes of icon `id`'s ICO file; empty when there is no such icon.
std::span<const std::uint8_t> EmbeddedIconFile(int id);

// The numbers of every embedded bitmap, ascending.
std::vector<int> EmbeddedBitmapIds();

// A copy of bitmap `id`'s file (empty when none), in the shape of a resource loader that
// hands out BMP file bytes by number.
std::vector<std::uint8_t> LoadEmbeddedBitmap(int id);

}  // namespace resources
