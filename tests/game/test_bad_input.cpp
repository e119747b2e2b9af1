// The reader on pictures that are not a clean game page: noise over the elements and cells,
// windows of random pixels, blank captures, a page cut off by the screen's edge or by a small
// window, tiny windows, and windows that close in the middle of a pass. Nothing may crash or
// click, and what is read must be what is shown: the blank state, or '.' where the page shows
// nothing readable.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/state_positions.h"
#include "game/location_state.h"
#include "practice/cell_art.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

using platform::Rgb;
using platform::RgbImage;
using practice::CellFlags;
using practice::testing::QuietConfig;

class BadInput : public GameFixture {
protected:
    void TearDown() override {
        // No pass may have sent input of its own.
        EXPECT_TRUE(ProgramButtonDowns().empty());
        EXPECT_TRUE(ProgramKeys().empty());
    }

    // The playing page of a quiet game after a few shots (hits, misses, a sunk ship).
    RgbImage PlayedPage(practice::PracticeGame& game) {
        for (int cell : practice::testing::ShipCells(game, 5)) {
            practice::testing::ClickCell(game, cell);
        }
        practice::testing::ClickCell(game, practice::testing::ShipCells(game, 0)[0]);
        for (int shot = 0; shot < 6; ++shot) {
            practice::testing::ClickCell(game, practice::testing::OpenWater(game));
        }
        return practice::RenderPage(game, pictures_);
    }

    static bool Flagless(const Cell& s) {
        return !s.hit && !s.sunk && !s.miss && !s.marked && !s.rowMarker;
    }

    practice::PictureBook pictures_{practice::ResourcePictureSource()};
};

// ---------------------------------------------------------------- noise

// Noise over every element's rectangle and every cell's tile; the corner mark itself is left
// alone, so the area is still found and then nothing is read in it.
TEST_F(BadInput, NoiseOverElementsAndCellsReadsAsNothing) {
    practice::GameConfig config = QuietConfig();
    config.dialogs = practice::Frequency::kAlways;
    practice::PracticeGame game(config);
    RgbImage page = practice::RenderPage(game, pictures_);
    const RgbImage noise = NoisePicture(page.Width(), page.Height(), 77);
    const PixelRect mark{practice::kPlayingAnchor.x - 6, practice::kPlayingAnchor.y - 6,
                         practice::kPlayingAnchor.x + 5, practice::kPlayingAnchor.y + 5};
    auto noisy = [&](const PixelRect& area) {
        for (int y = area.top; y <= area.bottom; ++y) {
            for (int x = area.left; x <= area.right; ++x) {
                if (!mark.Contains({x, y})) page.Set(x, y, noise.At(x, y));
            }
        }
    };
    for (int index = 101; index <= 128; ++index) {
        if (const practice::ElementPlace* place = practice::ElementAt(index)) {
            noisy(practice::ElementArea(*place));
        }
    }
    noisy(practice::EndBannerBox());
    for (int cell = 0; cell < 100; ++cell) noisy(practice::CellTile(cell % 10, cell / 10));

    PageWindow("Chrome_WidgetWin_1", page, {30, 30}, {8, 88, 8, 8}, practice::kContentWidth,
               practice::kContentHeight);
    const StateString read = ReadLocated();
    ASSERT_TRUE(Reader().IsGameAreaLocated());
    EXPECT_EQ(read, GameScreen::BlankState()) << StateDifferences(read, GameScreen::BlankState());
    ASSERT_EQ(Reader().LastBoard().size(), 100u);
    // Noise may hold a pixel or two of a pod's green, never a band's worth of anything else.
    for (std::size_t i = 0; i < Reader().LastBoard().size(); ++i) {
        EXPECT_TRUE(Flagless(Reader().LastBoard()[i])) << "cell " << i;
    }
    EXPECT_FALSE(Reader().BoardSnapshot());
}

