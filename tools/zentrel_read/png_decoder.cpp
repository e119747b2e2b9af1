#include "tools/zentrel_read/png_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "tools/zentrel_read/screenshot_file.h"

// stb_image: PNG only, from memory, with the dimension limit of zentrel-read, and failure
// texts that say what went wrong.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 8000
// A damaged file may leave rows of the picture unwritten; with zeroed memory they come out
// black instead of whatever the memory held, so the same bytes always give the same picture.
namespace {
void* ReallocZeroed(void* pointer, std::size_t oldSize, std::size_t newSize) {
    void* grown = std::realloc(pointer, newSize);
    if (grown != nullptr && newSize > oldSize) {
        std::memset(static_cast<unsigned char*>(grown) + oldSize, 0, newSize - oldSize);
    }
    return grown;
}
}  // namespace
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(pointer, size) std::realloc(pointer, size)
#define STBI_REALLOC_SIZED(pointer, oldSize, newSize) ReallocZeroed(pointer, oldSize, newSize)
#define STBI_FREE(pointer) std::free(pointer)
#include <stb_image.h>

static_assert(STBI_MAX_DIMENSIONS == zentrel_read::kMaxPictureSide);

namespace zentrel_read {
namespace {

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

bool Fits(std::span<const std::uint8_t> bytes) {
    return bytes.size() <= static_cast<std::size_t>(std::numeric_limits<int>::max());
}

std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

// "the IDAT chunk at byte 33": the type when it is four letters, as every chunk type is.
std::string ChunkAt(std::span<const std::uint8_t> type, std::size_t at) {
    std::string name = "the ";
    const bool letters = type.size() == 4 && std::all_of(type.begin(), type.end(), [](auto c) {
                             return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                         });
    if (letters) name.append(type.begin(), type.end()).append(" ");
    return name + "chunk at byte " + std::to_string(at);
}

// Checks the chunk structure before stb_image sees the bytes: the signature, every chunk up to
// IEND (or the end of the file) within the file, and image data in the IDAT chunks. Empty IDAT
// chunks are legal but left out of `cleaned`: stb_image copies one that comes first from a null
// buffer. A palette of fewer than 256 colours is padded with black in `cleaned`: stb_image looks
// a pixel's colour up in a palette of 256 without checking the index against the colours given,
// so a damaged file would show whatever that memory held. `cleaned` stays empty when there is
// nothing to change.
bool CheckChunks(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& cleaned,
                 std::string& error) {
    constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr std::size_t kChunkFrame = 12;  // length, type, checksum
    if (bytes.size() < sizeof kSignature ||
        std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
        error = "no PNG signature";
        return false;
    }
    constexpr std::uint32_t kFullPalette = 256 * 3;
    std::uint64_t imageBytes = 0;
    bool emptyImageData = false;
    bool shortPalette = false;
    std::size_t at = sizeof kSignature;
    while (at < bytes.size()) {
        const std::span<const std::uint8_t> rest = bytes.subspan(at);
        const std::span<const std::uint8_t> type =
            rest.size() >= 8 ? rest.subspan(4, 4) : std::span<const std::uint8_t>();
        if (rest.size() < kChunkFrame || BigEndian32(rest, 0) > rest.size() - kChunkFrame) {
            error = ChunkAt(type, at) + " runs past the end of the file";
            return false;
        }
        const std::uint32_t length = BigEndian32(rest, 0);
        const bool imageData = std::memcmp(type.data(), "IDAT", 4) == 0;
        if (imageData) {
            imageBytes += length;
            emptyImageData = emptyImageData || length == 0;
        }
        if (std::memcmp(type.data(), "PLTE", 4) == 0 && length < kFullPalette && length % 3 == 0) {
            shortPalette = true;
        }
        at += kChunkFrame + length;
        if (std::memcmp(type.data(), "IEND", 4) == 0) break;
    }
    if (imageBytes == 0) {
        error = "no image data: its IDAT chunks hold no bytes";
        return false;
    }
    cleaned.clear();
    if (!emptyImageData && !shortPalette) return true;
    cleaned.assign(bytes.begin(), bytes.begin() + sizeof kSignature);
    for (std::size_t chunk = sizeof kSignature; chunk < at;) {
        const std::uint32_t length = BigEndian32(bytes, chunk);
        const std::size_t next = chunk + kChunkFrame + length;
        const bool empty = length == 0 && std::memcmp(bytes.data() + chunk + 4, "IDAT", 4) == 0;
        const bool palette = std::memcmp(bytes.data() + chunk + 4, "PLTE", 4) == 0 &&
                             length < kFullPalette && length % 3 == 0;
        if (palette) {
            // The length, the type and the colours given, black for the rest, the checksum (which
            // stb_image does not check).
            for (const int shift : {24, 16, 8, 0}) {
                cleaned.push_back(static_cast<std::uint8_t>(kFullPalette >> shift));
            }
            cleaned.insert(cleaned.end(), bytes.begin() + chunk + 4, bytes.begin() + next - 4);
            cleaned.insert(cleaned.end(), kFullPalette - length, 0);
            cleaned.insert(cleaned.end(), bytes.begin() + next - 4, bytes.begin() + next);
        } else if (!empty) {
            cleaned.insert(cleaned.end(), bytes.begin() + chunk, bytes.begin() + next);
        }
        chunk = next;
    }
    cleaned.insert(cleaned.end(), bytes.begin() + at, bytes.end());
    return true;
}

// stb_image's message, made fit to show: some of its messages begin with raw bytes of the file
// (an unknown chunk's type), so a zero byte may leave nothing and others control characters.
std::string Reason() {
    const char* reason = stbi_failure_reason();
    std::string shown;
    for (const char* c = reason; c != nullptr && *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        shown += byte >= 0x20 && byte < 0x7f ? static_cast<char>(byte) : '?';
    }
    return shown.find_first_not_of("? ") == std::string::npos ? "unknown failure" : shown;
}

}  // namespace

bool PngSize(std::span<const std::uint8_t> bytes, std::int32_t& width, std::int32_t& height,
             std::string& error) {
    if (!Fits(bytes)) {
        error = "file too large";
        return false;
    }
    // The bytes as DecodePng hands them to stb_image, so that both see the same file: stb_image
    // looks for a palette before the first image data, and an empty image-data chunk before the
    // palette would otherwise make the size unreadable while the picture decodes.
    std::vector<std::uint8_t> cleaned;
    if (!CheckChunks(bytes, cleaned, error)) return false;
    if (!cleaned.empty()) bytes = cleaned;
    int w = 0;
    int h = 0;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) ==
        0) {
        error = Reason();
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool DecodePng(std::span<const std::uint8_t> bytes, platform::RgbImage& out, std::string& error) {
    if (!Fits(bytes)) {
        error = "file too large";
        return false;
    }
    std::vector<std::uint8_t> cleaned;
    if (!CheckChunks(bytes, cleaned, error)) return false;
    if (!cleaned.empty()) bytes = cleaned;
    int w = 0;
    int h = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, StbFree> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 3));
    if (!pixels) {
        error = Reason();
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        error = "unexpected picture size";
        return false;
    }
    platform::RgbImage image(w, h);
    const stbi_uc* p = pixels.get();
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x, p += 3)
            image.Set(x, y, platform::Rgb(p[0], p[1], p[2]));
    }
    out = std::move(image);
    return true;
}

}  // namespace zentrel_read
