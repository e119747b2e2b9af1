// Reading screenshot files: BMP and PNG pictures come back pixel for pixel; empty, truncated,
// garbage and oversized files give a message that names the file and the fault, and never a
// crash (the sanitizers of the native test build watch the decoders).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/bmp_file.h"
#include "tests/tools/tools_fixture.h"
#include "tools/zentrel_read/png_decoder.h"
#include "tools/zentrel_read/screenshot_file.h"

namespace zentrel_read {
namespace {

using testing::EncodePng;
using testing::NoisePicture;

// Writes value as four bytes at offset at: most significant first when big is set (PNG order),
// least significant first otherwise (BMP order). For example, 0x01020304 gives 01 02 03 04 or 04
// 03 02 01. The caller must already have room for at + 4 bytes.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, bool big) {
    for (int i = 0; i < 4; ++i) {
        // Big-endian shifts run 24, 16, 8, 0, and little-endian shifts run 0, 8, 16, 24.
        const int shift = big ? 24 - 8 * i : 8 * i;
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> shift);
    }
}

// A short alias for DecodeScreenshot, so every case decodes bytes held in memory without touching
// the disk.
bool Decodes(const std::vector<std::uint8_t>& bytes, LoadedPicture& picture, std::string& error) {
    return DecodeScreenshot(bytes, picture, error);
}

// A 37 x 23 noise picture is encoded as BMP and as PNG with three, four and one channels. Each
// decode must report the format the bytes carry and, for colour, match the original pixel for
// pixel.
TEST(ScreenshotFile, BmpAndPngPicturesComeBackPixelForPixel) {
    const platform::RgbImage picture = NoisePicture(37, 23, 5);
    LoadedPicture loaded;
    std::string error;

    ASSERT_TRUE(Decodes(platform::EncodeBmp24(picture), loaded, error)) << error;
    EXPECT_EQ(loaded.format, PictureFormat::kBmp);
    EXPECT_EQ(loaded.image, picture);

    ASSERT_TRUE(Decodes(EncodePng(picture, 3), loaded, error)) << error;
    EXPECT_EQ(loaded.format, PictureFormat::kPng);
    EXPECT_EQ(loaded.image, picture);

    // An alpha channel is dropped; a grey picture gives equal red, green and blue.
    ASSERT_TRUE(Decodes(EncodePng(picture, 4), loaded, error)) << error;
    EXPECT_EQ(loaded.image, picture);
    // The grey case is checked at one pixel only: red, green and blue must all equal the
    // original's red at (3, 4).
    ASSERT_TRUE(Decodes(EncodePng(picture, 1), loaded, error)) << error;
    const std::uint8_t red = platform::RedOf(picture.At(3, 4));
    EXPECT_EQ(loaded.image.At(3, 4), platform::Rgb(red, red, red));
}

// Offset 22 is the height field of the BMP info header (14-byte file header plus 8). Writing -6
// there in two's complement marks the same rows as stored top row first.
TEST(ScreenshotFile, ATopDownBmpPassesTheSizeCheck) {
    const platform::RgbImage picture = NoisePicture(9, 6, 8);
    std::vector<std::uint8_t> bytes = platform::EncodeBmp24(picture);
    // A negative height: the same rows read top row first, i.e. the picture upside down.
    PutU32(bytes, 22, static_cast<std::uint32_t>(-6), false);
    LoadedPicture loaded;
    std::string error;
    ASSERT_TRUE(Decodes(bytes, loaded, error)) << error;
    ASSERT_EQ(loaded.image.Height(), 6);
    // Row 0 of the decode is row 5 of the original, the last of its six rows.
    EXPECT_EQ(loaded.image.At(2, 0), picture.At(2, 5));
}

