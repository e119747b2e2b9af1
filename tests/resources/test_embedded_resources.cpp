// The native build's embedded files are the committed files, under the catalogue's numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/bmp_file.h"
#include "resources/embedded_resources.h"
#include "resources/generator/art_catalogue.h"
#include "resources/generator/art_writer.h"
#include "resources/resource_ids.h"
#include "tests/source_tree.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path kCommitted = zentrel_test::SourceTreePath("resources");

TEST(EmbeddedResources, EveryBitmapIsTheCommittedFile) {
    std::vector<int> ids;
    for (const auto& piece : art::ArtPieces()) {
        SCOPED_TRACE(piece.name);
        ids.push_back(piece.id);
        const auto bytes = resources::EmbeddedBitmapFile(piece.id);
        const auto file = ReadAll(kCommitted / "bitmaps" / art::BitmapFileName(piece.id));
        ASSERT_FALSE(bytes.empty());
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.begin(), file.end()));
        const auto image = platform::DecodeBmp(bytes);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->Width(), piece.width);
        EXPECT_EQ(image->Height(), piece.height);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(resources::EmbeddedBitmapIds(), ids);
}

TEST(EmbeddedResources, EveryIconIsTheCommittedFile) {
    for (const auto& icon : art::IconPieces()) {
        SCOPED_TRACE(icon.name);
        const auto bytes = resources::EmbeddedIconFile(icon.id);
        const auto file = ReadAll(kCommitted / "icons" / art::IconFileName(icon.id));
        ASSERT_FALSE(bytes.empty());
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.begin(), file.end()));
    }
}

TEST(EmbeddedResources, KindsAndUnknownNumbersStayApart) {
    // 128 is an icon, not a bitmap; 1 is neither.
    EXPECT_TRUE(resources::EmbeddedBitmapFile(resources::kIconProgram).empty());
    EXPECT_FALSE(resources::EmbeddedIconFile(resources::kIconProgram).empty());
    EXPECT_TRUE(resources::EmbeddedBitmapFile(1).empty());
    EXPECT_TRUE(resources::LoadEmbeddedBitmap(1).empty());
    const auto copy = resources::LoadEmbeddedBitmap(resources::kBmpHomeIcon);
    const auto view = resources::EmbeddedBitmapFile(resources::kBmpHomeIcon);
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), view.begin(), view.end()));
}

}  // namespace
