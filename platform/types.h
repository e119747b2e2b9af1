#pragma once
// Plain value types that cross the platform seam: window handles, rectangles, points and the
// device-independent bitmap header, laid out as the operating system publishes them.

#include <cstdint>

namespace platform {

// An opaque window handle; 0 is "no window".
using WindowHandle = std::uintptr_t;
inline constexpr WindowHandle kNoWindow = 0;

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// The platform's own window rectangle: right and bottom lie just outside the window.
struct WindowRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// BITMAPINFOHEADER, 40 bytes, little-endian as on Windows.
#pragma pack(push, 1)
struct DibHeader {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;  // positive: rows stored bottom-up
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;  // BI_RGB
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};

// RGBQUAD: one palette entry, or a pixel colour as PixelAt reports it.
struct RgbQuad {
    std::uint8_t rgbBlue = 0;
    std::uint8_t rgbGreen = 0;
    std::uint8_t rgbRed = 0;
    std::uint8_t rgbReserved = 0;
    friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};
#pragma pack(pop)
static_assert(sizeof(DibHeader) == 40);
static_assert(sizeof(RgbQuad) == 4);

// COLORREF 0x00BBGGRR: red in the low byte.
using Colour = std::uint32_t;
constexpr Colour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}
constexpr std::uint8_t RedOf(Colour c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GreenOf(Colour c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(Colour c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

// Synthetic mouse event flags (MOUSEEVENTF_*).
namespace mouse {
inline constexpr std::uint32_t kMove = 0x0001;
inline constexpr std::uint32_t kLeftDown = 0x0002;
inline constexpr std::uint32_t kLeftUp = 0x0004;
inline constexpr std::uint32_t kRightDown = 0x0008;
inline constexpr std::uint32_t kRightUp = 0x0010;
inline constexpr std::uint32_t kMiddleDown = 0x0020;
inline constexpr std::uint32_t kMiddleUp = 0x0040;
// With kAbsolute: 0 to 65535 span the virtual screen (every monitor) instead of the primary one.
inline constexpr std::uint32_t kVirtualDesk = 0x4000;
inline constexpr std::uint32_t kAbsolute = 0x8000;
}  // namespace mouse

// One key going down or up, as one keyboard INPUT record carries it.
struct KeyStroke {
    int virtualKey = 0;
    bool down = true;
};

// Virtual-key codes that the system uses.
namespace vk {
inline constexpr int kLeftButton = 0x01;
inline constexpr int kRightButton = 0x02;
inline constexpr int kMiddleButton = 0x04;
inline constexpr int kShift = 0x10;
inline constexpr int kControl = 0x11;
inline constexpr int kMenu = 0x12;  // Alt
inline constexpr int kZero = 0x30;
inline constexpr int kOemPlus = 0xBB;   // "=" and "+", a browser's zoom in with Ctrl
inline constexpr int kOemMinus = 0xBD;  // "-", a browser's zoom out with Ctrl
inline constexpr int kLeftWindows = 0x5B;
inline constexpr int kRightWindows = 0x5C;
}  // namespace vk

}  // namespace platform
