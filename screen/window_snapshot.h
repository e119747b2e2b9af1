#pragma once
// Snapshot: the frozen picture of the game window that one reading pass measures: the platform
// bitmap that SnapshotWindow took of the screen and, read out of it once, its pixels as a
// 24-bit CxImage. Window captures, colour counts and template searches of the pass work on
// those pixels in memory; the bitmap stays for the platform calls that need one. Bitmap and
// pixels only ever change together (Replace, Reset), so nothing reads pixels of a picture
// that is gone. A reader holds its own, as the WindowSnapshot of its CaptureSource.
//
// A snapshot may also be taken in areas (StartAreas): a window-sized picture with no bitmap,
// black at first, whose pixels are copied from the screen only where a read needs them. Every
// read asks for its rectangle with PixelsFor first, so it sees the screen's pixels wherever it
// looks; what nobody reads is never copied. Areas planned with PlanAreas are copied whole the
// first time a read touches them (one copy for many nearby reads); any other rectangle is
// copied on its own.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/bitmap.h"
#include "platform/types.h"
#include "screen/cx_image.h"
#include "screen/rect.h"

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
    // Starts a width x height picture of the screen area whose top-left corner is `origin`
    // (screen coordinates), copied in areas as reads ask for them; the plan starts empty. The
    // memory of the last picture is used again when it had the same size. False (and the
    // snapshot empty) when the size is refused or the memory cannot be had.
    bool StartAreas(platform::Point origin, std::int32_t width, std::int32_t height);
    // Adds areas (picture coordinates) to the plan of a picture started with StartAreas; a
    // picture taken whole ignores them.
    void PlanAreas(std::span<const Rect> areas);
    // Releases the bitmap and frees the pixels.
    void Reset();
    // The outer rectangle of the window the picture was taken of, as it was then (noted by
    // whoever took it; unset for any other picture). A reader that acts on what it read
    // compares it with the window's rectangle now.
    void NoteSource(const platform::WindowRect& outer) { source_ = outer; }
    const std::optional<platform::WindowRect>& Source() const { return source_; }

    explicit operator bool() const { return static_cast<bool>(bitmap_) || inAreas_; }
    const platform::Bitmap& GetBitmap() const { return bitmap_; }
    // So that a Snapshot can be passed wherever a bitmap is read (GetBitmapSize, ...).
    operator const platform::Bitmap&() const { return bitmap_; }
    bool InAreas() const { return inAreas_; }

    // The pixels as a 24-bit image (rows bottom-up, as the bitmap's), or null when only the
    // bitmap is held (or nothing). In a picture taken in areas only the pixels copied so far
    // are the screen's; PixelsFor copies what a read needs first.
    const CxImage* Pixels() const { return hasPixels_ ? &pixels_ : nullptr; }
    // Pixels(), once every pixel of `rect` that lies on a picture taken in areas has been
    // copied from the screen.
    const CxImage* PixelsFor(const Rect& rect);
    // How many copies from the screen this picture took, and how many pixels they held.
    std::int32_t AreaCopies() const { return areaCopies_; }
    std::int64_t AreaPixels() const { return areaPixels_; }

private:
    bool ReadPixels();
    // `rect` clipped to the picture; false when nothing of it lies on the picture.
    bool OnPicture(const Rect& rect, Rect& clipped) const;
    void CopyFromScreen(const Rect& area);

    platform::Bitmap bitmap_;
    CxImage pixels_;
    bool hasPixels_ = false;

    bool inAreas_ = false;
    platform::Point origin_;
    std::vector<Rect> planned_;
    std::vector<Rect> copied_;
    std::int32_t areaCopies_ = 0;
    std::int64_t areaPixels_ = 0;
    // The rows of the last area copied, kept for the next.
    std::vector<std::uint8_t> areaRows_;
    std::optional<platform::WindowRect> source_;
};

}  // namespace screen
