#pragma once
// CTransBmp: a picture drawn with its white (0xFFFFFF) pixels transparent, in its own size or
// stretched. It owns one bitmap. The free functions draw a bitmap owned by someone else (the
// game reader's pictures) the same way, borrowing the handle for the call only; CTransBmp
// draws through them.
//
// The transparency is made without an alpha channel: a monochrome mask with 1 at the white
// pixels, and the picture combined with what is under it by XOR, AND with the mask, XOR.

#include <windows.h>

#include "shell/win32/gdi_objects.h"

namespace shell::win32 {

// A monochrome bitmap of the picture's size: 1 where the picture is white, 0 elsewhere. Empty
// for a null or unreadable picture, or one that is selected into another DC.
OwnedBitmap CreateWhiteMask(HBITMAP picture);

// Draws `picture` with its top-left corner at (x, y) of `dc` in its own size, white pixels
// transparent. A null or unreadable picture draws nothing.
void DrawTransparent(HDC dc, HBITMAP picture, int x, int y);

// The same, stretched to width x height with halftone averaging. A null or unreadable picture,
// or an empty target size, draws nothing.
void DrawTransparentStretched(HDC dc, HBITMAP picture, int x, int y, int width, int height);

class CTransBmp {
public:
    CTransBmp() = default;
    CTransBmp(const CTransBmp&) = delete;
    CTransBmp& operator=(const CTransBmp&) = delete;
    CTransBmp(CTransBmp&&) = default;
    CTransBmp& operator=(CTransBmp&&) = default;
    ~CTransBmp() = default;

    // Replaces the picture with bitmap resource `id` of the program; false (and no picture)
    // when there is none.
    bool LoadResource(int id);
    // Replaces the picture with `bitmap`, which this object then owns.
    void Attach(OwnedBitmap bitmap);
    HBITMAP Get() const { return bitmap_.Get(); }
    explicit operator bool() const { return static_cast<bool>(bitmap_); }

    // Width and height in pixels; (0, 0) without a picture.
    SIZE GetSize() const;
    OwnedBitmap CreateMask() const;
    void Draw(HDC dc, int x, int y) const;
    void DrawStretched(HDC dc, int x, int y, int width, int height) const;

private:
    OwnedBitmap bitmap_;
};

}  // namespace shell::win32
