// Speed of the game reader on the simulated desktop with the practice table showing its
// playing screen, the anchor found: a whole reading pass (window snapshot included), the same
// pass's work after the snapshot (popup lookup, element searches, board), the snapshot alone,
// and the element searches (on a snapshot of the benchmark's own) and the board reading alone. Each
// benchmark checks its answer against the table, so a change that breaks the reading shows as an
// error rather than as a speed-up.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "engine/board.h"
#include "engine/state_positions.h"
#include "engine/state_string.h"
#include "game/anchor_marks.h"
#include "game/element_table.h"
#include "game/game_page.h"
#include "game/game_screen.h"
#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "practice/game.h"
#include "practice/sim_host.h"
#include "resources/embedded_resources.h"
#include "screen/capture.h"
#include "screen/colour.h"
#include "screen/template_search.h"
#include "screen/window_finder.h"

namespace {

// A quiet game at the player's turn: every fleet bar, both turn lights and the grid-ready
// mark show; a few shots put hits, misses and a sunk ship on the grid.
practice::GameConfig QuietGame() { return practice::QuietGameConfig(3); }

// The desktop, the table and a reader that has found the anchor, for one benchmark.
class PlayingTable {
public:
    PlayingTable() : installed_(desktop_) {
        desktop_.SetResourceLoader(resources::LoadEmbeddedBitmap);
        practice::SimTableOptions options;
        options.game = QuietGame();
        table_ = std::make_unique<practice::SimPracticeTable>(desktop_, options);
        practice::PracticeGame& game = table_->Game();
        for (int cell : game.TargetFleet().ShipNumber(5).Cells()) Shoot(cell);
        Shoot(game.TargetFleet().ShipNumber(0).Cells()[0]);
        for (int cell = 0, misses = 0; cell < 100 && misses < 8; ++cell) {
            if (game.TargetFleet().ShipAt(cell / 10, cell % 10) < 0) {
                Shoot(cell);
                ++misses;
            }
        }
        table_->Sync();
        reader_ = std::make_unique<game::GameScreen>(settings_);
        for (int pass = 0; pass < 8 && !reader_->IsGameAreaLocated(); ++pass) {
            reader_->Read();
        }
        reader_->Read();
        screen::SnapshotWindow(captures_, reader_->GameWindow());
    }
    ~PlayingTable() {
        reader_.reset();
        table_.reset();
    }

    game::GameScreen& Reader() { return *reader_; }
    // The benchmark's own picture of the window the reader read, taken after its last pass.
    screen::CaptureSource& Captures() { return captures_; }
    practice::PracticeGame& Game() { return table_->Game(); }

    // The positions the playing screen shows, as the table has it.
    bool StateAsShown(const StateString& state) {
        for (const game::ElementCheck& check : game::ElementChecks()) {
            if (state.IsSet(check.index) != Game().Shows(static_cast<int>(check.index))) {
                return false;
            }
        }
        return state.IsSet(state::kTurnFirst) && state.IsSet(state::kTurnSecond);
    }

    // A board read against the table's cells (hit, sunk, miss).
    bool BoardAsShown(const Board& board) {
        if (board.size() != 100) return false;
        for (int cell = 0; cell < 100; ++cell) {
            const practice::CellFlags truth =
                practice::ExpectedFlags(Game().TargetCell(cell), cell % 10);
            const Cell& read = board[static_cast<std::size_t>(cell)];
            if (read.hit != truth.hit || read.sunk != truth.sunk || read.miss != truth.miss) {
                return false;
            }
        }
        return true;
    }

private:
    void Shoot(int cell) {
        table_->Game().ClickContent(practice::CellClickPoint(cell % 10, cell / 10));
    }

    platform::sim::SimDesktop desktop_;
    platform::ScopedSystem installed_;
    std::unique_ptr<practice::SimPracticeTable> table_;
    const SettingsRecord settings_;
    std::unique_ptr<game::GameScreen> reader_;
    screen::CaptureSource captures_;
};

// The element searches of a pass through the public API, on `source`'s snapshot of the reader's
// window: every element's pictures in its rectangle, then (the large Play Again button not being
// there) the edge mark looked for around the anchor. The number of elements seen.
int CheckElements(screen::CaptureSource& source, game::GameScreen& reader) {
    int seen = 0;
    for (const game::ElementCheck& check : game::ElementChecks()) {
        for (const int picture : check.pictures) {
            if (picture == 0) break;
            platform::Point found;
            if (screen::FindBitmap(source, reader.GameWindow(), picture, found,
                                   reader.Element(check.index), screen::kExactColour)) {
                ++seen;
                break;
            }
        }
    }
    const game::Offsets area = game::kPlayAgainMarkArea;
    const screen::Rect box{reader.OriginX() + area.left, reader.OriginY() + area.top,
                           reader.OriginX() + area.right, reader.OriginY() + area.bottom};
    for (const int mark : game::kEdgeMarks) {
        platform::Point found;
        if (screen::FindBitmap(source, reader.GameWindow(), mark, found, box,
                               game::kEdgeMarkTolerance)) {
            seen +=
                game::AcceptEdgeMark(source, reader.GameWindow(), found, game::kEdgeMarkTolerance)
                    ? 1
                    : 0;
            break;
        }
    }
    return seen;
}

int ShownElements(practice::PracticeGame& game) {
    int shown = 0;
    for (const game::ElementCheck& check : game::ElementChecks()) {
        shown += game.Shows(static_cast<int>(check.index)) ? 1 : 0;
    }
    return shown;
}

// Once the anchor is known a pass copies only what it reads from the screen; with
// `wholeWindow` every pass copies the whole window, as passes did before.
void ReadGameStatePlaying(benchmark::State& state, bool wholeWindow) {
    PlayingTable table;
    table.Reader().UseWholeWindowSnapshots(wholeWindow);
    Reading read;
    for (auto _ : state) {
        read = table.Reader().Read();
        benchmark::DoNotOptimize(read);
    }
    if (!table.StateAsShown(read.flags) || !table.BoardAsShown(read.board)) {
        state.SkipWithError("the pass does not read what the table shows");
    }
}
BENCHMARK_CAPTURE(ReadGameStatePlaying, InAreas, false)
    ->Name("ReadGameState/Playing")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadGameStatePlaying, WholeWindow, true)
    ->Name("ReadGameState/PlayingWholeWindow")
    ->Unit(benchmark::kMillisecond);

