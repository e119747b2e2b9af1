#include "screen/template_cache.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "platform/bitmap.h"
#include "platform/system.h"
#include "screen/picture_folder.h"

namespace screen {
namespace {

// Owned here, for the process; the generation tells which platform resources it was filled
// from.
struct Kept {
    std::unique_ptr<CxImage> picture;
    bool complete = false;  // false: the pixel transfer failed, so the next search tries again
};

struct TemplateCache {
    std::map<int, Kept> pictures;
    std::uint64_t generation = 0;
};

TemplateCache& Cache() {
    static TemplateCache cache;
    return cache;
}

}  // namespace

const CxImage& TemplatePicture(int number) {
    TemplateCache& cache = Cache();
    const std::uint64_t generation = platform::SystemGeneration();
    if (cache.generation != generation) {
        cache.pictures.clear();
        cache.generation = generation;
    }
    Kept& kept = cache.pictures[number & 0xFFFF];
    if (!kept.picture || !kept.complete) {
        auto picture = std::make_unique<CxImage>();
        kept.complete = true;
        if (!LoadUserPicture(number, *picture)) {
            // No resource gives an empty picture, kept as such. A failed transfer leaves the
            // picture black at the resource's size, as the search always saw it then.
            const platform::Bitmap bitmap = platform::Os().LoadBitmapResource(number & 0xFFFF);
            kept.complete = picture->CreateFromBitmap(bitmap) || !bitmap;
        }
        kept.picture = std::move(picture);
    }
    return *kept.picture;
}

void ClearTemplateCache() { Cache().pictures.clear(); }

std::size_t TemplateCacheSize() { return Cache().pictures.size(); }

}  // namespace screen
