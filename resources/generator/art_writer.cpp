#include "resources/generator/art_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/bmp_file.h"
#include "resources/generator/art_catalogue.h"
#include "resources/generator/ico_file.h"
#include "resources/generator/icon_art.h"

namespace art {
namespace {

std::string NumberedName(const char* prefix, int id, const char* extension) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s_%04d.%s", prefix, id, extension);
    return buffer;
}

bool WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

std::string BitmapFileName(int id) { return NumberedName("bmp", id, "bmp"); }
std::string IconFileName(int id) { return NumberedName("icon", id, "ico"); }

std::string ResourceScriptLines() {
    std::string text =
        "// Bitmaps and icons drawn by resources/generator (./run art); do not edit by hand.\n";
    for (const ArtPiece& piece : ArtPieces()) {
        text += std::to_string(piece.id) + " BITMAP \"bitmaps/" + BitmapFileName(piece.id) + "\"\n";
    }
    for (const IconPiece& icon : IconPieces()) {
        text += std::to_string(icon.id) + " ICON \"icons/" + IconFileName(icon.id) + "\"\n";
    }
    return text;
}

bool WriteArt(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path root(folder);
    std::error_code ec;
    fs::create_directories(root / "bitmaps", ec);
    fs::create_directories(root / "icons", ec);
    for (const ArtPiece& piece : ArtPieces()) {
        const fs::path path = root / "bitmaps" / BitmapFileName(piece.id);
        if (!WriteBytes(path, platform::EncodeBmp24(DrawArtPiece(piece)))) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    for (const IconPiece& icon : IconPieces()) {
        std::vector<platform::RgbImage> sizes;
        for (std::int32_t size : kIconSizes) sizes.push_back(DrawIconPiece(icon, size));
        const fs::path path = root / "icons" / IconFileName(icon.id);
        if (!WriteBytes(path, EncodeIco(sizes, kIconClear))) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    const fs::path script = root / "art.rc";
    if (!WriteText(script, ResourceScriptLines())) {
        error = "cannot write " + script.string();
        return false;
    }
    return true;
}

}  // namespace art
