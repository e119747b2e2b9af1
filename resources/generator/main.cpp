// zentrel-art: draws every bitmap and icon of the catalogue into a resources folder.
//   zentrel-art RESOURCES_FOLDER
#include <cstdio>
#include <string>

#include "resources/generator/art_catalogue.h"
#include "resources/generator/art_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zentrel-art RESOURCES_FOLDER\n");
        return 2;
    }
    std::string error;
    if (!art::WriteArt(argv[1], error)) {
        std::fprintf(stderr, "zentrel-art: %s\n", error.c_str());
        return 1;
    }
    std::printf("zentrel-art: %zu bitmaps and %zu icons written to %s\n", art::ArtPieces().size(),
                art::IconPieces().size(), argv[1]);
    return 0;
}
