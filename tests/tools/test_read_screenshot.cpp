// zentrel-read's reading core on screenshots: the saved practice-table positions read as the
// practice game showed them (anchor, mark, state, board, numbers), a small screenshot padded and
// still read at its own coordinates, pictures without the game, and the best-match distance of
// an element that is not found.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "engine/board.h"
#include "game/element_table.h"
#include "game/game_screen.h"
#include "platform/bmp_file.h"
#include "platform/resample.h"
#include "resources/embedded_resources.h"
#include "screen/capture.h"
#include "tests/page/colour_shift.h"
#include "tests/source_tree.h"
#include "tests/tools/tools_fixture.h"
#include "tools/zentrel_read/board_text.h"
#include "tools/zentrel_read/match_distance.h"
#include "tools/zentrel_read/pictures_in_use.h"
#include "tools/zentrel_read/read_report.h"
#include "tools/zentrel_read/read_screenshot.h"
#include "tools/zentrel_read/screenshot_file.h"
#include "tools/zentrel_read/screenshot_window.h"

namespace zentrel_read {
namespace {

const std::string kPositions = zentrel_test::SourceTreePath("tests/game/positions").string();

// What NAME.expected.txt says must be read (see zentrel-read-positions).
struct Expected {
    std::optional<platform::Point> anchor;
    int mark = 0;
    bool home = false;
    std::string state;
    std::vector<std::string> rows;
    std::optional<int> tokens;
    std::optional<int> score;
};

Expected ReadExpected(const std::string& path) {
    Expected expected;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "anchor") {
            platform::Point p;
            words >> p.x >> p.y;
            expected.anchor = p;
        } else if (key == "mark") {
            words >> expected.mark;
        } else if (key == "home") {
            expected.home = true;
        } else if (key == "state") {
            words >> expected.state;
        } else if (key == "row") {
            expected.rows.push_back(line.substr(4));
        } else if (key == "tokens") {
            expected.tokens.emplace();
            words >> *expected.tokens;
        } else if (key == "score") {
            expected.score.emplace();
            words >> *expected.score;
        }
    }
    return expected;
}

platform::RgbImage LoadPosition(const std::string& name) {
    LoadedPicture picture;
    std::string error;
    EXPECT_TRUE(LoadScreenshot(kPositions + "/" + name + ".png", picture, error)) << error;
    return picture.image;
}

class ScreenshotReading : public ::testing::Test {};

TEST_F(ScreenshotReading, SavedPositionsReadAsThePracticeGameShowedThem) {
    const char* const names[] = {"playing",     "row_weapon", "block_weapon",
                                 "out_of_time", "end",        "end_short_mark"};
    std::set<char> letters;  // every letter some expected board holds
    std::set<int> marks;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const Expected expected = ReadExpected(kPositions + "/" + name + ".expected.txt");
        ASSERT_EQ(expected.state.size(), 130u) << "no expected state";
        ASSERT_TRUE(expected.anchor.has_value());

        const Findings reading = ReadScreenshotFile(kPositions + "/" + name + ".png", "");
        ASSERT_EQ(reading.status, kStatusAnchorFound) << reading.error;
        const ReadReport& report = reading.report;
        ASSERT_TRUE(reading.screenshot.has_value());
        EXPECT_EQ(reading.screenshot->format, PictureFormat::kPng);
        EXPECT_FALSE(reading.screenshot->padded);
        EXPECT_TRUE(reading.pictureProblems.empty());

        EXPECT_EQ(report.anchor, *expected.anchor);
        EXPECT_EQ(report.anchorMark, expected.mark);
        marks.insert(report.anchorMark);
        EXPECT_EQ(report.homeIconFound, expected.home);
        EXPECT_EQ(report.state, expected.state);
        EXPECT_EQ(report.endScreen, expected.state[111] == 'X');
        for (const ElementReport& element : report.elements) {
            EXPECT_EQ(element.seen, expected.state[element.index] == 'X') << element.name;
            // Only what was not seen is measured.
            EXPECT_EQ(element.distances.empty(), element.seen) << element.name;
        }

        if (!expected.rows.empty()) {
            const auto rows = BoardTokens(report.board);
            ASSERT_EQ(rows.size(), expected.rows.size());
            for (std::size_t row = 0; row < rows.size(); ++row) {
                std::istringstream tokens(expected.rows[row]);
                std::string token;
                for (std::size_t column = 0; column < rows[row].size(); ++column) {
                    ASSERT_TRUE(tokens >> token) << "row " << row;
                    // "?": a cell that a button of the page covers.
                    if (token == "?") continue;
                    EXPECT_EQ(rows[row][column], token) << "row " << row << " column " << column;
                    for (const char c : token) letters.insert(c);
                }
            }
        }
        if (expected.tokens) {
            EXPECT_EQ(report.tokens, *expected.tokens);
        }
        if (expected.score) {
            EXPECT_EQ(report.score, *expected.score);
        }
    }
    // The saved set shows every kind of cell and both kinds of anchor.
    for (const char c : {'.', 'o', 'x', '#', '+', 'm', 'r'}) {
        EXPECT_TRUE(letters.count(c)) << "no saved board shows '" << c << "'";
    }
    EXPECT_TRUE(marks.count(998) && marks.count(157)) << "an edge mark and a corner mark";
}

