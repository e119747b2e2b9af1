#include "tests/platform/win32/bitmap_pixels.h"

namespace backend_check {

Pixels Read24(platform::System& os, const platform::Bitmap& bitmap) {
    Pixels pixels;
    const auto info = os.DescribeBitmap(bitmap);
    if (!info) return pixels;
    pixels.width = info->width;
    pixels.height = info->height;
    platform::DibHeader header;
    header.biWidth = info->width;
    header.biHeight = info->height;
    header.biBitCount = 24;
    header.biSizeImage = static_cast<std::uint32_t>((info->width * 3 + 3) / 4 * 4 * info->height);
    pixels.bytes.assign(header.biSizeImage, 0);
    pixels.ok = os.ReadBitmapBits(bitmap, header, nullptr, pixels.bytes.data());
    return pixels;
}

}  // namespace backend_check
