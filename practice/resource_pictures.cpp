#include "platform/bmp_file.h"
#include "practice/picture_book.h"
#include "resources/embedded_resources.h"

namespace practice {

PictureBook::Source ResourcePictureSource() {
    return [](int id) -> std::optional<platform::RgbImage> {
        const std::span<const std::uint8_t> file = resources::EmbeddedBitmapFile(id);
        if (file.empty()) return std::nullopt;
        return platform::DecodeBmp(file);
    };
}

}  // namespace practice