// On a screen that shows every colour a little off (shifted by +1 or -2, or cut to 5-6-5 and
// widened again), every saved position reads exactly as its original: the same anchor, mark,
// flags, board and end-screen numbers.
TEST_F(ScreenshotReading, SavedPositionsWithShiftedColoursReadAsTheOriginals) {
    const char* const names[] = {"playing",     "row_weapon", "block_weapon",
                                 "out_of_time", "end",        "end_short_mark"};
    for (const char* name : names) {
        const LoadedPicture original{LoadPosition(name), PictureFormat::kPng};
        const Findings exact = ReadScreenshotPicture(original, name, "");
        ASSERT_EQ(exact.status, kStatusAnchorFound) << name;
        for (const page::testing::ColourShift& shift : page::testing::kColourShifts) {
            SCOPED_TRACE(std::string(name) + " shifted " + shift.name);
            const LoadedPicture shifted{page::testing::Shifted(original.image, shift),
                                        PictureFormat::kPng};
            const Findings reading = ReadScreenshotPicture(shifted, name, "");
            ASSERT_EQ(reading.status, kStatusAnchorFound);
            EXPECT_EQ(reading.report.anchor, exact.report.anchor);
            EXPECT_EQ(reading.report.anchorMark, exact.report.anchorMark);
            EXPECT_EQ(reading.report.state, exact.report.state);
            EXPECT_EQ(BoardTokens(reading.report.board), BoardTokens(exact.report.board));
            EXPECT_EQ(reading.report.tokens, exact.report.tokens);
            EXPECT_EQ(reading.report.score, exact.report.score);
        }
    }
}

// A saved position shown larger, as a browser on a display scale shows it: no anchor, and the
// scale it shows at is told, within an eighth.
TEST_F(ScreenshotReading, ASavedPositionAtADisplayScaleTellsItsScale) {
    const platform::RgbImage original = LoadPosition("playing");
    for (const int scale : {12500, 15000, 20000}) {
        SCOPED_TRACE(scale);
        const LoadedPicture scaled{
            platform::Resampled(original, scale, platform::Resample::kBilinear),
            PictureFormat::kPng};
        const Findings reading = ReadScreenshotPicture(scaled, "playing", "");
        EXPECT_FALSE(reading.report.anchorFound);
        EXPECT_LE(std::abs(reading.report.pageScale - scale), scale / 8)
            << reading.report.pageScale;
    }
}

