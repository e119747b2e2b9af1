#pragma once
// GameFixture: the game screen reader on a simulated desktop, for the reader's integration
// tests. It installs the desktop, opens the practice table (or plain windows with the page's
// pixels), makes a GameScreen that follows the fixture's settings, and puts everything back when
// the test ends: the reader goes before the system that made its pictures. Also the reader's
// truth: what a pass should answer for the table as it stands.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "engine/board.h"
#include "engine/engine.h"
#include "engine/state_string.h"
#include "game/game_screen.h"
#include "platform/bmp_file.h"
#include "platform/rgb_image.h"
#include "platform/sim/sim_desktop.h"
#include "platform/system.h"
#include "practice/game.h"
#include "practice/picture_book.h"
#include "practice/renderer.h"
#include "practice/sim_host.h"
#include "resources/embedded_resources.h"
#include "screen/capture_source.h"
#include "screen/random.h"
#include "tests/practice/practice_fixture.h"
#include "tests/screen/screen_fixture.h"

// Readable failure messages for states, points and rectangles.
inline void PrintTo(const StateString& state, std::ostream* out) { *out << state.Text(); }
namespace screen {
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
}  // namespace screen
namespace platform {
inline void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const WindowRect& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
}  // namespace platform

namespace game::testing {

using platform::Point;
using platform::WindowHandle;
using platform::sim::FrameInset;
using practice::PixelPoint;
using practice::PixelRect;

// The resource picture `id` as pixels (empty when there is none).
inline platform::RgbImage ResourcePicture(int id) {
    return platform::DecodeBmp(resources::EmbeddedBitmapFile(id)).value_or(platform::RgbImage());
}

using screen::testing::Crop;
using screen::testing::NoisePicture;
using screen::testing::Paste;

// Fills an inclusive rectangle of `picture`.
inline void FillArea(platform::RgbImage& picture, const PixelRect& area, platform::Colour colour) {
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) picture.Set(x, y, colour);
    }
}

// Shoots every cell of every ship of the target fleet: the game ends won.
inline void FinishGame(practice::PracticeGame& game) {
    for (int ship = 0; ship < practice::kShipCount; ++ship) {
        for (int cell : practice::testing::ShipCells(game, ship)) {
            practice::testing::ClickCell(game, cell);
        }
    }
}

