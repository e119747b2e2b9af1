#include "tools/zentrel_sim/busy_user.h"

#include <algorithm>
#include <utility>
#include <vector>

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

// Programs built on Electron: their windows are of a Chromium browser's class, with a page
// child of the browser's kind, and never show the game.
constexpr const char* kElectronTitles[] = {
    "main.cpp - zentrel - Visual Studio Code",
    "general - Team Chat - Slack",
    "Friends - Discord",
};

// Other tabs of the game's browser.
constexpr const char* kOtherTabTitles[] = {
    "Inbox - Mail",
    "Battleship strategy - search",
    "New Tab",
};

// How long the browser stays run as administrator at most: the user sets it back once Zentrel
// says its clicks do not arrive.
constexpr std::uint32_t kElevatedMaxMs = 60000;

using Kind = BusyKind;

// Out of 100: how often each kind comes.
Kind KindFor(std::uint32_t roll) {
    // clang-format off
    constexpr std::pair<std::uint32_t, Kind> kBelow[] = {
        {10, Kind::kLookalike}, {20, Kind::kOwnWindowOverGrid}, {30, Kind::kWindowOverGrid},
        {45, Kind::kUserPress}, {53, Kind::kSwitchAway}, {60, Kind::kZoom},
        {68, Kind::kMoveBrowser}, {71, Kind::kReopenTable}, {77, Kind::kBrowserLookalike},
        {83, Kind::kBackgroundTab}, {88, Kind::kElevatedBrowser},
        {92, Kind::kClickThroughOverlay}, {96, Kind::kLockWorkstation},
    };
    // clang-format on
    for (const auto& [below, kind] : kBelow) {
        if (roll < below) return kind;
    }
    return Kind::kOtherMonitor;
}

}  // namespace

BusyUser::BusyUser(platform::sim::SimDesktop& desktop, World world, std::uint64_t seed,
                   std::vector<BusyKind> kinds, Disturbances& counts)
    : desktop_(desktop),
      world_(std::move(world)),
      random_(seed ^ 0xb05eu),
      kinds_(std::move(kinds)),
      counts_(counts) {}

void BusyUser::Step(std::uint64_t now) {
    MovePopupsOverAnchor();
    if (undo_ && (now >= endAt_ || (endWhenAutoPlayOff_ && !world_.autoPlayOn()))) End();
    if (nextAt_ == 0) nextAt_ = now + kGapMin + random_.Below(kGapSpread);
    if (!undo_ && now >= nextAt_) {
        Start(now);
        nextAt_ = now + kGapMin + random_.Below(kGapSpread);
    }
}

void BusyUser::End() {
    std::function<void()> undo = std::move(undo_);
    undo_ = nullptr;
    endWhenAutoPlayOff_ = false;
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
    const Kind kind = kinds_.empty()
                          ? KindFor(random_.Below(100))
                          : kinds_[random_.Below(static_cast<std::uint32_t>(kinds_.size()))];
    switch (kind) {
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
            const int key =
                random_.Below(2) == 0 ? platform::vk::kOemPlus : platform::vk::kOemMinus;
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
        case Kind::kBrowserLookalike: {
            // In front of the game, over most of it.
            const auto over = desktop_.WindowRectOf(browser);
            if (!over) return;
            const auto shift = static_cast<std::int32_t>(random_.Below(80));
            const platform::WindowHandle window = Window(
                kElectronTitles[random_.Below(std::size(kElectronTitles))], "Chrome_WidgetWin_1",
                {over->left + shift, over->top + shift, over->right, over->bottom}, false);
            platform::sim::WindowSpec page;
            page.className = "Chrome_RenderWidgetHostHWND";
            page.rect = {8, 40, over->Width() - shift - 8, over->Height() - shift - 8};
            page.background = platform::Rgb(30, 30, 30);
            desktop_.CreateChildWindow(window, page);
            desktop_.SetForegroundWindow(window);
            // Now and then the game's browser goes down to the taskbar meanwhile.
            const bool minimised = random_.Below(3) == 0 && desktop_.MinimizeWindow(browser);
            if (minimised) world_.gameWindowHidden();
            ++counts_.browserLookalikes;
            doing_ = "a browser-class window of another program is in front" +
                     std::string(minimised ? ", the game's browser minimised" : "");
            undo_ = [this, window, browser, minimised] {
                desktop_.DestroyWindow(window);
                if (minimised && desktop_.RestoreWindow(browser)) world_.gameWindowHidden();
            };
            break;
        }
        case Kind::kBackgroundTab: {
            const char* title = kOtherTabTitles[random_.Below(std::size(kOtherTabTitles))];
            table->ShowOtherTab(title);
            ++counts_.backgroundTabs;
            doing_ = std::string("the browser shows the tab '") + title + "'";
            undo_ = [this] {
                if (practice::SimPracticeTable* shown = world_.table()) shown->ShowGameTab();
            };
            break;
        }
        case Kind::kElevatedBrowser:
            desktop_.SetElevated(browser, true);
            browserElevated_ = true;
            endAt_ = now + kElevatedMaxMs;
            endWhenAutoPlayOff_ = true;
            ++counts_.elevatedBrowser;
            doing_ = "the browser runs as administrator";
            undo_ = [this, browser] {
                desktop_.SetElevated(browser, false);
                browserElevated_ = false;
            };
            break;
        case Kind::kClickThroughOverlay: {
            platform::sim::WindowSpec overlay;
            overlay.title = "Screen dimmer";
            overlay.className = "OverlayWindow";
            overlay.rect = desktop_.Monitors().front().rect;
            overlay.alwaysOnTop = true;
            overlay.clickThrough = true;
            overlay.background = platform::Rgb(40, 30, 10);
            const platform::WindowHandle window = desktop_.CreateTopLevelWindow(overlay);
            ++counts_.clickThroughOverlays;
            doing_ = "a see-through overlay covers the screen";
            undo_ = [this, window] { desktop_.DestroyWindow(window); };
            break;
        }
        case Kind::kLockWorkstation:
            desktop_.SetLocked(true);
            ++counts_.workstationLocks;
            doing_ = "the workstation is locked";
            undo_ = [this] { desktop_.SetLocked(false); };
            break;
        case Kind::kOtherMonitor: {
            const std::vector<platform::sim::Monitor>& monitors = desktop_.Monitors();
            const auto was = desktop_.WindowRectOf(browser);
            if (monitors.size() < 2 || !was) return;
            const WindowRect there =
                monitors[1 + random_.Below(static_cast<std::uint32_t>(monitors.size() - 1))].rect;
            const std::int32_t x =
                there.left + 10 +
                static_cast<std::int32_t>(random_.Below(
                    static_cast<std::uint32_t>(std::max(1, there.Width() - was->Width() - 20))));
            const std::int32_t y =
                there.top + 10 +
                static_cast<std::int32_t>(random_.Below(
                    static_cast<std::uint32_t>(std::max(1, there.Height() - was->Height() - 20))));
            // A browser shows its page at the new monitor's scale as soon as it lies there.
            desktop_.SetWindowRect(browser, {x, y, x + was->Width(), y + was->Height()});
            SyncTable();
            ++counts_.otherMonitorMoves;
            doing_ = "the browser lies on another monitor";
            undo_ = [this, browser, was = *was] {
                desktop_.SetWindowRect(browser, was);
                SyncTable();
            };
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

void BusyUser::SyncTable() {
    if (practice::SimPracticeTable* table = world_.table()) table->Sync();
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