TEST_F(BadInput, AWindowOfRandomPixelsIsNoGame) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        NewReader();
        const WindowHandle window = PictureWindow(NoisePicture(900, 700, seed), {20, 20});
        for (int pass = 0; pass < 8; ++pass) {
            EXPECT_EQ(Reader().Read().flags, GameScreen::BlankState());
            EXPECT_EQ(Reader().GameWindow(), window);
        }
        EXPECT_FALSE(Reader().Location().AreaFound);
        EXPECT_TRUE(Reader().LastBoard().empty());
        desktop_.DestroyWindow(window);
    }
}

// ---------------------------------------------------------------- blank pictures

TEST_F(BadInput, BlankPicturesAreNoGame) {
    // Plain windows of one colour.
    for (const platform::Colour colour : {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(255, 150, 0)}) {
        NewReader();
        const WindowHandle window =
            PlainWindow("Blank", "Chrome_WidgetWin_1", {20, 20, 920, 720}, colour);
        for (int pass = 0; pass < 7; ++pass) {
            EXPECT_EQ(Reader().Read().flags, GameScreen::BlankState());
        }
        desktop_.DestroyWindow(window);
    }
    // Captures of the screen that fail: the pass sees a black picture and loses the area; it
    // finds it again once the screen can be read.
    OpenTable(QuietConfig());
    NewReader();
    ASSERT_NE(ReadLocated(), GameScreen::BlankState());
    desktop_.SetCaptureFails(true);
    for (int pass = 0; pass < 7; ++pass) {
        EXPECT_EQ(Reader().Read().flags, GameScreen::BlankState());
    }
    desktop_.SetCaptureFails(false);
    EXPECT_EQ(ReadLocated(), ExpectedState());
}

// ---------------------------------------------------------------- cut-off pictures