// An exact page is read exactly: one element's picture a unit off, with the anchor and the rest
// of the page as the game draws them, is not seen.
TEST_F(ScreenshotReading, OnAnExactPageAPictureOneUnitOffIsNotSeen) {
    const LoadedPicture original{LoadPosition("playing"), PictureFormat::kPng};
    const Findings exact = ReadScreenshotPicture(original, "playing", "");
    ASSERT_EQ(exact.status, kStatusAnchorFound);
    // The first element the position shows (a fleet bar of the playing screen).
    const ElementReport* shown = nullptr;
    for (const ElementReport& element : exact.report.elements) {
        if (element.seen && shown == nullptr) shown = &element;
    }
    ASSERT_NE(shown, nullptr);
    const std::size_t index = shown->index;
    const game::ElementCheck& check = *game::ElementCheckFor(index);
    LoadedPicture changed = original;
    const platform::Point anchor = exact.report.anchor;
    for (std::int32_t y = anchor.y + check.area.top; y <= anchor.y + check.area.bottom; ++y) {
        for (std::int32_t x = anchor.x + check.area.left; x <= anchor.x + check.area.right; ++x) {
            changed.image.Set(x, y, platform::Shown(changed.image.At(x, y), {1, false}));
        }
    }
    const Findings reading = ReadScreenshotPicture(changed, "playing", "");
    ASSERT_EQ(reading.status, kStatusAnchorFound);
    EXPECT_EQ(reading.report.state[index], '.') << shown->name;
    std::string others = reading.report.state;
    std::string before = exact.report.state;
    others[index] = before[index] = '-';
    EXPECT_EQ(others, before);
}

// Once the anchor is known a pass copies from the screen only what it reads: on every saved
// position it reads the state, board and end-screen numbers that a pass copying the whole
// window reads, and copies far fewer pixels.
TEST_F(ScreenshotReading, SavedPositionsReadTheSameFromTheAreasAsFromTheWholeWindow) {
    for (const char* name :
         {"playing", "row_weapon", "block_weapon", "out_of_time", "end", "end_short_mark"}) {
        SCOPED_TRACE(name);
        LoadedPicture picture;
        std::string error;
        ASSERT_TRUE(LoadScreenshot(kPositions + "/" + name + ".png", picture, error)) << error;
        const ScreenshotDesktop desktop(picture.image);
        const SettingsRecord settings;
        game::GameScreen reader(settings);
        ASSERT_TRUE(ReadWhatZentrelSees(reader).anchorFound);
        struct PassResult {
            StateString state;
            std::vector<std::vector<std::string>> board;
            int tokens = -1;
            int score = -1;
        };
        const auto read = [&](bool whole) {
            reader.UseWholeWindowSnapshots(whole);
            PassResult reading;
            const Reading pass = reader.Read();
            reading.state = pass.flags;
            reading.board = BoardTokens(pass.board);
            if (reading.state.IsSet(111)) {
                reading.tokens = reader.ReadGameTokens();
                reading.score = reader.ReadGameScore();
            }
            return reading;
        };
        const PassResult whole = read(true);
        const screen::BitmapSize size = screen::GetBitmapSize(reader.WindowSnapshot());
        const PassResult areas = read(false);
        ASSERT_TRUE(reader.WindowSnapshot().InAreas());
        EXPECT_LT(reader.WindowSnapshot().AreaPixels() * 2, std::int64_t{size.width} * size.height);
        EXPECT_EQ(areas.state.Text(), whole.state.Text());
        EXPECT_EQ(areas.board, whole.board);
        EXPECT_EQ(areas.tokens, whole.tokens);
        EXPECT_EQ(areas.score, whole.score);
    }
}

