#pragma once
// PictureBook: the pictures the practice page draws, by resource number. A picture comes from
// the book's source (the same pixels the reader's templates hold); a number the source does not
// know gets a plain placeholder of the template's size, so the page still shows where it goes.
// Owned by the host next to the renderer; pictures are cached for its lifetime.

#include <functional>
#include <map>
#include <optional>

#include "platform/rgb_image.h"

namespace practice {

class PictureBook {
public:
    using Source = std::function<std::optional<platform::RgbImage>(int id)>;

    explicit PictureBook(Source source) : source_(std::move(source)) {}

    const platform::RgbImage& Picture(int id);
    // True when the picture came from the source, false for a placeholder.
    bool Real(int id);

private:
    Source source_;
    std::map<int, platform::RgbImage> cache_;
    std::map<int, bool> real_;
};

// Width and height the reader expects of a template; (0, 0) for an unknown number.
struct PictureSize {
    int width = 0;
    int height = 0;
};
PictureSize ExpectedPictureSize(int id);

// The book's usual source: the program's own resource pictures.
PictureBook::Source ResourcePictureSource();

}  // namespace practice
