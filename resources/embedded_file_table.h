#pragma once
// The table of files that the build embeds from resources/bitmaps and resources/icons, written
// into a generated source by embed_files.cmake. Read only through embedded_resources.h.

#include <cstddef>
#include <cstdint>

namespace resources {

enum class EmbeddedKind { kBitmap, kIcon };

struct EmbeddedFile {
    int id;
    EmbeddedKind kind;
    const std::uint8_t* data;
    std::size_t size;
};

extern const EmbeddedFile kEmbeddedFiles[];
extern const std::size_t kEmbeddedFileCount;

}  // namespace resources
