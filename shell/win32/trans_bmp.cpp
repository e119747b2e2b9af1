#include "shell/win32/trans_bmp.h"

#include <utility>

namespace shell::win32 {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Draws `picture` into the width x height area at (x, y) of `dc`; `stretch` scales it to that
// size, otherwise width x height is the picture's own size. The area under the picture is copied
// into a work bitmap and combined there: destination XOR picture, AND mask, XOR picture. Where the
// mask is 1 (a white picture pixel) the two XORs cancel and the destination stays; where it is 0
// the AND clears the destination and the second XOR leaves the picture. The result goes back in one
// copy, so the destination never shows the intermediate steps.
void DrawThroughMask(HDC dc, HBITMAP picture, int x, int y, int width, int height, bool stretch) {
    const SIZE size = BitmapSize(picture);
    if (dc == nullptr || width <= 0 || height <= 0) return;
    const OwnedBitmap mask = CreateWhiteMask(picture);
    if (!mask) return;

    MemoryDc pictureDc(dc);
    MemoryDc maskDc(dc);
    MemoryDc workDc(dc);
    if (pictureDc.Get() == nullptr || maskDc.Get() == nullptr || workDc.Get() == nullptr) return;
    const OwnedBitmap work(::CreateCompatibleBitmap(dc, width, height));
    if (!work) return;
    const Selection pictureIn(pictureDc.Get(), picture);
    const Selection maskIn(maskDc.Get(), mask.Get());
    const Selection workIn(workDc.Get(), work.Get());
    if (!pictureIn.Ok() || !maskIn.Ok() || !workIn.Ok()) return;

    // A monochrome source lands in a colour DC as its text colour (0 bits) and background
    // colour (1 bits): the mask becomes black under the picture and white where it is clear.
    ::SetBkColor(workDc.Get(), kWhite);
    ::SetTextColor(workDc.Get(), kBlack);
    ::BitBlt(workDc.Get(), 0, 0, width, height, dc, x, y, SRCCOPY);

    if (stretch) {
        ::SetStretchBltMode(workDc.Get(), HALFTONE);
        ::SetBrushOrgEx(workDc.Get(), 0, 0, nullptr);  // required after choosing HALFTONE
    }
    const auto combine = [&](HDC source, DWORD operation) {
        if (stretch) {
            ::StretchBlt(workDc.Get(), 0, 0, width, height, source, 0, 0, size.cx, size.cy,
                         operation);
        } else {
            ::BitBlt(workDc.Get(), 0, 0, width, height, source, 0, 0, operation);
        }
    };
    combine(pictureDc.Get(), SRCINVERT);
    combine(maskDc.Get(), SRCAND);
    combine(pictureDc.Get(), SRCINVERT);

    ::BitBlt(dc, x, y, width, height, workDc.Get(), 0, 0, SRCCOPY);
}

}  // namespace

OwnedBitmap CreateWhiteMask(HBITMAP picture) {
    // GetObject answers for any GDI object; only a bitmap is a picture.
    if (picture == nullptr || ::GetObjectType(picture) != OBJ_BITMAP) return {};
    const SIZE size = BitmapSize(picture);
    if (size.cx <= 0 || size.cy <= 0) return {};
    OwnedBitmap mask(::CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
    if (!mask) return {};
    {
        const MemoryDc pictureDc(nullptr);
        const MemoryDc maskDc(nullptr);
        if (pictureDc.Get() == nullptr || maskDc.Get() == nullptr) return {};
        const Selection pictureIn(pictureDc.Get(), picture);
        const Selection maskIn(maskDc.Get(), mask.Get());
        if (!pictureIn.Ok() || !maskIn.Ok()) return {};
        // Copying colour to monochrome gives 1 exactly where the source pixel has the source
        // DC's background colour.
        ::SetBkColor(pictureDc.Get(), kWhite);
        if (!::BitBlt(maskDc.Get(), 0, 0, size.cx, size.cy, pictureDc.Get(), 0, 0, SRCCOPY)) {
            return {};
        }
    }  // the mask is deselected here, before it is handed out
    return mask;
}

void DrawTransparent(HDC dc, HBITMAP picture, int x, int y) {
    const SIZE size = BitmapSize(picture);
    DrawThroughMask(dc, picture, x, y, size.cx, size.cy, false);
}

void DrawTransparentStretched(HDC dc, HBITMAP picture, int x, int y, int width, int height) {
    DrawThroughMask(dc, picture, x, y, width, height, true);
}

bool CTransBmp::LoadResource(int id) {
    bitmap_ = LoadResourceBitmap(id);
    return static_cast<bool>(bitmap_);
}

void CTransBmp::Attach(OwnedBitmap bitmap) { bitmap_ = std::move(bitmap); }

SIZE CTransBmp::GetSize() const { return BitmapSize(bitmap_.Get()); }

OwnedBitmap CTransBmp::CreateMask() const { return CreateWhiteMask(bitmap_.Get()); }

void CTransBmp::Draw(HDC dc, int x, int y) const { DrawTransparent(dc, bitmap_.Get(), x, y); }

void CTransBmp::DrawStretched(HDC dc, int x, int y, int width, int height) const {
    DrawTransparentStretched(dc, bitmap_.Get(), x, y, width, height);
}

}  // namespace shell::win32