// The pass without its snapshot: the popup lookup, the element searches and the board.
void ReadGameStateFromSnapshot(benchmark::State& state) {
    PlayingTable table;
    const std::vector<std::string> titles = {std::string(game::kPlayAgainTitle),
                                             std::string(game::kJoiningPlayerTitle),
                                             std::string(game::kWaitingForPlayerTitle)};
    int seen = 0;
    const Board* board = nullptr;
    for (auto _ : state) {
        const std::vector<platform::WindowHandle> popups =
            screen::FindTopWindowsByTitle(titles, false, true, false);
        benchmark::DoNotOptimize(popups);
        seen = CheckElements(table.Captures(), table.Reader());
        board = &table.Reader().ReadBoard();
    }
    if (seen != ShownElements(table.Game()) || board == nullptr || !table.BoardAsShown(*board)) {
        state.SkipWithError("the searches do not find what the table shows");
    }
}
BENCHMARK(ReadGameStateFromSnapshot)
    ->Name("ReadGameState/PlayingFromSnapshot")
    ->Unit(benchmark::kMillisecond);

// The pass's picture alone: the simulated desktop composes the browser window and its content
// child into a screen capture, which becomes the snapshot. What the pass adds is the rest.
void SnapshotWindow(benchmark::State& state) {
    PlayingTable table;
    bool taken = false;
    for (auto _ : state) {
        taken = screen::SnapshotWindow(table.Captures(), table.Reader().GameWindow());
        benchmark::DoNotOptimize(taken);
    }
    if (!taken) state.SkipWithError("no snapshot");
}
BENCHMARK(SnapshotWindow)->Unit(benchmark::kMillisecond);

void ReadBoard(benchmark::State& state) {
    PlayingTable table;
    const Board* board = nullptr;
    for (auto _ : state) {
        board = &table.Reader().ReadBoard();
        benchmark::DoNotOptimize(board->data());
    }
    if (board == nullptr || !table.BoardAsShown(*board))
        state.SkipWithError("the board does not read as the table shows");
}
BENCHMARK(ReadBoard)->Unit(benchmark::kMicrosecond);

void ElementChecks(benchmark::State& state) {
    PlayingTable table;
    int seen = 0;
    for (auto _ : state) {
        seen = CheckElements(table.Captures(), table.Reader());
        benchmark::DoNotOptimize(seen);
    }
    if (seen != ShownElements(table.Game())) {
        state.SkipWithError("the searches do not find what the table shows");
    }
}
BENCHMARK(ElementChecks)->Unit(benchmark::kMicrosecond);

}  // namespace

// One search pass of a reader that has not found the anchor, over the six regions in turn: the
// table's browser showing its page at the display scale given (percent; at 150 % the page is
// found at its scale each pass, with the browser not in front, so no key goes), or, with 0, a
// browser window of the same size showing no game.
void SearchPass(benchmark::State& state) {
    platform::sim::SimDesktop desktop;
    platform::ScopedSystem installed(desktop);
    desktop.SetResourceLoader(resources::LoadEmbeddedBitmap);
    const int deviceScale = static_cast<int>(state.range(0));
    std::unique_ptr<practice::SimPracticeTable> table;
    if (deviceScale > 0) {
        practice::SimTableOptions options;
        options.game = QuietGame();
        options.deviceScalePercent = deviceScale;
        options.resample = platform::Resample::kBilinear;
        table = std::make_unique<practice::SimPracticeTable>(desktop, options);
    } else {
        platform::sim::WindowSpec window;
        window.title = "News - Browser";
        window.className = "Chrome_WidgetWin_1";
        window.rect = {40, 30, 40 + 1288, 30 + 996};
        window.background = platform::Rgb(236, 238, 242);
        desktop.CreateTopLevelWindow(window);
    }
    SettingsRecord settings;
    game::GameScreen reader(settings);
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.LocateGameArea());
    }
    if (reader.IsGameAreaLocated()) state.SkipWithError("the anchor was found");
    if (deviceScale > 0 && reader.Location().ScaledPageSeenInWindow != true) {
        state.SkipWithError("the page was not seen at its scale");
    }
}
BENCHMARK(SearchPass)->Arg(0)->Arg(150)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
