#include "practice/picture_book.h"

#include "resources/generator/art_catalogue.h"

namespace practice {

PictureBook::Source ResourcePictureSource() {
    return [](int id) -> std::optional<platform::RgbImage> {
        const art::ArtPiece* piece = art::FindArtPiece(id);
        if (piece == nullptr) return std::nullopt;
        return art::DrawArtPiece(*piece);
    };
}

}  // namespace practice