// Each side may reach kMaxPictureSide; one more pixel on either side is refused. The other side
// stays 1, so each picture is only one row or column, and even the limit cases stay small in
// memory.
TEST(ScreenshotFile, PicturesUpToTheLimitAreReadAndLargerOnesRefused) {
    struct Case {
        const char* what;
        std::int32_t width, height;
        bool png;
        bool read;
    };
    const Case cases[] = {
        {"BMP at the width limit", kMaxPictureSide, 1, false, true},
        {"BMP at the height limit", 1, kMaxPictureSide, false, true},
        {"BMP one wider", kMaxPictureSide + 1, 1, false, false},
        {"BMP one higher", 1, kMaxPictureSide + 1, false, false},
        {"PNG at the width limit", kMaxPictureSide, 1, true, true},
        {"PNG one wider", kMaxPictureSide + 1, 1, true, false},
        {"PNG one higher", 1, kMaxPictureSide + 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::RgbImage picture(c.width, c.height, platform::Rgb(1, 2, 3));
        const std::vector<std::uint8_t> bytes =
            c.png ? EncodePng(picture, 3) : platform::EncodeBmp24(picture);
        LoadedPicture loaded;
        std::string error;
        // The decode must succeed exactly when c.read says so. A refusal must quote the limit as
        // 8000 x 8000.
        EXPECT_EQ(Decodes(bytes, loaded, error), c.read);
        if (c.read) {
            EXPECT_EQ(loaded.image, picture);
        } else {
            EXPECT_NE(error.find("at most 8000 x 8000"), std::string::npos) << error;
        }
    }
}

// Bad inputs are built from a valid 20 x 12 picture: headers rewritten to declare 100000 x 100000
// with no pixels behind them, random bytes with and without a signature, and cuts at several
// lengths. Each must be refused with the given words in its message and leave loaded.image empty.
TEST(ScreenshotFile, BadBytesGiveTheReason) {
    const platform::RgbImage picture = NoisePicture(20, 12, 3);
    const std::vector<std::uint8_t> bmp = platform::EncodeBmp24(picture);
    const std::vector<std::uint8_t> png = EncodePng(picture, 3);

    // Headers that declare a huge picture and carry no pixels at all.
    std::vector<std::uint8_t> hugeBmp(bmp.begin(), bmp.begin() + 54);
    // Offsets 18 and 22 are the info header's width and height, both little-endian.
    PutU32(hugeBmp, 18, 100000, false);
    PutU32(hugeBmp, 22, 100000, false);
    std::vector<std::uint8_t> hugeTopDownBmp = hugeBmp;
    // A top-down height of -100000: the message must still show the height as 100000.
    PutU32(hugeTopDownBmp, 22, static_cast<std::uint32_t>(-100000), false);
    // 33 bytes keep the 8-byte signature and the whole IHDR chunk (4 length, 4 type, 13 data, 4
    // checksum). Width and height sit at offsets 16 and 20, big-endian.
    std::vector<std::uint8_t> hugePng(png.begin(), png.begin() + 33);
    PutU32(hugePng, 16, 100000, true);
    PutU32(hugePng, 20, 100000, true);
    // 0x80000001 is 2147483649, negative as a signed 32-bit value. The expected message prints it
    // unsigned.
    std::vector<std::uint8_t> negativePng = hugePng;  // 2^31 and more
    PutU32(negativePng, 16, 0x80000001u, true);

    // A fixed seed gives the same garbage on every run.
    std::mt19937 random(9);
    std::vector<std::uint8_t> garbage(500);
    for (std::uint8_t& byte : garbage) byte = static_cast<std::uint8_t>(random());
    // 'x' makes the bytes start neither with "BM" nor with the PNG signature, so neither decoder
    // is chosen.
    garbage[0] = 'x';
    std::vector<std::uint8_t> bmpGarbage = garbage;
    bmpGarbage[0] = 'B';
    bmpGarbage[1] = 'M';
    PutU32(bmpGarbage, 14, 12, false);  // the old 12-byte header, which the decoder refuses
    // A valid signature followed by random bytes: format detection passes, and refusal must come
    // from the PNG decoder itself.
    std::vector<std::uint8_t> pngGarbage(png.begin(), png.begin() + 8);
    pngGarbage.insert(pngGarbage.end(), garbage.begin(), garbage.end());

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* saying;
    };
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"one byte", {'B'}, "neither a BMP nor a PNG"},
        {"garbage", garbage, "neither a BMP nor a PNG"},
        {"BM, an old header and garbage", bmpGarbage, "not a readable BMP"},
        {"BMP without its last byte", {bmp.begin(), bmp.end() - 1}, "not a readable BMP"},
        {"BMP header only", {bmp.begin(), bmp.begin() + 54}, "not a readable BMP"},
        {"BMP cut inside the header", {bmp.begin(), bmp.begin() + 20}, "not a readable BMP"},
        {"BMP of a huge size", hugeBmp, "a BMP of 100000 x 100000 pixels"},
        {"top-down BMP of a huge size", hugeTopDownBmp, "100000 x 100000"},
        {"PNG cut in half",
         {png.begin(), png.begin() + static_cast<long>(png.size() / 2)},
         "not a readable PNG"},
        {"PNG signature only", {png.begin(), png.begin() + 8}, "not a readable PNG"},
        {"PNG signature and garbage", pngGarbage, "not a readable PNG"},
        {"PNG of a huge size", hugePng, "a PNG of 100000 x 100000 pixels"},
        {"PNG of a size past 2^31", negativePng, "2147483649 x 100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedPicture loaded;
        std::string error;
        EXPECT_FALSE(Decodes(c.bytes, loaded, error));
        EXPECT_NE(error.find(c.saying), std::string::npos) << error;
        // A refused decode must leave no partial picture behind.
        EXPECT_TRUE(loaded.image.Empty());
    }
}

