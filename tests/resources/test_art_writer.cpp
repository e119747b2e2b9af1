// The committed bitmaps, icons and resource-script lines are exactly what the generator draws
// today, and every committed bitmap has its catalogue size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/bmp_file.h"
#include "resources/generator/art_catalogue.h"
#include "resources/generator/art_writer.h"
#include "tests/source_tree.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class TempFolder {
public:
    TempFolder() {
        path_ = fs::temp_directory_path() /
                ("zentrel-art-" + std::to_string(static_cast<long>(::getpid())));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

const fs::path kCommitted = zentrel_test::SourceTreePath("resources");

std::vector<fs::path> GeneratedFiles() {
    std::vector<fs::path> files;
    for (const auto& piece : art::ArtPieces()) {
        files.push_back(fs::path("bitmaps") / art::BitmapFileName(piece.id));
    }
    for (const auto& icon : art::IconPieces()) {
        files.push_back(fs::path("icons") / art::IconFileName(icon.id));
    }
    files.push_back("art.rc");
    return files;
}

TEST(ArtWriter, RegeneratedFilesEqualTheCommittedOnes) {
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(art::WriteArt(folder.Path().string(), error)) << error;
    for (const fs::path& file : GeneratedFiles()) {
        SCOPED_TRACE(file.string());
        const auto fresh = ReadAll(folder.Path() / file);
        ASSERT_FALSE(fresh.empty());
        EXPECT_TRUE(fresh == ReadAll(kCommitted / file)) << "run ./run art and commit";
    }
}

TEST(ArtWriter, CommittedFoldersHoldNoOtherPictures) {
    std::set<std::string> expected;
    for (const fs::path& file : GeneratedFiles()) expected.insert(file.generic_string());
    for (const char* sub : {"bitmaps", "icons"}) {
        for (const auto& entry : fs::directory_iterator(kCommitted / sub)) {
            const std::string name = (fs::path(sub) / entry.path().filename()).generic_string();
            EXPECT_TRUE(expected.count(name) == 1) << name << " is not in the catalogue";
        }
    }
}

TEST(ArtWriter, CommittedBitmapsHaveTheirCatalogueSize) {
    for (const auto& piece : art::ArtPieces()) {
        SCOPED_TRACE(piece.name);
        const auto image = platform::ReadBmpFile(
            (kCommitted / "bitmaps" / art::BitmapFileName(piece.id)).string());
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->Width(), piece.width);
        EXPECT_EQ(image->Height(), piece.height);
        EXPECT_EQ(*image, art::DrawArtPiece(piece));
    }
}

TEST(ArtWriter, ScriptEmbedsEveryPieceUnderItsNumber) {
    const std::string script = art::ResourceScriptLines();
    EXPECT_NE(script.find("998 BITMAP \"bitmaps/bmp_0998.bmp\"\n"), std::string::npos);
    EXPECT_NE(script.find("156 BITMAP \"bitmaps/bmp_0156.bmp\"\n"), std::string::npos);
    EXPECT_NE(script.find("128 ICON \"icons/icon_0128.ico\"\n"), std::string::npos);
    std::size_t lines = 0;
    for (char c : script) lines += c == '\n' ? 1 : 0;
    EXPECT_EQ(lines, 1 + art::ArtPieces().size() + art::IconPieces().size());
}

TEST(ArtWriter, UnwritableFolderIsReported) {
    TempFolder folder;
    const fs::path blocker = folder.Path() / "file";
    std::ofstream(blocker) << "x";
    std::string error;
    EXPECT_FALSE(art::WriteArt((blocker / "inside").string(), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
