#include "resources/embedded_resources.h"

#include <algorithm>

#include "resources/embedded_file_table.h"

namespace resources {
namespace {

std::span<const std::uint8_t> FindFile(int id, EmbeddedKind kind) {
    for (std::size_t i = 0; i < kEmbeddedFileCount; ++i) {
        const EmbeddedFile& file = kEmbeddedFiles[i];
        if (file.id == id && file.kind == kind) return {file.data, file.size};
    }
    return {};
}

}  // namespace

std::span<const std::uint8_t> EmbeddedBitmapFile(int id) {
    return FindFile(id, EmbeddedKind::kBitmap);
}

std::span<const std::uint8_t> EmbeddedIconFile(int id) { return FindFile(id, EmbeddedKind::kIcon); }

std::vector<int> EmbeddedBitmapIds() {
    std::vector<int> ids;
    for (std::size_t i = 0; i < kEmbeddedFileCount; ++i) {
        if (kEmbeddedFiles[i].kind == EmbeddedKind::kBitmap) ids.push_back(kEmbeddedFiles[i].id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<std::uint8_t> LoadEmbeddedBitmap(int id) {
    const std::span<const std::uint8_t> file = EmbeddedBitmapFile(id);
    return {file.begin(), file.end()};
}

}  // namespace resources
