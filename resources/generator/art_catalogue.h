#pragma once
// The art catalogue: the one table of every picture the generator draws (bitmap number, name,
// size, what it shows and how it is drawn) and of the icons. The generator, the resource
// script and the tests all read it; nothing else lists the pictures.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/rgb_image.h"

namespace art {

enum class ArtKind {
    kTemplate,    // a picture of the game page that the screen reader searches for
    kWindow,      // the main window's skin, button faces and markers
    kDigitSheet,  // the digits of one number font
};

struct ArtPiece {
    int id;
    std::string_view name;
    std::int32_t width;
    std::int32_t height;
    ArtKind kind;
    int sameAs;  // 0, or the number of the piece whose picture this one repeats
    std::string_view shows;
    void (*draw)(platform::RgbImage&);
};

struct IconPiece {
    int id;
    std::string_view name;
    std::string_view shows;
    void (*draw)(platform::RgbImage&);
};

// Sizes stored in every icon file, smallest first.
inline constexpr std::int32_t kIconSizes[] = {16, 32, 48};

std::span<const ArtPiece> ArtPieces();
std::span<const IconPiece> IconPieces();
const ArtPiece* FindArtPiece(int id);

// The piece drawn at its catalogue size.
platform::RgbImage DrawArtPiece(const ArtPiece& piece);
// The icon drawn at size x size.
platform::RgbImage DrawIconPiece(const IconPiece& piece, std::int32_t size);

}  // namespace art