TEST(ScreenshotFile, EveryTruncationIsRefusedWithoutACrash) {
    const platform::RgbImage picture = NoisePicture(13, 7, 4);
    const std::vector<std::uint8_t> bmp = platform::EncodeBmp24(picture);
    const std::vector<std::uint8_t> png = EncodePng(picture, 3);
    // Every length from 0 to one byte short of the whole BMP is tried. No BMP cut may decode,
    // because the last pixel byte is already missing.
    for (std::size_t length = 0; length < bmp.size(); ++length) {
        LoadedPicture loaded;
        std::string error;
        EXPECT_FALSE(Decodes({bmp.begin(), bmp.begin() + static_cast<long>(length)}, loaded, error))
            << "BMP of " << length << " bytes";
    }
    // The last chunk (IEND: length, type, checksum) carries no pixels; stb_image stops at its
    // type. Every cut before it loses picture data.
    constexpr std::size_t kEndChunk = 12;
    // Written as an addition so that no unsigned subtraction is needed. The last length tried
    // leaves out all 12 IEND bytes plus one byte of the data before them.
    for (std::size_t length = 0; length + kEndChunk < png.size(); ++length) {
        LoadedPicture loaded;
        std::string error;
        EXPECT_FALSE(Decodes({png.begin(), png.begin() + static_cast<long>(length)}, loaded, error))
            << "PNG of " << length << " bytes";
    }
}

TEST(ScreenshotFile, DamagedBytesNeverCrash) {
    // Seeded random damage to a few bytes anywhere in the file: the decoders either refuse it
    // or give a picture of the declared size; the sanitizers catch any bad read or write.
    const platform::RgbImage picture = NoisePicture(31, 17, 6);
    const std::vector<std::uint8_t> originals[] = {platform::EncodeBmp24(picture),
                                                   EncodePng(picture, 3), EncodePng(picture, 4)};
    std::mt19937 random(12);
    for (const std::vector<std::uint8_t>& original : originals) {
        for (int trial = 0; trial < 400; ++trial) {
            std::vector<std::uint8_t> bytes = original;
            // random() % 4 lies in 0..3, so 1 to 4 bytes change. A change may write back the byte
            // that was already there.
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i) {
                // Positions and values come from the same seeded generator, so the whole run of
                // damage repeats exactly.
                bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
            }
            LoadedPicture loaded;
            std::string error;
            // A damaged file that still decodes must have a positive width and stay within the
            // size limit on both sides. A refusal must carry a message.
            if (Decodes(bytes, loaded, error)) {
                EXPECT_GT(loaded.image.Width(), 0);
                EXPECT_LE(loaded.image.Width(), kMaxPictureSide);
                EXPECT_LE(loaded.image.Height(), kMaxPictureSide);
            } else {
                EXPECT_FALSE(error.empty());
            }
        }
    }
}