TEST_F(ScreenshotReading, ASmallScreenshotIsPaddedAndReadAtItsOwnCoordinates) {
    const Expected expected = ReadExpected(kPositions + "/end.expected.txt");
    ASSERT_TRUE(expected.anchor.has_value());
    // A cut of 440 x 390 pixels with the anchor at (200, 200): the edge mark and its
    // surroundings (the dark band up to 140 pixels to the right, orange up to 28 pixels above
    // or below) are inside it.
    LoadedPicture cut;
    cut.format = PictureFormat::kPng;
    cut.image = testing::Crop(LoadPosition("end"), expected.anchor->x - 200,
                              expected.anchor->y - 200, 440, 390);
    const Findings reading = ReadScreenshotPicture(cut, "cut", "");
    ASSERT_EQ(reading.status, kStatusAnchorFound);
    EXPECT_TRUE(reading.screenshot->padded);
    EXPECT_EQ(reading.screenshot->width, 440);
    EXPECT_EQ(reading.report.windowWidth, kMinWindowWidth);
    EXPECT_EQ(reading.report.windowHeight, kMinWindowHeight);
    EXPECT_EQ(reading.report.anchor, (platform::Point{200, 200}));
    EXPECT_EQ(reading.report.anchorMark, 998);
    EXPECT_TRUE(reading.report.endScreen);
}

