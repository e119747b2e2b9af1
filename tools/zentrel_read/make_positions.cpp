// zentrel-read-positions: writes the saved positions that zentrel-read's test reads. Each is a
// PNG screenshot of the practice table's browser window on the simulated desktop, and beside it
// NAME.expected.txt with what a reader must see there, taken from the practice game's own state
// (which elements it shows, each cell's look, the numbers it drew), never from a reading.
//
//   zentrel-read-positions OUTDIR        (the saved set lives in tests/game/positions)
//
// Lines of an expected file: "anchor X Y" (window coordinates), "mark N", "home found",
// "state" + the 130 flags, ten "row" lines of cell tokens (see board_text.h; "?" for a cell
// that a button of the page covers), and on the end screen "tokens N" and "score N". A line
// that is absent is not checked.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/state_string.h"
#include "game/element_table.h"
#include "platform/rgb_image.h"
#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "practice/renderer.h"
#include "practice/sim_host.h"
#include "resources/embedded_resources.h"
#include "tools/zentrel_read/board_text.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace {

using practice::CellFlags;
using practice::PracticeGame;

struct Position {
    const char* name;
    practice::GameConfig config;
    // Plays the game to the position.
    std::function<bool(practice::SimPracticeTable&)> play;
};

void Shoot(PracticeGame& game, int cell) {
    game.ClickContent(practice::CellClickPoint(cell % 10, cell / 10));
}

int OpenWater(const PracticeGame& game, int from) {
    for (int cell = from; cell < 100; ++cell) {
        if (game.TargetFleet().ShipAt(cell / 10, cell % 10) < 0 &&
            game.TargetCell(cell).base == practice::CellBase::kWater &&
            !game.TargetCell(cell).pod) {
            return cell;
        }
    }
    return -1;
}

int FirstPod(const PracticeGame& game) {
    for (int cell = 0; cell < 100; ++cell) {
        if (game.TargetCell(cell).pod) return cell;
    }
    return -1;
}

// Sinks the ship of length 2, hits the 5 twice, misses three times; pods come after every
// opponent turn and stay on the grid.
bool HitsMissesSunkAndPods(practice::SimPracticeTable& table) {
    PracticeGame& game = table.Game();
    for (int cell : game.TargetFleet().ShipNumber(5).Cells()) Shoot(game, cell);
    const std::vector<int> five = game.TargetFleet().ShipNumber(0).Cells();
    Shoot(game, five[1]);
    Shoot(game, five[2]);
    for (int i = 0; i < 3; ++i) Shoot(game, OpenWater(game, 20 * i));
    return FirstPod(game) >= 0;
}

// As above, then a pod is shot for a weapon and the pointer rests on the grid, which shows the
// weapon's preview (a row weapon: the row marker and its row).
bool WeaponPreview(practice::SimPracticeTable& table, practice::Weapon wanted) {
    if (!HitsMissesSunkAndPods(table)) return false;
    PracticeGame& game = table.Game();
    Shoot(game, FirstPod(game));
    if (game.HeldWeapon() != wanted) return false;
    game.SetPointer(practice::CellClickPoint(6, 7));
    return true;
}

// A hit and a miss, then a turn that runs out: the out-of-time question with both its buttons,
// which cover a few cells of the grid.
bool OutOfTime(practice::SimPracticeTable& table) {
    PracticeGame& game = table.Game();
    Shoot(game, game.TargetFleet().ShipNumber(2).Cells()[0]);
    Shoot(game, OpenWater(game, 0));
    game.Advance(game.Config().turnTimeLimitMs);
    return game.OutOfTimeAsked();
}

// Every ship sunk: the end screen with the tokens won and the score.
bool EndScreen(practice::SimPracticeTable& table) {
    PracticeGame& game = table.Game();
    for (int i = 0; i < 7; ++i) Shoot(game, OpenWater(game, 10 * i));
    for (const practice::Ship& ship : game.TargetFleet().Ships()) {
        for (int cell : ship.Cells()) Shoot(game, cell);
    }
    return game.CurrentScreen() == practice::Screen::kEnd && game.LastScore() > 0;
}

std::vector<Position> Positions() {
    std::vector<Position> positions;
    {
        practice::GameConfig config = practice::QuietGameConfig(11);
        config.supplyPodChance = 1.0;
        positions.push_back({"playing", config, HitsMissesSunkAndPods});
    }
    {
        practice::GameConfig config =
            practice::QuietGameConfig(1);  // the first seed that gives the weapon
        config.supplyPodChance = 1.0;
        config.playingMark = 222;
        positions.push_back({"row_weapon", config, [](practice::SimPracticeTable& table) {
                                 return WeaponPreview(table, practice::Weapon::kRow);
                             }});
    }
    {
        practice::GameConfig config = practice::QuietGameConfig(1);
        config.supplyPodChance = 1.0;
        config.playingMark = 232;
        positions.push_back({"block_weapon", config, [](practice::SimPracticeTable& table) {
                                 return WeaponPreview(table, practice::Weapon::kBlock);
                             }});
    }
    {
        practice::GameConfig config = practice::QuietGameConfig(5);
        config.turnTimeLimitMs = 1000;
        config.playingMark = 223;
        positions.push_back({"out_of_time", config, OutOfTime});
    }
    {
        practice::GameConfig config = practice::QuietGameConfig(17);
        config.endMark = 998;
        positions.push_back({"end", config, EndScreen});
    }
    {
        practice::GameConfig config = practice::QuietGameConfig(23);
        config.endMark = 997;
        positions.push_back({"end_short_mark", config, EndScreen});
    }
    return positions;
}

