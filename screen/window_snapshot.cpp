#include "screen/window_snapshot.h"

#include <utility>

namespace screen {

void Snapshot::Replace(platform::Bitmap bitmap) {
    Reset();
    bitmap_ = std::move(bitmap);
    // Any true-colour screen format reads in as 24 bits; a palette picture keeps its palette,
    // and the captures cut from it keep working on the bitmap as they always did.
    hasPixels_ = pixels_.CreateFromBitmap(bitmap_) && pixels_.BitsPerPixel() == 24;
    if (!hasPixels_) pixels_.Destroy();
}

void Snapshot::Reset() {
    hasPixels_ = false;
    pixels_.Destroy();
    bitmap_.Reset();
}

}  // namespace screen
