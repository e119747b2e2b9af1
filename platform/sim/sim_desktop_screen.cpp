// The pixel half of the simulated desktop: painting windows, composing the screen, and the
// bitmaps behind the handles of System (captures, copies, conversions, resources).

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/bmp_file.h"
#include "platform/dib_rows.h"
#include "platform/sim/sim_desktop.h"

namespace platform::sim {
namespace {

// Intersection of two rectangles (right and bottom exclusive); empty when they do not meet.
WindowRect Intersect(const WindowRect& a, const WindowRect& b) {
    WindowRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

bool IsEmpty(const WindowRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// Writes `width` colours as a row of a 32-bit DIB: blue, green, red and a zero byte each, the
// four stored at once.
void WriteDib32Row(const Colour* in, std::int32_t width, std::uint8_t* out) {
    static_assert(std::endian::native == std::endian::little, "a pixel's bytes go low first");
    for (std::int32_t x = 0; x < width; ++x, out += 4) {
        const Colour colour = in[x];
        const std::uint32_t stored = std::uint32_t{BlueOf(colour)} |
                                     std::uint32_t{GreenOf(colour)} << 8 |
                                     std::uint32_t{RedOf(colour)} << 16;
        std::memcpy(out, &stored, 4);
    }
}

// The part of an area (in 64 bits, so that left + width cannot overflow) that lies on the
// screen rectangle `screen`, in screen coordinates.
WindowRect OnScreen(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                    const WindowRect& screen) {
    const std::int64_t l = std::max<std::int64_t>(left, screen.left);
    const std::int64_t t = std::max<std::int64_t>(top, screen.top);
    const std::int64_t r = std::min<std::int64_t>(std::int64_t{left} + width, screen.right);
    const std::int64_t b = std::min<std::int64_t>(std::int64_t{top} + height, screen.bottom);
    if (r <= l || b <= t) return WindowRect{};
    return WindowRect{static_cast<std::int32_t>(l), static_cast<std::int32_t>(t),
                      static_cast<std::int32_t>(r), static_cast<std::int32_t>(b)};
}

}  // namespace

// ---- painting and composition ----

void SimDesktop::Repaint(WindowHandle window, Window& state) {
    const std::int32_t width = state.windowSpec.rect.Width();
    const std::int32_t height = state.windowSpec.rect.Height();
    if (!state.dirty && state.pixels.Width() == width && state.pixels.Height() == height) return;
    // Drawn on the paint before last, so that the picture still shown stays in place while the
    // painter runs; a nested repaint of the window meanwhile finds no such plane and makes one.
    PixelPlane pixels = std::move(state.previousPaint);
    pixels.Reset(width, height, state.windowSpec.background);
    state.dirty = false;
    // The painter may call back into the desktop (even destroy its window): work on copies.
    Painter painter = state.windowSpec.painter;
    if (painter && !pixels.Empty()) {
        Canvas canvas(pixels);
        painter(canvas);
    }
    if (Window* after = Find(window)) {
        after->previousPaint = std::move(after->pixels);
        after->pixels = std::move(pixels);
    }
}

void SimDesktop::ComposeWindow(WindowHandle window, Point origin, const WindowRect& clip,
                               PixelPlane& area, Point areaOrigin) {
    Window* state = Find(window);
    if (state == nullptr) return;
    Repaint(window, *state);
    state = Find(window);
    if (state == nullptr) return;
    const WindowRect own{origin.x, origin.y, origin.x + state->windowSpec.rect.Width(),
                         origin.y + state->windowSpec.rect.Height()};
    const WindowRect visible = Intersect(own, clip);
    if (IsEmpty(visible)) return;
    // The paint covers the window unless its painter changed the window's size; what it does
    // not cover composes black.
    const PixelPlane& pixels = state->pixels;
    const WindowRect painted = Intersect(
        visible, WindowRect{origin.x, origin.y,
                            static_cast<std::int32_t>(std::min<std::int64_t>(
                                std::int64_t{origin.x} + pixels.Width(), visible.right)),
                            static_cast<std::int32_t>(std::min<std::int64_t>(
                                std::int64_t{origin.y} + pixels.Height(), visible.bottom))});
    for (std::int32_t y = visible.top; y < visible.bottom; ++y) {
        Colour* row = area.Row(y - areaOrigin.y);
        const auto out = [&](std::int32_t x) { return row + (x - areaOrigin.x); };
        if (IsEmpty(painted) || y < painted.top || y >= painted.bottom) {
            std::fill(out(visible.left), out(visible.right), Rgb(0, 0, 0));
            continue;
        }
        const Colour* from = pixels.Row(y - origin.y);
        std::fill(out(visible.left), out(painted.left), Rgb(0, 0, 0));
        std::transform(from + (painted.left - origin.x), from + (painted.right - origin.x),
                       out(painted.left), StoredColour);
        std::fill(out(painted.right), out(visible.right), Rgb(0, 0, 0));
    }
    // The first child created is the topmost sibling, so it is drawn last.
    const std::vector<WindowHandle> children = state->children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const Window* child = Find(*it);
        if (child == nullptr || !child->windowSpec.visible) continue;
        const Point childOrigin{origin.x + child->windowSpec.rect.left,
                                origin.y + child->windowSpec.rect.top};
        ComposeWindow(*it, childOrigin, visible, area, areaOrigin);
    }
}

RgbImage SimDesktop::ComposeArea(std::int32_t left, std::int32_t top, std::int32_t width,
                                 std::int32_t height) {
    PixelPlane area;
    Compose(left, top, width, height, true, area);
    return area.ToImage();
}

void SimDesktop::Compose(std::int32_t left, std::int32_t top, std::int32_t width,
                         std::int32_t height, bool withClickThrough, PixelPlane& area) {
    if (width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxDibPixels) {
        area.Reset(0, 0, Rgb(0, 0, 0));
        return;
    }
    area.Reset(width, height, Rgb(0, 0, 0));
    const WindowRect clip = OnScreen(left, top, width, height, virtualScreen_);
    if (IsEmpty(clip)) return;
    const Colour background = StoredColour(background_);
    for (const Monitor& monitor : monitors_) {
        const WindowRect shown = Intersect(monitor.rect, clip);
        for (std::int32_t y = shown.top; y < shown.bottom; ++y) {
            Colour* row = area.Row(y - top);
            std::fill(row + (shown.left - left), row + (shown.right - left), background);
        }
    }
    // Bottom to top, so that upper windows cover lower ones.
    const std::vector<WindowHandle> order = zOrder_;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Window* state = Find(*it);
        if (state == nullptr || !state->windowSpec.visible || state->windowSpec.minimized) continue;
        if (state->windowSpec.clickThrough && !withClickThrough) continue;
        ComposeWindow(*it, Point{state->windowSpec.rect.left, state->windowSpec.rect.top}, clip,
                      area, Point{left, top});
    }
    if (monitors_.size() > 1) BlackenOffMonitors(area, Point{left, top}, clip);
}

// What windows drew where no monitor shows it (in a gap beside a smaller monitor) is not on
// the screen.
void SimDesktop::BlackenOffMonitors(PixelPlane& area, Point areaOrigin,
                                    const WindowRect& clip) const {
    std::vector<std::pair<std::int32_t, std::int32_t>> shown;  // columns [first, second)
    for (std::int32_t y = clip.top; y < clip.bottom; ++y) {
        shown.clear();
        for (const Monitor& monitor : monitors_) {
            if (y >= monitor.rect.top && y < monitor.rect.bottom) {
                shown.emplace_back(monitor.rect.left, monitor.rect.right);
            }
        }
        std::sort(shown.begin(), shown.end());
        Colour* row = area.Row(y - areaOrigin.y);
        std::int32_t x = clip.left;
        const auto blacken = [&](std::int32_t until) {
            const std::int32_t end = std::min(until, clip.right);
            if (x < end) {
                std::fill(row + (x - areaOrigin.x), row + (end - areaOrigin.x), Rgb(0, 0, 0));
            }
            x = std::max(x, end);
        };
        for (const auto& [from, to] : shown) {
            blacken(from);
            x = std::max(x, to);
        }
        blacken(clip.right);
    }
}

RgbImage SimDesktop::ComposeScreen() {
    return ComposeArea(virtualScreen_.left, virtualScreen_.top, virtualScreen_.Width(),
                       virtualScreen_.Height());
}

bool SimDesktop::SaveScreenshot(const std::string& path) {
    return WriteBmpFile(path, ComposeScreen());
}

RgbImage SimDesktop::WindowPixels(WindowHandle window) {
    Window* state = Find(window);
    if (state == nullptr) return {};
    Repaint(window, *state);
    state = Find(window);
    return state != nullptr ? state->pixels.ToImage() : RgbImage();
}

// ---- bitmaps ----

std::optional<DibBlock> SimDesktop::MakeBlock(std::int32_t width, std::int32_t height,
                                              std::uint16_t bitsPerPixel,
                                              std::uint32_t paletteSize) {
    const std::size_t bytes = DibBlockBytes(width, height, bitsPerPixel);
    if (bytes == 0) return std::nullopt;  // a size or depth MakeDibBlock refuses
    // The smallest freed allocation that holds the rows.
    auto best = freedBits_.end();
    for (auto it = freedBits_.begin(); it != freedBits_.end(); ++it) {
        if (it->capacity() >= bytes &&
            (best == freedBits_.end() || it->capacity() < best->capacity())) {
            best = it;
        }
    }
    if (best == freedBits_.end()) return MakeDibBlock(width, height, bitsPerPixel, paletteSize);
    std::optional<DibBlock> block = MakeDibBlock(width, height, bitsPerPixel, paletteSize, *best);
    freedBits_.erase(best);
    return block;
}

Bitmap SimDesktop::Adopt(DibBlock block) {
    const std::uintptr_t handle = nextBitmap_;
    nextBitmap_ += 4;
    bitmaps_.emplace(handle, std::move(block));
    return Bitmap(this, handle);
}

const DibBlock* SimDesktop::FindBitmapBlock(const Bitmap& bitmap) const {
    if (bitmap.Owner() != this) return nullptr;
    auto it = bitmaps_.find(bitmap.Handle());
    return it == bitmaps_.end() ? nullptr : &it->second;
}

std::optional<RgbImage> SimDesktop::BitmapPixels(const Bitmap& bitmap) const {
    const DibBlock* block = FindBitmapBlock(bitmap);
    if (block == nullptr) return std::nullopt;
    return DibBlockToImage(*block);
}

Bitmap SimDesktop::MakeBitmap(const RgbImage& image, std::uint16_t bitsPerPixel) {
    std::optional<DibBlock> block = DibBlockFromImage(image, bitsPerPixel);
    return block ? Adopt(std::move(*block)) : Bitmap();
}

void SimDesktop::RegisterBitmapResource(int id, const RgbImage& image) {
    registeredResources_[id] = image;
    NoteResourcesChanged();
}

void SimDesktop::SetResourceLoader(ResourceLoader loader) {
    resourceLoader_ = std::move(loader);
    NoteResourcesChanged();
}

Bitmap SimDesktop::CaptureScreen(std::int32_t left, std::int32_t top, std::int32_t width,
                                 std::int32_t height, bool& copied) {
    copied = false;
    std::optional<DibBlock> block = MakeBlock(width, height, 32, 0);
    if (!block) return Bitmap();
    if (!captureFails_ && !locked_ &&
        !IsEmpty(OnScreen(left, top, width, height, virtualScreen_))) {
        // Taken out while in use, so that a capture from inside a painter composes on its own.
        PixelPlane area = std::move(captureArea_);
        // BitBlt from the screen without CAPTUREBLT copies no layered window.
        Compose(left, top, width, height, false, area);
        for (std::int32_t y = 0; y < height; ++y) {
            WriteDib32Row(area.Row(y), width, block->RowFromTop(y));
        }
        captureArea_ = std::move(area);
        copied = true;
    }
    return Adopt(std::move(*block));
}

Bitmap SimDesktop::CopyBitmapArea(const Bitmap& source, std::int32_t left, std::int32_t top,
                                  std::int32_t width, std::int32_t height) {
    const DibBlock* from = FindBitmapBlock(source);
    if (from == nullptr) return Bitmap();
    std::optional<DibBlock> block =
        MakeBlock(width, height, from->BitsPerPixel(), from->header.biClrUsed);
    if (!block) return Bitmap();
    block->palette = from->palette;
    const WindowRect inside =
        OnScreen(left, top, width, height, WindowRect{0, 0, from->Width(), from->Height()});
    const std::uint16_t bpp = from->BitsPerPixel();
    for (std::int32_t y = inside.top; y < inside.bottom; ++y) {
        const std::uint8_t* in = from->RowFromTop(y);
        std::uint8_t* out = block->RowFromTop(y - top);
        if (bpp >= 8) {
            const std::size_t bytes = bpp / 8;
            std::memcpy(out + static_cast<std::size_t>(inside.left - left) * bytes,
                        in + static_cast<std::size_t>(inside.left) * bytes,
                        static_cast<std::size_t>(inside.Width()) * bytes);
        } else {
            for (std::int32_t x = inside.left; x < inside.right; ++x) {
                SetDibIndexAt(out, x - left, bpp, DibIndexAt(in, x, bpp));
            }
        }
    }
    return Adopt(std::move(*block));
}

std::optional<BitmapInfo> SimDesktop::DescribeBitmap(const Bitmap& bitmap) {
    const DibBlock* block = FindBitmapBlock(bitmap);
    if (block == nullptr) return std::nullopt;
    return BitmapInfo{block->Width(), block->Height(), block->BitsPerPixel()};
}

bool SimDesktop::ReadBitmapBits(const Bitmap& bitmap, const DibHeader& header, RgbQuad* palette,
                                std::uint8_t* bits) {
    const DibBlock* block = FindBitmapBlock(bitmap);
    return block != nullptr && ReadDibBlock(*block, header, palette, bits);
}

Bitmap SimDesktop::CreateDibBitmap(const DibHeader& header, const RgbQuad* palette,
                                   const std::uint8_t* bits) {
    std::optional<DibBlock> block = DibBlockFromHeader(header, palette, bits);
    return block ? Adopt(std::move(*block)) : Bitmap();
}

Bitmap SimDesktop::LoadBitmapResource(int id) {
    std::optional<RgbImage> image;
    if (auto it = registeredResources_.find(id); it != registeredResources_.end()) {
        image = it->second;
    } else if (resourceLoader_) {
        const std::vector<std::uint8_t> bytes = resourceLoader_(id);
        if (!bytes.empty()) image = DecodeBmp(bytes);
    }
    if (!image) return Bitmap();
    return MakeBitmap(*image, 32);
}

void SimDesktop::DeleteBitmap(std::uintptr_t handle) {
    auto node = bitmaps_.extract(handle);
    if (node.empty()) {
        ++badDeletes_;
        return;
    }
    // Kept for the next blocks: a few (captures of several areas may be alive together), none
    // bigger than a capture of the whole virtual screen, so that little memory stays held.
    constexpr std::size_t kKeptAllocations = 4;
    std::vector<std::uint8_t>& bits = node.mapped().bits;
    const std::size_t screenBytes = static_cast<std::size_t>(virtualScreen_.Width()) *
                                    static_cast<std::size_t>(virtualScreen_.Height()) * 4;
    if (bits.capacity() == 0 || bits.capacity() > screenBytes) return;
    if (freedBits_.size() == kKeptAllocations) {
        auto smallest = std::min_element(
            freedBits_.begin(), freedBits_.end(),
            [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
        if (smallest->capacity() >= bits.capacity()) return;
        freedBits_.erase(smallest);
    }
    freedBits_.push_back(std::move(bits));
}

}  // namespace platform::sim
