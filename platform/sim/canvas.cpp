#include "platform/sim/canvas.h"

#include <algorithm>

namespace platform::sim {
namespace {

// The part [from, to) of a run of `length` pixels placed at `at` that falls on [0, limit);
// 64-bit so that a placement near the ends of the 32-bit range cannot overflow.
struct Span {
    std::int32_t from = 0;
    std::int32_t to = 0;
    bool Empty() const { return to <= from; }
};

Span Clipped(std::int32_t at, std::int64_t length, std::int32_t limit) {
    const std::int64_t from = std::max<std::int64_t>(0, -std::int64_t{at});
    const std::int64_t to = std::min<std::int64_t>(length, std::int64_t{limit} - at);
    if (to <= from) return Span{};
    return Span{static_cast<std::int32_t>(from), static_cast<std::int32_t>(to)};
}

}  // namespace

void Canvas::FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                      Colour colour) {
    const Span cols = Clipped(x, width, Width());
    const Span rows = Clipped(y, height, Height());
    if (cols.Empty() || rows.Empty()) return;
    const Colour stored = StoredColour(colour);
    for (std::int32_t row = rows.from; row < rows.to; ++row) {
        Colour* line = pixels_.Row(y + row);
        std::fill(line + (x + cols.from), line + (x + cols.to), stored);
    }
}

void Canvas::DrawImage(std::int32_t x, std::int32_t y, const RgbImage& image) {
    const Span cols = Clipped(x, image.Width(), Width());
    const Span rows = Clipped(y, image.Height(), Height());
    if (cols.Empty() || rows.Empty()) return;
    const Colour* source = image.Pixels().data();
    const auto sourceWidth = static_cast<std::size_t>(image.Width());
    for (std::int32_t row = rows.from; row < rows.to; ++row) {
        const Colour* from = source + static_cast<std::size_t>(row) * sourceWidth;
        std::transform(from + cols.from, from + cols.to, pixels_.Row(y + row) + (x + cols.from),
                       StoredColour);
    }
}

void Canvas::DrawBgr24(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       const std::uint8_t* rows, std::size_t stride, bool bottomUp) {
    if (rows == nullptr || width <= 0 || height <= 0) return;
    const Span cols = Clipped(x, width, Width());
    const Span lines = Clipped(y, height, Height());
    if (cols.Empty() || lines.Empty()) return;
    for (std::int32_t row = lines.from; row < lines.to; ++row) {
        const std::int32_t stored = bottomUp ? height - 1 - row : row;
        const std::uint8_t* in = rows + stride * static_cast<std::size_t>(stored) +
                                 static_cast<std::size_t>(cols.from) * 3;
        Colour* out = pixels_.Row(y + row) + (x + cols.from);
        for (std::int32_t col = cols.from; col < cols.to; ++col, in += 3) {
            *out++ = Rgb(in[2], in[1], in[0]);
        }
    }
}

}  // namespace platform::sim
