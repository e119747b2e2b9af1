#pragma once
// Screen capture: the per-pass snapshot of the game window and rectangles cut from it (or,
// for the desktop window, from the live screen). Free functions over the installed
// platform::System and the CaptureSource handed in, whose WindowSnapshot they take and cut
// from; every bitmap handed out belongs to the caller.
//
// Rectangles include all four edges. Window captures are in coordinates relative to the
// window's outer top-left corner at the last SnapshotWindow; desktop captures in screen
// coordinates.

#include <cstdint>
#include <span>

#include "platform/bitmap.h"
#include "platform/types.h"
#include "screen/capture_source.h"
#include "screen/rect.h"

namespace screen {

// Replaces the source's WindowSnapshot with a copy of the screen under the window's outer
// rectangle taken with both far edges included: one column and one row more than the window.
// True when the screen copy succeeded. For a window that is gone the snapshot becomes empty and
// the result is false.
bool SnapshotWindow(CaptureSource& source, platform::WindowHandle window);

// As SnapshotWindow, but the screen is copied only where the pass reads: each area of `plan`
// (window coordinates) whole, the first time a read touches it, and any other rectangle a read
// asks for on its own; pixels nobody reads stay black and cost nothing. Every read answers
// what it would answer on a whole-window snapshot taken at that moment. False (and the
// snapshot empty) for a window that is gone.
bool SnapshotWindowAreas(CaptureSource& source, platform::WindowHandle window,
                         std::span<const Rect> plan);
// As SnapshotWindowAreas, for the window whose outer rectangle the caller has just read.
bool SnapshotWindowAreas(CaptureSource& source, const platform::WindowRect& outer,
                         std::span<const Rect> plan);
// Areas join the plan of such a snapshot later through its own PlanAreas.

// A new bitmap of right - left + 1 by bottom - top + 1 pixels in `out` (what `out` held is
// released). Desktop window: the live screen at (left, top); the result is whether the screen
// copy succeeded, and the bitmap is handed out either way. Any other window: the snapshot area
// at (left, top), cut from the snapshot's pixels in memory (24 bits), black where it leaves the
// snapshot; true. An empty (inverted) rectangle, one of more than 2^26 pixels, or a window
// capture with no snapshot taken yet, gives a null bitmap and false.
bool CaptureRect(CaptureSource& source, platform::WindowHandle window, std::int32_t left,
                 std::int32_t top, std::int32_t right, std::int32_t bottom, platform::Bitmap& out);
bool CaptureRect(CaptureSource& source, platform::WindowHandle window, const Rect& rect,
                 platform::Bitmap& out);

// Whether CaptureRect of the rectangle would succeed, without making a bitmap. For the desktop
// window it tells whether the rectangle can be captured at all; whether the copy of the live
// screen then succeeds only the copy can tell.
bool CanCaptureRect(CaptureSource& source, platform::WindowHandle window, const Rect& rect);

struct BitmapSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const BitmapSize&, const BitmapSize&) = default;
};

// The bitmap's width and height in pixels; 0 x 0 for a null bitmap.
BitmapSize GetBitmapSize(const platform::Bitmap& bitmap);

}  // namespace screen
