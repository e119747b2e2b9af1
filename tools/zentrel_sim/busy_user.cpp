#include "tools/zentrel_sim/busy_user.h"

#include <algorithm>
#include <utility>

#include "game/game_page.h"
#include "game/location_state.h"

namespace zentrel_sim {
namespace {

using platform::WindowRect;

// Moments between two disturbances, and how long one lasts, in milliseconds of virtual time.
constexpr std::uint32_t kGapMin = 3000;
constexpr std::uint32_t kGapSpread = 12000;
constexpr std::uint32_t kLastMin = 1000;
constexpr std::uint32_t kLastSpread = 5000;
// The user's presses stay shorter than the hold that ends auto-play on purpose.
constexpr std::uint32_t kPressSpread = 2000;
// The part of the run's screen where nothing of the game or Zentrel lies: the user's own
// corner for clicks and other windows.
constexpr WindowRect kFreeCorner{20, 960, 1250, 1280};

constexpr int kOemPlus = 0xBB;
constexpr int kOemMinus = 0xBD;

// Titles that look like the game's popups on windows that are not: a forum page and a search
// in a browser (no popup button in them), a document named after a popup, and a bare
// browser window with a popup's title and nothing of the popup in it.
struct Lookalike {
    const char* title;
    const char* className;
};
constexpr Lookalike kLookalikes[] = {
    {"Play Again? - can't play again - forum", "Chrome_WidgetWin_1"},
    {"Joining Player stuck - search", "MozillaWindowClass"},
    {"Waiting for Player.txt - Notepad", "Notepad"},
    {"Play Again?", "Chrome_WidgetWin_1"},
};

enum class Kind {
    kLookalike,
    kOwnWindowOverGrid,
    kWindowOverGrid,
    kUserPress,
    kSwitchAway,
    kZoom,
    kMoveBrowser,
    kReopenTable,
};

// Out of 100: how often each kind comes.
Kind KindFor(std::uint32_t roll) {
    if (roll < 14) return Kind::kLookalike;
    if (roll < 28) return Kind::kOwnWindowOverGrid;
    if (roll < 42) return Kind::kWindowOverGrid;
    if (roll < 64) return Kind::kUserPress;
    if (roll < 76) return Kind::kSwitchAway;
    if (roll < 85) return Kind::kZoom;
    if (roll < 97) return Kind::kMoveBrowser;
    return Kind::kReopenTable;
}

}  // namespace

BusyUser::BusyUser(platform::sim::SimDesktop& desktop, World world, std::uint64_t seed,
                   Disturbances& counts)
    : desktop_(desktop), world_(std::move(world)), random_(seed ^ 0xb05eu), counts_(counts) {}

void BusyUser::Step(std::uint64_t now) {
    MovePopupsOverAnchor();
    if (undo_ && now >= endAt_) End();
    if (nextAt_ == 0) nextAt_ = now + kGapMin + random_.Below(kGapSpread);
    if (!undo_ && now >= nextAt_) {
        Start(now);
        nextAt_ = now + kGapMin + random_.Below(kGapSpread);
    }
}

void BusyUser::End() {
    std::function<void()> undo = std::move(undo_);
    undo_ = nullptr;
    doing_.clear();
    undo();
}

platform::WindowHandle BusyUser::Window(const std::string& title, const std::string& className,
                                        const WindowRect& rect, bool onTop) {
    platform::sim::WindowSpec window;
    window.title = title;
    window.className = className;
    window.rect = rect;
    window.alwaysOnTop = onTop;
    window.background = platform::Rgb(static_cast<std::uint8_t>(random_.Below(256)), 200, 220);
    return desktop_.CreateTopLevelWindow(window);
}

WindowRect BusyUser::GridOnScreen() {
    practice::SimPracticeTable* table = world_.table();
    const auto browser = desktop_.WindowRectOf(table->BrowserWindow());
    if (!browser) return {0, 0, 0, 0};
    const platform::Point anchor = world_.zentrelSees().AnchorPoint;
    const std::int32_t left = browser->left + anchor.x + game::kGridLeft - 20;
    const std::int32_t top = browser->top + anchor.y + game::kGridTop - 20;
    return {left, top, left + 9 * game::kGridPitchX + 40, top + 9 * game::kGridPitchY + 40};
}

void BusyUser::Start(std::uint64_t now) {
    practice::SimPracticeTable* table = world_.table();
    const platform::WindowHandle browser = table->BrowserWindow();
    endAt_ = now + kLastMin + random_.Below(kLastSpread);
    switch (KindFor(random_.Below(100))) {
        case Kind::kLookalike: {
            const Lookalike& look = kLookalikes[random_.Below(std::size(kLookalikes))];
            // Anywhere on the screen, over the game too.
            const std::int32_t x = static_cast<std::int32_t>(random_.Below(1200));
            const std::int32_t y = static_cast<std::int32_t>(random_.Below(1000));
            const platform::WindowHandle window =
                Window(look.title, look.className, {x, y, x + 260, y + 190}, false);
            ++counts_.popupTitledWindows;
            doing_ = std::string("a window titled '") + look.title + "' is open";
            undo_ = [this, window] { desktop_.DestroyWindow(window); };
            break;
        }
        case Kind::kOwnWindowOverGrid: {
            const auto home = desktop_.WindowRectOf(world_.dialog);
            const WindowRect grid = GridOnScreen();
            if (!home || grid.Width() <= 0) return;
            const std::int32_t x = grid.left + static_cast<std::int32_t>(random_.Below(150));
            const std::int32_t y = grid.top + static_cast<std::int32_t>(random_.Below(150));
            desktop_.SetWindowRect(world_.dialog, {x, y, x + home->Width(), y + home->Height()});
            ++counts_.ownWindowOverGrid;
            doing_ = "Zentrel's window lies over the grid";
            undo_ = [this, home = *home] { desktop_.SetWindowRect(world_.dialog, home); };
            break;
        }
        case Kind::kWindowOverGrid: {
            const WindowRect grid = GridOnScreen();
            if (grid.Width() <= 0) return;
            const std::int32_t x = grid.left + static_cast<std::int32_t>(random_.Below(200));
            const std::int32_t y = grid.top + static_cast<std::int32_t>(random_.Below(200));
            // Now and then one that stays on top, as some chat and video windows do.
            const bool onTop = random_.Below(3) == 0;
            const platform::WindowHandle window =
                Window("Chat", "ChatWindow", {x, y, x + 220, y + 160}, onTop);
            ++counts_.windowsOverGrid;
            doing_ = onTop ? "an always-on-top window lies over the grid"
                           : "another program's window lies over the grid";
            undo_ = [this, window] { desktop_.DestroyWindow(window); };
            break;
        }
        case Kind::kUserPress: {
            const platform::Point at{
                kFreeCorner.left + static_cast<std::int32_t>(random_.Below(
                                       static_cast<std::uint32_t>(kFreeCorner.Width()))),
                kFreeCorner.top + static_cast<std::int32_t>(random_.Below(
                                      static_cast<std::uint32_t>(kFreeCorner.Height())))};
            desktop_.UserMovePointer(at);
            desktop_.UserPressButton(platform::sim::MouseButton::kLeft);
            endAt_ = now + 100 + random_.Below(kPressSpread);
            ++counts_.userPresses;
            doing_ = "the user holds the mouse button";
            undo_ = [this] {
                desktop_.UserReleaseButton(platform::sim::MouseButton::kLeft);
                desktop_.UserMovePointer({kFreeCorner.left, kFreeCorner.top});
            };
            break;
        }
        case Kind::kSwitchAway: {
            const platform::WindowHandle window =
                Window("Inbox - Mail", "MailWindow",
                       {kFreeCorner.left + 300, kFreeCorner.top + 20, kFreeCorner.left + 700,
                        kFreeCorner.top + 300},
                       false);
            desktop_.SetForegroundWindow(window);
            ++counts_.switchesAway;
            doing_ = "the user works in another window";
            undo_ = [this, window] { desktop_.DestroyWindow(window); };
            break;
        }
        case Kind::kZoom: {
            // The user zooms the page they look at.
            desktop_.SetForegroundWindow(browser);
            const int key = random_.Below(2) == 0 ? kOemPlus : kOemMinus;
            desktop_.UserKey(platform::vk::kControl, true);
            desktop_.UserKey(key, true);
            desktop_.UserKey(key, false);
            desktop_.UserKey(platform::vk::kControl, false);
            ++counts_.zooms;
            break;
        }
        case Kind::kMoveBrowser: {
            const auto was = desktop_.WindowRectOf(browser);
            if (!was) return;
            const std::int32_t x = 10 + static_cast<std::int32_t>(random_.Below(400));
            const std::int32_t y = 10 + static_cast<std::int32_t>(random_.Below(200));
            const std::int32_t wider = static_cast<std::int32_t>(random_.Below(60));
            const std::int32_t taller = static_cast<std::int32_t>(random_.Below(60));
            desktop_.SetWindowRect(browser,
                                   {x, y, x + was->Width() + wider, y + was->Height() + taller});
            ++counts_.browserMoves;
            break;
        }
        case Kind::kReopenTable:
            // Closed during a game, never over its end screen: a game whose end was on the
            // screen for less than a reading cycle could be counted by neither side.
            if (world_.table() == nullptr ||
                world_.table()->Game().CurrentPhase() == practice::Phase::kOver) {
                return;
            }
            ++counts_.tablesReopened;
            world_.reopenTable();
            break;
    }
}

// Every other new popup of the table is moved right over the anchor of the page behind it,
// while Zentrel plays that page: it is Zentrel's to answer then. (With auto-play off, a popup
// over the anchor of a page Zentrel has not located yet is the user's to answer, and AutoPlay
// cannot be pressed before the page is located.)
void BusyUser::MovePopupsOverAnchor() {
    practice::SimPracticeTable* table = world_.table();
    if (table == nullptr || !world_.autoPlayOn()) return;
    if (world_.zentrelSees().KnownGameWindow != table->BrowserWindow()) return;
    const auto browser = desktop_.WindowRectOf(table->BrowserWindow());
    if (!browser) return;
    const platform::Point anchor = world_.zentrelSees().AnchorPoint;
    for (const practice::PopupKind kind :
         {practice::PopupKind::kPlayAgain, practice::PopupKind::kJoiningPlayer,
          practice::PopupKind::kWaitingForPlayer}) {
        const platform::WindowHandle popup = table->PopupWindow(kind);
        if (popup == platform::kNoWindow || !popupsSeen_.insert(popup).second) continue;
        if (random_.Below(2) != 0) continue;
        const auto rect = desktop_.WindowRectOf(popup);
        if (!rect) continue;
        const std::int32_t x = browser->left + anchor.x - 40;
        const std::int32_t y = browser->top + anchor.y - 40;
        desktop_.SetWindowRect(popup, {x, y, x + rect->Width(), y + rect->Height()});
        ++counts_.popupsOverAnchor;
    }
}

}  // namespace zentrel_sim
