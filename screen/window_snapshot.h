#pragma once
// Snapshot: the frozen picture of the game window that one reading pass measures: the platform
// bitmap that SnapshotWindow took of the screen and, read out of it once, its pixels as a
// 24-bit CxImage. Window captures, colour counts and template searches of the pass work on
// those pixels in memory; the bitmap stays for the platform calls that need one. Bitmap and
// pixels only ever change together (Replace, Reset), so nothing reads pixels of a picture
// that is gone. The process-wide instance is WindowSnapshot (screen_state.h).

#include "platform/bitmap.h"
#include "screen/cx_image.h"

namespace screen {

class Snapshot {
public:
    Snapshot() = default;
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    // Takes `bitmap` as the picture (what was held before is released first) and reads its
    // pixels into memory with one transfer, into the memory of the last picture when it had
    // the same size. A palette picture, or one whose pixels the platform cannot transfer, is
    // held as the bitmap alone. Replace with a null bitmap empties the snapshot but keeps that
    // memory for the next picture.
    void Replace(platform::Bitmap bitmap);
    // Releases the bitmap and frees the pixels.
    void Reset();

    explicit operator bool() const { return static_cast<bool>(bitmap_); }
    const platform::Bitmap& GetBitmap() const { return bitmap_; }
    // So that a Snapshot can be passed wherever a bitmap is read (GetBitmapSize, ...).
    operator const platform::Bitmap&() const { return bitmap_; }

    // The pixels as a 24-bit image (rows bottom-up, as the bitmap's), or null when only the
    // bitmap is held (or nothing).
    const CxImage* Pixels() const { return hasPixels_ ? &pixels_ : nullptr; }

private:
    bool ReadPixels();

    platform::Bitmap bitmap_;
    CxImage pixels_;
    bool hasPixels_ = false;
};

}  // namespace screen
