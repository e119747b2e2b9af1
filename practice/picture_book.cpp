#include "practice/picture_book.h"

namespace practice {
namespace {

struct SizeRow {
    int id;
    int width;
    int height;
};

constexpr SizeRow kSizes[] = {
    {261, 53, 11}, {262, 53, 11}, {259, 39, 13}, {260, 39, 13}, {258, 11, 11}, {255, 11, 11},
    {254, 14, 2},  {256, 11, 2},  {257, 11, 2},  {253, 11, 11}, {252, 7, 7},   {250, 39, 15},
    {251, 39, 15}, {249, 7, 7},   {248, 44, 4},  {247, 44, 4},  {246, 38, 4},  {245, 34, 4},
    {244, 15, 4},  {243, 65, 5},  {242, 13, 13}, {240, 19, 7},  {241, 19, 7},  {238, 39, 15},
    {239, 39, 15}, {230, 29, 13}, {231, 29, 13}, {228, 33, 9},  {229, 33, 9},  {226, 21, 9},
    {227, 21, 9},  {224, 51, 11}, {225, 51, 11}, {233, 49, 11}, {234, 49, 11}, {216, 55, 10},
    {215, 20, 9},  {217, 14, 9},  {214, 60, 9},  {988, 23, 23}, {998, 7, 21},  {997, 7, 15},
    {996, 6, 15},  {157, 12, 12}, {222, 12, 12}, {223, 12, 12}, {232, 12, 12},
};

platform::RgbImage Placeholder(int id) {
    const PictureSize size = ExpectedPictureSize(id);
    const int width = size.width > 0 ? size.width : 8;
    const int height = size.height > 0 ? size.height : 8;
    // A blue-grey chequer keyed by the number: far from every colour the grid reader counts.
    platform::RgbImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int shade = ((x + y + id) % 3) * 30;
            image.Set(x, y,
                      platform::Rgb(static_cast<std::uint8_t>(40 + shade / 2),
                                    static_cast<std::uint8_t>(90 + shade),
                                    static_cast<std::uint8_t>(200 - shade)));
        }
    }
    return image;
}

}  // namespace

PictureSize ExpectedPictureSize(int id) {
    for (const SizeRow& row : kSizes) {
        if (row.id == id) return {row.width, row.height};
    }
    return {};
}

const platform::RgbImage& PictureBook::Picture(int id) {
    auto found = cache_.find(id);
    if (found != cache_.end()) return found->second;
    std::optional<platform::RgbImage> picture = source_ ? source_(id) : std::nullopt;
    const bool real = picture.has_value() && !picture->Empty();
    real_[id] = real;
    return cache_.emplace(id, real ? std::move(*picture) : Placeholder(id)).first->second;
}

bool PictureBook::Real(int id) {
    Picture(id);
    return real_[id];
}

}  // namespace practice