TEST_F(ScreenshotReading, PicturesWithoutTheGameFindNoAnchor) {
    struct Case {
        const char* what;
        platform::RgbImage picture;
        bool padded;
    };
    const Case cases[] = {
        {"small and black", platform::RgbImage(300, 200), true},
        {"one pixel", platform::RgbImage(1, 1, platform::Rgb(255, 150, 0)), true},
        {"noise", testing::NoisePicture(700, 500, 2), false},
        {"a wide strip", testing::NoisePicture(1200, 30, 3), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedPicture loaded;
        loaded.image = c.picture;
        const Findings reading = ReadScreenshotPicture(loaded, c.what, "");
        EXPECT_EQ(reading.status, kStatusAnchorNotFound);
        EXPECT_EQ(reading.screenshot->padded, c.padded);
        EXPECT_FALSE(reading.report.anchorFound);
        // Every search region was tried once.
        EXPECT_EQ(reading.report.searchSteps, (std::vector<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(reading.report.state, std::string(130, '.'));
        EXPECT_TRUE(reading.report.board.empty());
    }
}

TEST_F(ScreenshotReading, BadFilesGiveStatusTwoAndNameTheFile) {
    testing::TempFolder folder;
    const std::vector<std::uint8_t> png = testing::ReadBytes(kPositions + "/playing.png");
    ASSERT_FALSE(png.empty());
    const std::vector<std::uint8_t> bmp = platform::EncodeBmp24(testing::NoisePicture(40, 30, 1));
    const std::string files[] = {
        folder.Write("empty.png", {}),
        folder.Write("cut.png", {png.begin(), png.begin() + static_cast<long>(png.size() / 3)}),
        folder.Write("cut.bmp", {bmp.begin(), bmp.begin() + static_cast<long>(bmp.size() / 2)}),
        folder.Write("garbage.png", {'G', 'I', 'F', '8', '9', 'a', 0, 1, 2}),
        folder.File("missing.bmp"),
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const Findings reading = ReadScreenshotFile(file, "");
        EXPECT_EQ(reading.status, kStatusBadInput);
        EXPECT_EQ(reading.error.rfind(file + ": ", 0), 0u) << reading.error;
    }
}

TEST_F(ScreenshotReading, PicturesFromTheFolderTakeThePlaceOfTheBuiltInOnes) {
    testing::TempFolder folder;
    // The corner mark 157 replaced by a plain picture of its size, which the page does not
    // show: the playing screen's anchor is no longer found.
    const std::optional<platform::RgbImage> mark =
        platform::DecodeBmp(resources::EmbeddedBitmapFile(157));
    ASSERT_TRUE(mark.has_value());
    ASSERT_TRUE(platform::WriteBmpFile(
        folder.File("bmp_0157.bmp"),
        platform::RgbImage(mark->Width(), mark->Height(), platform::Rgb(255, 0, 255))));
    // An unreadable home icon: the built-in one is used, and the file is named.
    folder.Write("bmp_0988.bmp", {'B', 'M', 1, 2, 3});
    folder.Write("notes.txt", {'x'});

    const std::string playing = kPositions + "/playing.png";
    const Findings replaced = ReadScreenshotFile(playing, folder.Path());
    EXPECT_EQ(replaced.status, kStatusAnchorNotFound);
    EXPECT_TRUE(replaced.pictures.exists);
    EXPECT_EQ(replaced.pictures.replaced, (std::vector<int>{157, 988}));
    ASSERT_EQ(replaced.pictureProblems.size(), 1u);
    EXPECT_NE(replaced.pictureProblems[0].find("bmp_0988.bmp"), std::string::npos);
    EXPECT_TRUE(replaced.report.homeIconFound);

    // The folder was the reading's only: without it the same screenshot reads as usual.
    const Findings usual = ReadScreenshotFile(playing, "");
    EXPECT_EQ(usual.status, kStatusAnchorFound);
    EXPECT_EQ(usual.report.anchorMark, 157);
    EXPECT_TRUE(usual.pictureProblems.empty());
    EXPECT_FALSE(usual.pictures.exists);

    // A second reading with the folder names the unreadable file again.
    EXPECT_EQ(ReadScreenshotFile(playing, folder.Path()).pictureProblems.size(), 1u);
}

TEST(PicturesFolder, ListsTheFilesThatReplaceAPicture) {
    testing::TempFolder folder;
    for (const char* name : {"bmp_0157.bmp", "bmp_65535.bmp", "bmp_2001.bmp", "bmp_157.bmp",
                             "bmp_00157.bmp", "bmp_0157.BMP", "bmp_01a7.bmp", "notes.txt"}) {
        folder.Write(name, {'x'});
    }
    const PicturesFolderInfo info = LookAtPicturesFolder(folder.Path());
    EXPECT_TRUE(info.exists);
    EXPECT_EQ(info.replaced, (std::vector<int>{157, 2001, 65535}));

    const PicturesFolderInfo missing = LookAtPicturesFolder(folder.File("none"));
    EXPECT_FALSE(missing.exists);
    EXPECT_TRUE(missing.replaced.empty());
    EXPECT_FALSE(LookAtPicturesFolder("").exists);
}

// The best match of resource `id` in `area` of `picture` shown as a screenshot.
MatchDistance DistanceIn(const platform::RgbImage& picture, const screen::Rect& area, int id) {
    ScreenshotDesktop desktop(picture);
    screen::CaptureSource captures;
    EXPECT_TRUE(screen::SnapshotWindow(captures, desktop.Window()));
    return BestMatchDistance(captures, desktop.Window(), area, id);
}

TEST_F(ScreenshotReading, BestMatchDistanceCountsTheTemplatePixelsThatDiffer) {
    // The first-turn light (7 x 7) on noise at (30, 40), with three of its pixels changed.
    const std::optional<platform::RgbImage> light =
        platform::DecodeBmp(resources::EmbeddedBitmapFile(249));
    ASSERT_TRUE(light.has_value());
    ASSERT_EQ(light->Width(), 7);
    ASSERT_EQ(light->Height(), 7);
    platform::RgbImage picture = testing::NoisePicture(500, 450, 4);
    testing::Paste(picture, *light, 30, 40);
    EXPECT_EQ(DistanceIn(picture, {20, 30, 60, 70}, 249).differing, 0);

    picture.Set(30, 40, light->At(0, 0) ^ 0x010101);
    picture.Set(36, 46, light->At(6, 6) ^ 0x800000);
    picture.Set(33, 43, light->At(3, 3) ^ 0x000001);
    struct Case {
        const char* what;
        screen::Rect area;
        int picture;
        bool searched;
    };
    const Case cases[] = {
        {"around it", {20, 30, 60, 70}, 249, true},
        {"exactly its place", {30, 40, 36, 46}, 249, true},
        {"smaller than the picture", {30, 40, 35, 46}, 249, false},
        {"no such picture", {20, 30, 60, 70}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MatchDistance d = DistanceIn(picture, c.area, c.picture);
        EXPECT_EQ(d.searched, c.searched);
        if (!c.searched) continue;
        EXPECT_EQ(d.differing, 3);
        EXPECT_EQ(d.pixels, 49);
        EXPECT_EQ(d.centre, (platform::Point{33, 43}));
    }
}

}  // namespace
}  // namespace zentrel_read