// The centre of a popup button's click box (popup window coordinates).
inline PixelPoint PopupButtonCentre(practice::PopupKind kind, std::size_t button) {
    const PixelRect box = practice::PopupButtons(kind)[button]->clickBox;
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// The positions where two states differ, for failure messages.
inline std::string StateDifferences(const StateString& read, const StateString& expected) {
    std::string out;
    for (std::size_t i = 0; i < StateString::kLength; ++i) {
        if (read.At(i) != expected.At(i)) {
            // Appended piece by piece: gcc 12 at -O3 takes " " + std::string for an overflow.
            out += ' ';
            out += std::to_string(i);
            out += ':';
            out += read.At(i);
            out += '/';
            out += expected.At(i);
        }
    }
    return out.empty() ? " none" : out;
}

// Where and how the browser window of the table stands.
struct TableLayout {
    FrameInset frame{8, 88, 8, 8};
    Point topLeft{40, 30};
    int zoomPercent = 100;
    int deviceScalePercent = 100;
    platform::Resample resample = platform::Resample::kNearest;
    std::string browserClass = "Chrome_WidgetWin_1";
};

class GameFixture : public ::testing::Test {
protected:
    static constexpr std::int32_t kScreenWidth = 1600;
    static constexpr std::int32_t kScreenHeight = 1300;

    GameFixture()
        : desktop_(platform::sim::SimDesktopOptions{kScreenWidth, kScreenHeight}),
          installed_(desktop_) {
        desktop_.SetResourceLoader(resources::LoadEmbeddedBitmap);
        // Every test's click points draw the same sequence.
        screen::SeedRandom(1);
        reader_ = std::make_unique<GameScreen>(settings_);
        reader_->FollowControllerFlags(&controllerFlags_);
    }

    ~GameFixture() override {
        // The reader's pictures go back to the desktop while it is installed.
        reader_.reset();
        table_.reset();
    }

    GameScreen& Reader() { return *reader_; }
    // A reader that starts from nothing known (its constructor resets the location state).
    GameScreen& NewReader() {
        reader_.reset();
        reader_ = std::make_unique<GameScreen>(settings_);
        reader_->FollowControllerFlags(&controllerFlags_);
        return *reader_;
    }

    practice::SimPracticeTable& OpenTable(const practice::GameConfig& config,
                                          const TableLayout& layout = {}) {
        table_.reset();
        layout_ = layout;
        practice::SimTableOptions options;
        options.game = config;
        options.frame = layout.frame;
        options.topLeft = layout.topLeft;
        options.zoomPercent = layout.zoomPercent;
        options.deviceScalePercent = layout.deviceScalePercent;
        options.resample = layout.resample;
        options.browserClass = layout.browserClass;
        table_ = std::make_unique<practice::SimPracticeTable>(desktop_, options);
        return *table_;
    }
    practice::SimPracticeTable& Table() { return *table_; }
    practice::PracticeGame& Game() { return table_->Game(); }
    WindowHandle Browser() const { return table_->BrowserWindow(); }

    // Content coordinates of the table's page to the browser window's coordinates.
    Point InWindow(PixelPoint p) const {
        return {p.x + layout_.frame.left, p.y + layout_.frame.top};
    }
    screen::Rect InWindow(const PixelRect& r) const {
        return {r.left + layout_.frame.left, r.top + layout_.frame.top,
                r.right + layout_.frame.left, r.bottom + layout_.frame.top};
    }
    Point PlayingAnchor() const { return InWindow(practice::kPlayingAnchor); }
    Point EndAnchor() const { return InWindow(practice::kEndAnchor); }

    // Whether a visible top-level window above `window` covers some pixel of `area` (window
    // coordinates of `window`) on the screen.
    bool Hidden(WindowHandle window, const PixelRect& area) {
        const std::optional<platform::WindowRect> outer = desktop_.WindowRectOf(window);
        if (!outer) return true;
        const PixelRect onScreen = area.Shifted({outer->left, outer->top});
        for (const WindowHandle top : desktop_.TopLevelWindows()) {
            if (top == window) return false;
            if (!desktop_.IsWindowVisible(top) || desktop_.IsMinimized(top)) continue;
            const platform::WindowRect r = desktop_.WindowRectOf(top).value();
            if (onScreen.Intersects({r.left, r.top, r.right - 1, r.bottom - 1})) return true;
        }
        return false;
    }

    // What a reading pass answers for the table as it stands, the game area being located.
    // With a popup open, only the popup that the pass examines (the first of Play Again?,
    // Joining Player and Waiting for Player, the last only when the robot is played) is read:
    // its button, and nothing of the page. Else every element the page shows. A picture that
    // another window hides on the screen is not seen.
    StateString ExpectedState() {
        const practice::PracticeGame& game = Game();
        StateString expected;
        for (const practice::PopupKind kind : game.OpenPopups()) {
            std::size_t index = 0;
            std::size_t button = 0;
            switch (kind) {
                case practice::PopupKind::kPlayAgain:
                    index = 108;
                    break;
                case practice::PopupKind::kJoiningPlayer:
                    index = settings_.JoiningPlayer ? 109 : 107;
                    button = settings_.JoiningPlayer ? 0 : 1;
                    break;
                case practice::PopupKind::kWaitingForPlayer:
                    index = 110;
                    break;
            }
            if (index == 110 && !settings_.MissingPlayer) continue;
            const practice::PopupButtonPlace place = *practice::PopupButtons(kind)[button];
            const practice::PictureSize size = practice::ExpectedPictureSize(place.pictureId);
            const PixelRect picture{place.picture.x, place.picture.y,
                                    place.picture.x + size.width - 1,
                                    place.picture.y + size.height - 1};
            expected.Set(index, !Hidden(table_->PopupWindow(kind), picture));
            return expected;
        }
        for (int index = 0; index < static_cast<int>(StateString::kLength); ++index) {
            const practice::ElementPlace* place = practice::ElementAt(index);
            if (place == nullptr || !game.Shows(index)) continue;
            const practice::PictureSize size = practice::ExpectedPictureSize(game.PictureOf(index));
            const PixelPoint at = practice::ElementPicture(*place);
            const screen::Rect picture =
                InWindow(PixelRect{at.x, at.y, at.x + size.width - 1, at.y + size.height - 1});
            expected.Set(static_cast<std::size_t>(index),
                         !Hidden(table_->BrowserWindow(),
                                 {picture.left, picture.top, picture.right, picture.bottom}));
        }
        return expected;
    }

    // Reads until the game area is located (a whole search cycle and the pass after it at
    // most, the page standing still); the last answer.
    StateString ReadLocated(int* passes = nullptr) {
        StateString state;
        int count = 0;
        do {
            state = Reader().Read().flags;
            ++count;
        } while (!Reader().IsGameAreaLocated() && count < 8);
        if (passes != nullptr) *passes = count;
        return state;
    }

    // A plain top-level window: a title, a class, a rectangle and a background colour.
    WindowHandle PlainWindow(const std::string& title, const std::string& className,
                             const platform::WindowRect& rect,
                             platform::Colour background = platform::Rgb(90, 90, 90)) {
        platform::sim::WindowSpec windowSpec;
        windowSpec.title = title;
        windowSpec.className = className;
        windowSpec.rect = rect;
        windowSpec.background = background;
        return desktop_.CreateTopLevelWindow(windowSpec);
    }

    // A top-level window that shows `picture` over its whole outer rectangle at (left, top).
    WindowHandle PictureWindow(const platform::RgbImage& picture, Point topLeft,
                               const std::string& title = "Battleship",
                               const std::string& className = "PictureWindow") {
        platform::sim::WindowSpec windowSpec;
        windowSpec.title = title;
        windowSpec.className = className;
        windowSpec.rect = {topLeft.x, topLeft.y, topLeft.x + picture.Width(),
                           topLeft.y + picture.Height()};
        windowSpec.painter = [picture](platform::sim::Canvas& canvas) {
            canvas.DrawImage(0, 0, picture);
        };
        return desktop_.CreateTopLevelWindow(windowSpec);
    }

    // A browser-like window of class `className` whose content child (of `contentClass`,
    // `contentWidth` x `contentHeight`, inside `frame`) shows `page`.
    WindowHandle PageWindow(const std::string& className, const platform::RgbImage& page,
                            Point topLeft, const FrameInset& frame, std::int32_t contentWidth,
                            std::int32_t contentHeight,
                            const std::string& contentClass = "Chrome_RenderWidgetHostHWND") {
        platform::sim::WindowSpec outer;
        outer.title = "Battleship - Page";
        outer.className = className;
        outer.rect = {topLeft.x, topLeft.y, topLeft.x + frame.left + contentWidth + frame.right,
                      topLeft.y + frame.top + contentHeight + frame.bottom};
        outer.frame = frame;
        outer.background = platform::Rgb(222, 225, 230);
        const WindowHandle window = desktop_.CreateTopLevelWindow(outer);
        platform::sim::WindowSpec content;
        content.title = "Page";
        content.className = contentClass;
        content.rect = {frame.left, frame.top, frame.left + contentWidth,
                        frame.top + contentHeight};
        content.painter = [page](platform::sim::Canvas& canvas) { canvas.DrawImage(0, 0, page); };
        desktop_.CreateChildWindow(window, content);
        return window;
    }

    // The user holds the primary button with the pointer on the bare desktop.
    void HoldButton() {
        desktop_.UserMovePointer({kScreenWidth - 2, kScreenHeight - 2});
        desktop_.UserPressButton(platform::sim::MouseButton::kLeft);
    }
    void ReleaseButton() { desktop_.UserReleaseButton(platform::sim::MouseButton::kLeft); }

    // Button presses the program sent (SendInput), from the input log.
    std::vector<platform::sim::InputEvent> ProgramButtonDowns() const {
        std::vector<platform::sim::InputEvent> downs;
        for (const platform::sim::InputEvent& event : desktop_.InputLog()) {
            if (event.kind == platform::sim::InputKind::kButtonDown &&
                event.source == platform::sim::InputSource::kProgram) {
                downs.push_back(event);
            }
        }
        return downs;
    }
    // The user zooms the page in one step (Ctrl+plus), or back to its default (Ctrl+0), with the
    // browser in front.
    void UserZoomIn() { UserChord(platform::vk::kOemPlus); }
    void UserZoomReset() { UserChord(platform::vk::kZero); }
    // The user zooms the page out until it is too small to be found at any scale (67 %).
    void UserZoomOutOfReach() {
        while (Table().ZoomPercent() > 67) UserChord(platform::vk::kOemMinus);
    }
    void UserChord(int key) {
        desktop_.SetForegroundWindow(Browser());
        desktop_.UserKey(platform::vk::kControl, true);
        desktop_.UserKey(key, true);
        desktop_.UserKey(key, false);
        desktop_.UserKey(platform::vk::kControl, false);
    }

    std::vector<platform::sim::InputEvent> ProgramKeys() const {
        std::vector<platform::sim::InputEvent> keys;
        for (const platform::sim::InputEvent& event : desktop_.InputLog()) {
            const bool key = event.kind == platform::sim::InputKind::kKeyDown ||
                             event.kind == platform::sim::InputKind::kKeyUp;
            if (key && event.source == platform::sim::InputSource::kProgram) {
                keys.push_back(event);
            }
        }
        return keys;
    }

    platform::sim::SimDesktop desktop_;
    platform::ScopedSystem installed_;
    // The user's settings the reader follows: the defaults unless a test changes them.
    SettingsRecord settings_;
    // A test's own captures, apart from the reader's.
    screen::CaptureSource captures_;
    // The flags the reader's PlayMoves follows; a test plays the controller's part with them.
    ControllerFlags controllerFlags_;
    TableLayout layout_;
    std::unique_ptr<practice::SimPracticeTable> table_;

private:
    std::unique_ptr<GameScreen> reader_;
};

}  // namespace game::testing