// A PNG's chunks: length, type, data; the checksum is made when they are put together.
struct PngChunk {
    // The four type characters, for example "IDAT".
    std::string type;
    // The chunk's data only, without its length or checksum.
    std::vector<std::uint8_t> data;
};

// Walks the chunks after the 8-byte signature. Each chunk has a 4-byte big-endian length, a 4-byte
// type, its data and a 4-byte checksum, so the next starts 12 + length bytes on. The walk stops
// when fewer than 12 bytes remain and drops the checksums. It expects an encoder's output, whose
// lengths fit the bytes.
std::vector<PngChunk> SplitPng(const std::vector<std::uint8_t>& png) {
    std::vector<PngChunk> chunks;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = (std::uint32_t{png[at]} << 24) |
                                     (std::uint32_t{png[at + 1]} << 16) |
                                     (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
        const auto data = png.begin() + static_cast<long>(at + 8);
        chunks.push_back(PngChunk{std::string(png.begin() + static_cast<long>(at + 4), data),
                                  std::vector<std::uint8_t>(data, data + length)});
        at += 12 + length;
    }
    return chunks;
}

// The CRC-32 that PNG uses, over the type bytes and then the data. It starts from all ones, folds
// in each byte bit by bit with the reflected polynomial 0xEDB88320, and inverts the result at the
// end.
std::uint32_t PngCrc(const std::string& type, const std::vector<std::uint8_t>& data) {
    std::uint32_t crc = 0xFFFFFFFFU;
    const auto add = [&crc](std::uint8_t byte) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1U) ? 0xEDB88320U ^ (crc >> 1) : crc >> 1;
    };
    for (const char c : type) add(static_cast<std::uint8_t>(c));
    for (const std::uint8_t byte : data) add(byte);
    return crc ^ 0xFFFFFFFFU;
}

// Rebuilds a file from chunks: signature, then each chunk as length, type, data and a fresh
// checksum. Chunks can be added, split or reordered and still pass the checksum check, so only the
// change under test is damage.
std::vector<std::uint8_t> JoinPng(const std::vector<PngChunk>& chunks) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const PngChunk& chunk : chunks) {
        std::size_t at = png.size();
        // The buffer grows by four bytes first, because PutU32 overwrites bytes that must already
        // exist.
        png.resize(at + 4);
        PutU32(png, at, static_cast<std::uint32_t>(chunk.data.size()), true);
        png.insert(png.end(), chunk.type.begin(), chunk.type.end());
        png.insert(png.end(), chunk.data.begin(), chunk.data.end());
        at = png.size();
        png.resize(at + 4);
        PutU32(png, at, PngCrc(chunk.type, chunk.data), true);
    }
    return png;
}

