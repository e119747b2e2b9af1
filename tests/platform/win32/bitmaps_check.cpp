// Bitmaps through the backend: a 24-bit DIB made and read back, a part of it copied, the
// bitmap value freeing what it owns, a 1-bit DIB with its palette, and the bitmap resource.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/rgb_image.h"
#include "platform/system.h"
#include "platform/win32/handles.h"
#include "tests/platform/win32/backend_checks.h"
#include "tests/platform/win32/bitmap_pixels.h"
#include "tests/platform/win32/test_bitmap.h"
#include "tests/win32/check.h"

namespace backend_check {

void CheckBitmaps(platform::System& os) {
    check::Section section("bitmaps");
    {
        check::Section s("24-bit DIB round trip");
        constexpr int kW = 5;
        constexpr int kH = 3;
        constexpr std::uint32_t kStride = 16;
        platform::DibHeader header;
        header.biWidth = kW;
        header.biHeight = kH;
        header.biBitCount = 24;
        header.biSizeImage = kStride * kH;
        std::vector<std::uint8_t> rows(header.biSizeImage, 0);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                for (int c = 0; c < 3; ++c) {
                    rows[static_cast<std::size_t>(y) * kStride +
                         static_cast<std::size_t>(x * 3 + c)] =
                        static_cast<std::uint8_t>(31 * x + 67 * y + 101 * c);
                }
            }
        }
        platform::Bitmap dib = os.CreateDibBitmap(header, nullptr, rows.data());
        CHECK(dib);
        const auto info = os.DescribeBitmap(dib);
        CHECK(info && info->width == kW && info->height == kH && info->bitsPerPixel == 24);
        std::vector<std::uint8_t> back(header.biSizeImage, 0xEE);
        CHECK(os.ReadBitmapBits(dib, header, nullptr, back.data()));
        for (int y = 0; y < kH; ++y) {
            CHECK(std::memcmp(&back[static_cast<std::size_t>(y) * kStride],
                              &rows[static_cast<std::size_t>(y) * kStride], kW * 3) == 0);
        }

        // A part of it, copied between memory contexts.
        platform::Bitmap part = os.CopyBitmapArea(dib, 1, 1, 3, 2);
        const auto partInfo = os.DescribeBitmap(part);
        CHECK(partInfo && partInfo->width == 3 && partInfo->height == 2);
        const Pixels whole = Read24(os, dib);
        const Pixels cut = Read24(os, part);
        CHECK(whole.ok && cut.ok);
        if (whole.ok && cut.ok) {
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < 3; ++x) CHECK(cut.At(x, y) == whole.At(x + 1, y + 1));
            }
        }

        // The Bitmap value frees what it owns.
        const HBITMAP handle = platform::win32::ToHbitmap(dib);
        BITMAP probeInfo{};
        CHECK(::GetObjectA(handle, sizeof probeInfo, &probeInfo) != 0);
        dib.Reset();
        CHECK(::GetObjectA(handle, sizeof probeInfo, &probeInfo) == 0);
    }
    {
        check::Section s("1-bit DIB with its palette");
        platform::DibHeader header;
        header.biWidth = 8;
        header.biHeight = 2;
        header.biBitCount = 1;
        header.biClrUsed = 2;
        header.biSizeImage = 8;
        const platform::RgbQuad palette[2] = {{0, 0, 255, 0}, {255, 0, 0, 0}};  // red, blue
        // Bottom row 10101010, top row 00001111.
        const std::uint8_t rows[8] = {0xAA, 0, 0, 0, 0x0F, 0, 0, 0};
        platform::Bitmap dib = os.CreateDibBitmap(header, palette, rows);
        CHECK(dib);
        const auto info = os.DescribeBitmap(dib);
        CHECK(info && info->bitsPerPixel == 1);
        const Pixels pixels = Read24(os, dib);
        CHECK(pixels.ok);
        if (pixels.ok) {
            for (int x = 0; x < 8; ++x) {
                CHECK(pixels.At(x, 0) == palette[x >= 4 ? 1 : 0]);
                CHECK(pixels.At(x, 1) == palette[x % 2 == 0 ? 1 : 0]);
            }
        }
        // Read back at its own depth: the palette comes out with the rows.
        platform::RgbQuad readPalette[2] = {};
        std::uint8_t readRows[8] = {};
        CHECK(os.ReadBitmapBits(dib, header, readPalette, readRows));
        CHECK(readPalette[0] == palette[0] && readPalette[1] == palette[1]);
        CHECK(readRows[0] == 0xAA && readRows[4] == 0x0F);
    }
    {
        check::Section s("bitmap resource");
        for (const int id : {kTemplateResource, kTemplateResource + 0x10000}) {
            platform::Bitmap resource = os.LoadBitmapResource(id);
            CHECK(resource);
            const Pixels pixels = Read24(os, resource);
            CHECK(pixels.ok && pixels.width == kTemplateWidth && pixels.height == kTemplateHeight);
            if (!pixels.ok || pixels.width != kTemplateWidth || pixels.height != kTemplateHeight)
                continue;
            for (int y = 0; y < kTemplateHeight; ++y) {
                for (int x = 0; x < kTemplateWidth; ++x)
                    CHECK_EQ(pixels.At(x, y), TemplatePixel(x, y));
            }
        }
        CHECK(!os.LoadBitmapResource(kTemplateResource + 1));
    }
}

}  // namespace backend_check