// The table partly beyond the screen's right or bottom edge: what is beyond reads black, so
// its elements and cells show nothing; the rest reads as the table shows it.
TEST_F(BadInput, APageCutOffByTheScreensEdgeReadsWhatIsOnTheScreen) {
    struct Case {
        const char* what;
        Point topLeft;
    };
    const Case cases[] = {{"right edge", {kScreenWidth - 700, 30}},
                          {"bottom edge", {40, kScreenHeight - 520}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableLayout layout;
        layout.topLeft = c.topLeft;
        OpenTable(QuietConfig(), layout);
        NewReader();
        PlayedPage(Game());
        Table().Sync();
        const platform::WindowRect browser = desktop_.WindowRectOf(Browser()).value();
        // Whether a rectangle of the page lies wholly on the screen.
        auto onScreen = [&](const PixelRect& r) {
            const screen::Rect w = InWindow(r);
            return browser.left + w.right < kScreenWidth && browser.top + w.bottom < kScreenHeight;
        };
        const StateString read = ReadLocated();
        ASSERT_TRUE(Reader().IsGameAreaLocated());
        StateString expected = ExpectedState();
        for (int index = 101; index <= 128; ++index) {
            const practice::ElementPlace* place = practice::ElementAt(index);
            if (place == nullptr || !Game().Shows(index)) continue;
            const practice::PictureSize size =
                practice::ExpectedPictureSize(Game().PictureOf(index));
            const PixelPoint at = practice::ElementPicture(*place);
            const bool visible =
                onScreen({at.x, at.y, at.x + size.width - 1, at.y + size.height - 1});
            expected.Set(static_cast<std::size_t>(index), visible);
        }
        EXPECT_EQ(read, expected) << StateDifferences(read, expected);
        ASSERT_EQ(Reader().LastBoard().size(), 100u);
        int cutOff = 0;
        for (int cell = 0; cell < 100; ++cell) {
            const Cell& s = Reader().LastBoard()[static_cast<std::size_t>(cell)];
            const PixelRect sample = practice::CellSample(cell % 10, cell / 10);
            const bool whole = onScreen(sample);
            cutOff += whole ? 0 : 1;
            if (!whole) {
                const bool offScreen =
                    !onScreen({sample.left, sample.top, sample.left, sample.top});
                if (offScreen) {
                    EXPECT_TRUE(Flagless(s)) << "cell " << cell;
                }
                continue;
            }
            const CellFlags truth = practice::ExpectedFlags(Game().TargetCell(cell), cell % 10);
            EXPECT_EQ(s.hit, truth.hit) << "cell " << cell;
            EXPECT_EQ(s.sunk, truth.sunk) << "cell " << cell;
            EXPECT_EQ(s.miss, truth.miss) << "cell " << cell;
        }
        EXPECT_GT(cutOff, 0);
        EXPECT_LT(cutOff, 100);
    }
}

// A window smaller than the page shows only its top-left part: the cells beyond the window
// are read from beyond the snapshot, which is black.
TEST_F(BadInput, AWindowSmallerThanThePageReadsWhatItShows) {
    practice::PracticeGame game(QuietConfig());
    const RgbImage page = PlayedPage(game);
    const FrameInset frame{8, 88, 8, 8};
    // Content 680 x 460: the grid's right columns and bottom rows are outside.
    const WindowHandle window = PageWindow("MozillaWindowClass", page, {30, 30}, frame, 680, 460);
    const StateString read = ReadLocated();
    ASSERT_TRUE(Reader().IsGameAreaLocated());
    EXPECT_EQ(Reader().GameWindow(), window);
    const platform::WindowRect rect = desktop_.WindowRectOf(window).value();
    ASSERT_EQ(Reader().LastBoard().size(), 100u);
    int outside = 0;
    for (int cell = 0; cell < 100; ++cell) {
        const Cell& s = Reader().LastBoard()[static_cast<std::size_t>(cell)];
        const PixelRect sample = practice::CellSample(cell % 10, cell / 10);
        const bool inside = sample.right + frame.left < 680 + frame.left &&
                            sample.bottom + frame.top < 460 + frame.top;
        const bool beyond =
            sample.left + frame.left > rect.Width() || sample.top + frame.top > rect.Height();
        if (beyond) {
            ++outside;
            EXPECT_TRUE(Flagless(s)) << "cell " << cell;
        } else if (inside) {
            const CellFlags truth = practice::ExpectedFlags(game.TargetCell(cell), cell % 10);
            EXPECT_EQ(s.hit, truth.hit) << "cell " << cell;
            EXPECT_EQ(s.sunk, truth.sunk) << "cell " << cell;
            EXPECT_EQ(s.miss, truth.miss) << "cell " << cell;
        }
    }
    EXPECT_GT(outside, 0);
    // The fleet bars right of the window are not seen; the first turn light is.
    EXPECT_TRUE(read.IsSet(state::kTurnFirst));
    EXPECT_FALSE(read.IsSet(state::kShip4Second));
}

// A window confirmed as the game's and then shrunk to nothing.
TEST_F(BadInput, TinyWindowsReadAsNothing) {
    practice::PracticeGame game(QuietConfig());
    RgbImage picture(880, 700, Rgb(200, 200, 200));
    Paste(picture, practice::RenderPage(game, pictures_), 8, 88);
    const WindowHandle window = PictureWindow(picture, {30, 30});
    ASSERT_NE(ReadLocated(), GameScreen::BlankState());
    ASSERT_NE(Reader().Read().flags, GameScreen::BlankState());
    ASSERT_EQ(Reader().Location().KnownGameWindow, window);
    const Point sizes[] = {{200, 100}, {60, 400}, {30, 20}, {5, 3}, {1, 1}, {0, 0}, {0, 500}};
    for (const Point size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        desktop_.SetWindowRect(window, {30, 30, 30 + size.x, 30 + size.y});
        for (int pass = 0; pass < 7; ++pass) {
            EXPECT_EQ(Reader().Read().flags, GameScreen::BlankState());
            EXPECT_EQ(Reader().GameWindow(), window);
        }
    }
}

// ---------------------------------------------------------------- windows that go away

// The game window's painter closes it while the pass takes its picture: the pass sees what was
// under it and finds no game; the next passes have no game window.
TEST_F(BadInput, AWindowClosingDuringItsSnapshotLeavesNothing) {
    practice::PracticeGame game(QuietConfig());
    RgbImage picture(880, 700, Rgb(200, 200, 200));
    Paste(picture, practice::RenderPage(game, pictures_), 8, 88);
    const WindowHandle window = PictureWindow(picture, {30, 30});
    ASSERT_NE(ReadLocated(), GameScreen::BlankState());
    desktop_.SetPainter(window,
                        [this, window](platform::sim::Canvas&) { desktop_.DestroyWindow(window); });
    EXPECT_EQ(Reader().Read().flags, GameScreen::BlankState());
    EXPECT_FALSE(desktop_.IsWindow(window));
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(Reader().Read().flags, GameScreen::BlankState());
        EXPECT_FALSE(Reader().IsGameWindowFound());
    }
    controllerFlags_.autoPlay = true;
    EXPECT_EQ(Reader().PlayMoves(Action::Click(state::kDialogOkay)), ClickRefusal::kNone);
    EXPECT_EQ(Reader().PlayMoves(Action::Fire(45)), ClickRefusal::kNone);
}