// A valid encoding is split into IHDR, one IDAT and IEND. Files are rebuilt with empty IDATs
// placed around the data, the data split in two, trailing bytes, no image data at all, lengths
// that overrun the file, and an IEND cut short. Only damage must be refused.
TEST(ScreenshotFile, PngChunksAreCheckedBeforeDecoding) {
    // An empty image-data chunk is legal PNG, but stb_image copies it from a null buffer when it
    // comes first; a chunk that runs past the end is damage. The sanitizers watch the decoder.
    const platform::RgbImage picture = NoisePicture(9, 5, 7);
    const std::vector<PngChunk> chunks = SplitPng(EncodePng(picture, 3));
    ASSERT_EQ(chunks.size(), 3u);
    ASSERT_EQ(chunks[1].type, "IDAT");
    const PngChunk& header = chunks[0];
    const PngChunk& data = chunks[1];
    const PngChunk& end = chunks[2];
    const PngChunk emptyData{"IDAT", {}};
    // The first five data bytes and the rest. PNG joins consecutive IDAT data, so the two halves
    // carry the same compressed stream.
    const PngChunk half1{"IDAT", {data.data.begin(), data.data.begin() + 5}};
    const PngChunk half2{"IDAT", {data.data.begin() + 5, data.data.end()}};
    const PngChunk text{"tEXt", {'a', 0, 'b'}};

    std::vector<std::uint8_t> pastTheEnd = JoinPng({header, data, end});
    // Offset 33 is the length field of the chunk after IHDR (8 + 25). With a true data length n,
    // the file holds n + 16 bytes from the data on (data, checksum, IEND). A claimed n + 13 needs
    // n + 17, one byte too many.
    PutU32(pastTheEnd, 33, static_cast<std::uint32_t>(data.data.size() + 13), true);
    std::vector<std::uint8_t> hugeLength = JoinPng({header, text, data, end});
    // Here tEXt is the chunk at 33. 0xFFFFFFF0 is past 2^31, yet the message must say the chunk
    // runs past the end.
    PutU32(hugeLength, 33, 0xFFFFFFF0U, true);
    std::vector<std::uint8_t> endCut = JoinPng({header, data, end});
    // Dropping two bytes cuts into IEND's checksum.
    endCut.resize(endCut.size() - 2);
    std::vector<std::uint8_t> afterTheEnd = JoinPng({header, data, end});
    // Bytes after IEND must be ignored, not refused.
    afterTheEnd.insert(afterTheEnd.end(), {'x', 'y', 'z'});

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* saying;  // nullptr: read as the picture
    };
    // The last case keeps 40 bytes of pastTheEnd. The chunk at 33 needs its 8 length-and-type
    // bytes up to offset 41, so even its type is cut and the message names no type.
    const Case cases[] = {
        {"as written", JoinPng({header, data, end}), nullptr},
        {"an empty IDAT first", JoinPng({header, emptyData, data, end}), nullptr},
        {"empty IDATs around two halves",
         JoinPng({header, emptyData, half1, emptyData, half2, emptyData, end}), nullptr},
        {"bytes after IEND", afterTheEnd, nullptr},
        {"only an empty IDAT", JoinPng({header, emptyData, end}),
         "not a readable PNG file (no image data: its IDAT chunks hold no bytes)"},
        {"two empty IDATs", JoinPng({header, emptyData, emptyData, end}), "no image data"},
        {"no IDAT", JoinPng({header, end}), "no image data"},
        {"an IDAT past the end", pastTheEnd,
         "not a readable PNG file (the IDAT chunk at byte 33 runs past the end of the file)"},
        {"a length past 2^31", hugeLength, "the tEXt chunk at byte 33 runs past the end"},
        {"IEND cut short", endCut, "the IEND chunk at byte"},
        {"no IEND, cut inside a chunk's header",
         {pastTheEnd.begin(), pastTheEnd.begin() + 40},
         "the chunk at byte 33 runs past the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedPicture loaded;
        std::string error;
        const bool read = Decodes(c.bytes, loaded, error);
        if (c.saying == nullptr) {
            ASSERT_TRUE(read) << error;
            EXPECT_EQ(loaded.image.Pixels(), picture.Pixels());
        } else {
            EXPECT_FALSE(read);
            EXPECT_NE(error.find(c.saying), std::string::npos) << error;
            EXPECT_TRUE(loaded.image.Empty());
        }
    }
}