// The flags a reader must see on the target grid, after a row marker marks its row.
Board TruthBoard(const PracticeGame& game) {
    Board board(kBoardSquares);
    for (int cell = 0; cell < 100; ++cell) {
        const CellFlags flags = practice::ExpectedFlags(game.TargetCell(cell), cell % 10);
        Cell& s = board[static_cast<std::size_t>(cell)];
        s.hit = flags.hit;
        s.sunk = flags.sunk;
        s.miss = flags.miss;
        s.marked = flags.marked;
        s.rowMarker = flags.rowMarker;
        s.supply = flags.supply;
    }
    for (int cell = 0; cell < 100; cell += 10) {
        if (!board[static_cast<std::size_t>(cell)].rowMarker) continue;
        for (int right = cell + 1; right < cell + 10; ++right) {
            board[static_cast<std::size_t>(right)].marked = true;
        }
    }
    return board;
}

std::string TruthState(const PracticeGame& game) {
    StateString state;
    for (const game::ElementCheck& check : game::ElementChecks()) {
        state.Set(check.index, game.Shows(static_cast<int>(check.index)));
    }
    return state.Text();
}

void AppendPng(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

bool WriteFile(const std::string& path, const void* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

bool WritePng(const std::string& path, const platform::RgbImage& picture) {
    std::vector<unsigned char> rgb;
    rgb.reserve(picture.Pixels().size() * 3);
    for (const platform::Colour c : picture.Pixels()) {
        rgb.push_back(platform::RedOf(c));
        rgb.push_back(platform::GreenOf(c));
        rgb.push_back(platform::BlueOf(c));
    }
    std::vector<unsigned char> png;
    stbi_write_png_compression_level = 9;
    if (stbi_write_png_to_func(AppendPng, &png, picture.Width(), picture.Height(), 3, rgb.data(),
                               picture.Width() * 3) == 0) {
        return false;
    }
    return WriteFile(path, png.data(), png.size());
}

bool MakePosition(const Position& position, const std::string& folder) {
    // Seeds are tried from the given one on until the game reaches the position.
    for (std::uint64_t seed = position.config.seed; seed < position.config.seed + 200; ++seed) {
        platform::sim::SimDesktop desktop;
        const platform::ScopedSystem system(desktop);
        desktop.SetResourceLoader(resources::LoadEmbeddedBitmap);
        practice::SimTableOptions options;
        options.game = position.config;
        options.game.seed = seed;
        auto table = std::make_unique<practice::SimPracticeTable>(desktop, options);
        PracticeGame& game = table->Game();
        if (!position.play(*table)) continue;
        desktop.AdvanceClock(60);
        table->Sync();

        const platform::WindowRect rect = *desktop.WindowRectOf(table->BrowserWindow());
        const platform::RgbImage picture =
            desktop.ComposeArea(rect.left, rect.top, rect.Width(), rect.Height());
        const bool playing = game.CurrentScreen() == practice::Screen::kPlaying;
        const practice::PixelPoint anchor =
            playing ? practice::kPlayingAnchor : practice::kEndAnchor;
        const int mark = playing ? position.config.playingMark : position.config.endMark;

        std::string expected = "# What zentrel-read must see in " + std::string(position.name) +
                               ".png: the practice game's own state (seed " + std::to_string(seed) +
                               "), written by zentrel-read-positions.\n";
        expected += "anchor " + std::to_string(anchor.x + options.frame.left) + " " +
                    std::to_string(anchor.y + options.frame.top) + "\n";
        expected += "mark " + std::to_string(mark) + "\n";
        expected += "home found\n";
        expected += "state " + TruthState(game) + "\n";
        if (playing) {
            // A cell under a button of the page says nothing about itself: "?".
            auto rows = zentrel_read::BoardTokens(TruthBoard(game));
            for (const int cell : practice::CoveredCells(game)) rows[cell / 10][cell % 10] = "?";
            for (const auto& row : rows) {
                expected += "row " + zentrel_read::BoardRowText(row, 0) + "\n";
            }
        } else {
            expected += "tokens " + std::to_string(game.LastTokens()) + "\n";
            expected += "score " + std::to_string(game.LastScore()) + "\n";
        }
        table.reset();

        const std::string base = folder + "/" + position.name;
        if (!WritePng(base + ".png", picture) ||
            !WriteFile(base + ".expected.txt", expected.data(), expected.size())) {
            std::fprintf(stderr, "zentrel-read-positions: cannot write %s\n", base.c_str());
            return false;
        }
        std::printf("%s.png (seed %llu)\n", base.c_str(), static_cast<unsigned long long>(seed));
        return true;
    }
    std::fprintf(stderr, "zentrel-read-positions: no seed reaches the position %s\n",
                 position.name);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zentrel-read-positions OUTDIR\n");
        return 2;
    }
    bool all = true;
    for (const Position& position : Positions()) all = MakePosition(position, argv[1]) && all;
    return all ? 0 : 1;
}
