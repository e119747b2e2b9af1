// The user's picture folder (screen/picture_folder.h) with a file bmp_NNNN.bmp of any bytes.
// Input: two bytes of the resource number, one byte of higher bits added to the number asked
// for (only the low 16 bits name the file), then the file's bytes. The folder is a temporary
// one of this process; a simulated desktop with a built-in picture for the number serves the
// template cache. No crash, and
//
// - LoadUserPicture takes the file exactly when it is a 24- or 32-bit BMP that DecodeBmp reads;
//   then the image is 24 bits with the picture's size and pixels (stored rows bottom-up), and
//   no problem is reported;
// - otherwise the image is empty and the one problem reported names the file, once however
//   often it is asked for;
// - a number without a file is no picture and no problem;
// - the template cache keeps the user's picture when it was taken, else the built-in one.

#include "screen/picture_folder.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <system_error>

#include "fuzz/fuzz_input.h"
#include "platform/bmp_file.h"
#include "platform/rgb_image.h"
#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "screen/cx_image.h"
#include "screen/template_cache.h"

namespace {

// A folder of this process under the system's temporary folder, removed at exit.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zentrel-fuzz-pictures-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// What the picture folder is used with: the platform for the built-in pictures.
struct Scene {
    TempFolder folder;
    platform::sim::SimDesktop desktop;
    platform::ScopedSystem installed{desktop};
};

// "bmp_" and the number with at least four digits.
std::string FileNameOf(std::uint16_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "bmp_%04u.bmp", static_cast<unsigned>(number));
    return name;
}

platform::RgbImage PictureOf(const screen::CxImage& image) {
    platform::RgbImage picture(static_cast<std::int32_t>(image.Width()),
                               static_cast<std::int32_t>(image.Height()));
    for (std::int32_t y = 0; y < picture.Height(); ++y) {
        for (std::int32_t x = 0; x < picture.Width(); ++x) {
            const platform::RgbQuad p = image.PixelAt(x, picture.Height() - 1 - y);
            picture.Set(x, y, platform::Rgb(p.rgbRed, p.rgbGreen, p.rgbBlue));
        }
    }
    return picture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scene scene;
    FUZZ_REQUIRE(!scene.folder.Path().empty(), "a temporary folder can be made");

    fuzz::ByteReader reader(data, size);
    const std::uint16_t number = reader.U16();
    const int asked = number | (reader.U8() << 16);
    const std::span<const std::uint8_t> bytes = reader.Rest();

    const std::filesystem::path path = scene.folder.Path() / FileNameOf(number);
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        FUZZ_REQUIRE(file.good(), "the picture file can be written");
    }
    const platform::RgbImage builtIn(3, 2, platform::Rgb(1, 2, 3));
    scene.desktop.RegisterBitmapResource(number, builtIn);
    screen::ClearPictureProblems();
    screen::SetPictureFolder(scene.folder.Path().string());

    // The bit count of the info header, at offset 28 of the file.
    const int bits = bytes.size() >= 30 ? bytes[28] | bytes[29] << 8 : 0;
    const bool trueColour = bits == 24 || bits == 32;
    const std::optional<platform::RgbImage> decoded = platform::DecodeBmp(bytes);
    const bool usable = trueColour && decoded.has_value();

    screen::CxImage image;
    const bool taken = screen::LoadUserPicture(asked, image);
    FUZZ_REQUIRE(taken == usable,
                 "LoadUserPicture takes exactly the 24- and 32-bit BMP files that DecodeBmp reads");
    if (taken) {
        FUZZ_REQUIRE(image.BitsPerPixel() == 24, "a user's picture is held at 24 bits");
        FUZZ_REQUIRE(PictureOf(image) == *decoded, "a user's picture has the file's pixels");
        FUZZ_REQUIRE(screen::PictureProblems().empty(), "a picture taken is no problem");
    } else {
        FUZZ_REQUIRE(image.Width() == 0 && image.Height() == 0 && image.RowData(0) == nullptr,
                     "a file refused leaves the image empty");
        const std::string expected =
            path.string() + ": not a readable 24- or 32-bit BMP file; using the built-in picture";
        FUZZ_REQUIRE(
            screen::PictureProblems().size() == 1 && screen::PictureProblems().front() == expected,
            "a file refused is reported once, by its path");
    }

    // Asked again: the same answer, and no second report of the same file.
    screen::CxImage again;
    FUZZ_REQUIRE(screen::LoadUserPicture(number, again) == taken,
                 "the same file gives the same answer");
    FUZZ_REQUIRE(screen::PictureProblems().size() == (taken ? 0u : 1u),
                 "a file is reported once however often it is asked for");

    // A number without a file: the built-in picture, silently.
    const std::uint16_t other = static_cast<std::uint16_t>(number + 1);
    std::error_code ignored;
    std::filesystem::remove(scene.folder.Path() / FileNameOf(other), ignored);
    screen::CxImage none;
    FUZZ_REQUIRE(!screen::LoadUserPicture(other, none) && none.Width() == 0,
                 "a number without a file has no user's picture");
    FUZZ_REQUIRE(screen::PictureProblems().size() == (taken ? 0u : 1u),
                 "a missing file is no problem");

    // The template search's picture: the user's when taken, else the built-in one.
    const platform::RgbImage kept = PictureOf(screen::TemplatePicture(number));
    FUZZ_REQUIRE(kept == (taken ? *decoded : builtIn),
                 "the template cache keeps the user's picture, else the built-in one");

    screen::SetPictureFolder("");
    std::filesystem::remove(path, ignored);
    return 0;
}