// stb_image names an unknown critical chunk by putting its type bytes before its message: a
// type that starts with a zero byte left an empty reason, others control characters.
TEST(ScreenshotFile, AnUnknownChunkTypeGivesAReasonFitToShow) {
    const platform::RgbImage picture = NoisePicture(9, 5, 7);
    const std::vector<PngChunk> chunks = SplitPng(EncodePng(picture, 3));
    ASSERT_EQ(chunks.size(), 3u);
    // Both types are four bytes long, and both first bytes have bit 5 clear, which PNG reads as a
    // critical chunk. So the decoder must refuse them, not skip them.
    for (const std::string& type : {std::string("\0ABC", 4), std::string("\x01\n\x1b]")}) {
        SCOPED_TRACE("chunk type of " + std::to_string(type.size()) + " bytes");
        const std::vector<std::uint8_t> bytes =
            JoinPng({chunks[0], PngChunk{type, {1, 2}}, chunks[1], chunks[2]});
        LoadedPicture loaded;
        std::string error;
        EXPECT_FALSE(Decodes(bytes, loaded, error));
        // Empty parentheses would mean the chunk's name was left blank in the reason.
        EXPECT_EQ(error.find("()"), std::string::npos) << error;
        for (const char c : error) {
            // Every byte of the message must be printable ASCII, from 0x20 to 0x7e.
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << static_cast<int>(c) << " in " << error;
        }
    }
}

// A paletted picture whose palette comes after an empty image-data chunk: the empty chunk is
// left out before stb_image sees the file, for its size as for its pixels, so both agree.
TEST(ScreenshotFile, AnEmptyImageChunkBeforeThePaletteIsLeftOutForTheSizeToo) {
    const std::vector<std::uint8_t> bytes = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x41, 0x02, 0x03, 0x00, 0x00,
        0x00, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x49, 0x44, 0x41, 0x54, 0xbf,
        0x5a, 0x4f, 0xf2, 0x00, 0x00, 0x00, 0x06, 0x50, 0x4c, 0x54, 0x45, 0xff, 0xff, 0xff,
        0xde, 0xe1, 0xe6, 0xdc, 0xd9, 0x4e, 0xa4, 0x00, 0x00, 0x00, 0x17, 0x49, 0x44, 0x41,
        0x54, 0x28, 0xcf, 0x63, 0x60, 0x18, 0x05, 0x54, 0x01, 0x8c, 0x44, 0x82, 0x51, 0x85,
        0xa3, 0x1a, 0x00, 0x10, 0xe9, 0xa0, 0x36, 0x05, 0x02, 0x81, 0x77, 0xf1, 0xde, 0x1b,
        0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x85, 0xae, 0x42};
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string error;
    // PngSize and DecodePng must agree on the size. DecodeScreenshot must then give the same image
    // as DecodePng.
    ASSERT_TRUE(PngSize(bytes, width, height, error)) << error;
    platform::RgbImage decoded;
    ASSERT_TRUE(DecodePng(bytes, decoded, error)) << error;
    EXPECT_EQ(decoded.Width(), width);
    EXPECT_EQ(decoded.Height(), height);
    LoadedPicture loaded;
    ASSERT_TRUE(Decodes(bytes, loaded, error)) << error;
    EXPECT_EQ(loaded.image, decoded);
}

// Loads real files from a temporary folder. Every refusal must start with the path and ": ", then
// name the problem. The good file shows that loading still works after the refusals.
TEST(ScreenshotFile, FileProblemsNameTheFile) {
    testing::TempFolder folder;
    const std::string empty = folder.Write("empty.png", {});
    const std::string text = folder.Write("notes.bmp", {'h', 'e', 'l', 'l', 'o'});
    const std::string good = folder.Write("good.png", EncodePng(NoisePicture(5, 5, 1), 3));
    struct Case {
        std::string path;
        const char* saying;
    };
    const Case cases[] = {
        {folder.File("missing.png"), "cannot open"},
        {folder.Path(), "cannot "},  // a folder: refused at opening or at reading
        {empty, "the file is empty"},
        {text, "neither a BMP nor a PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LoadedPicture loaded;
        std::string error;
        EXPECT_FALSE(LoadScreenshot(c.path, loaded, error));
        EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.saying), std::string::npos) << error;
    }
    LoadedPicture loaded;
    std::string error;
    EXPECT_TRUE(LoadScreenshot(good, loaded, error)) << error;
    // The good picture is 5 x 5, and its width is enough to show it was read.
    EXPECT_EQ(loaded.image.Width(), 5);
}

}  // namespace
}  // namespace zentrel_read