// A "Play Again?" window that closes as the pass takes the popup's picture: without its picture
// there is no evidence of a popup, so the pass reads the page behind it, and nothing is clicked
// in the window afterwards.
TEST_F(BadInput, APopupVanishingBetweenFoundAndCapturedIsReadAsNothing) {
    OpenTable(QuietConfig());
    FinishGame(Game());
    ASSERT_NE(ReadLocated(), GameScreen::BlankState());

    const RgbImage popupPicture =
        practice::RenderPopup(practice::PopupKind::kPlayAgain, Game(), pictures_);
    // Repainted at every composition of the screen; the painter closes the window at its
    // run number `closeAt`.
    auto runs = std::make_shared<int>(0);
    auto closeAt = std::make_shared<int>(-1);
    auto self = std::make_shared<WindowHandle>(platform::kNoWindow);
    platform::sim::WindowSpec windowSpec;
    windowSpec.title = "Play Again?";
    windowSpec.className = "Chrome_WidgetWin_1";
    const platform::WindowRect browser = desktop_.WindowRectOf(Browser()).value();
    windowSpec.rect = {browser.left + 330, browser.top + 120,
                       browser.left + 330 + popupPicture.Width(),
                       browser.top + 120 + popupPicture.Height()};
    windowSpec.painter = [this, popupPicture, runs, closeAt, self](platform::sim::Canvas& canvas) {
        if (++*runs == *closeAt) {
            desktop_.DestroyWindow(*self);
            return;
        }
        canvas.DrawImage(0, 0, popupPicture);
        desktop_.Invalidate(*self);
    };
    *self = desktop_.CreateTopLevelWindow(windowSpec);

    // As a popup it is read.
    const StateString seen = Reader().Read().flags;
    ASSERT_TRUE(seen.IsSet(state::kPlayAgainPopup));
    ASSERT_EQ(Reader().GameWindow(), *self);
    // The next pass composes the screen twice: for the browser's picture, then the popup's.
    *closeAt = *runs + 2;
    const StateString read = Reader().Read().flags;
    EXPECT_FALSE(desktop_.IsWindow(*self));
    EXPECT_FALSE(read.IsSet(state::kPlayAgainPopup));
    EXPECT_TRUE(read.IsSet(state::kPlayAgainLarge));
    EXPECT_EQ(Reader().GameWindow(), Browser());
    controllerFlags_.autoPlay = true;
    Reader().PlayMoves(Action::Click(state::kPlayAgainPopup));
    // The browser's end screen is read again.
    const StateString after = Reader().Read().flags;
    EXPECT_TRUE(after.IsSet(state::kPlayAgainLarge));
    EXPECT_EQ(Reader().GameWindow(), Browser());
}

}  // namespace
}  // namespace game::testing
