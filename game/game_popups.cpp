// The game's popup windows ("Play Again?", "Joining Player", "Waiting for Player"): which open
// window is one. A title alone is no evidence (a forum page or a document may carry it), so a
// window is taken for a popup only when it is a browser's window, its title begins with the
// popup's title (browsers add their own suffix) and one of the popup's buttons shows where the
// popup has it.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/browser_window.h"
#include "game/element_table.h"
#include "game/game_locator.h"
#include "game/game_page.h"
#include "page/cell_colours.h"
#include "platform/system.h"
#include "screen/capture.h"
#include "screen/template_search.h"

namespace game {
namespace {

// Whether the popup is examined at all in a pass: the joining popup is taken whatever the
// setting (its row decides which button), the waiting popup only when the robot is played.
bool PopupTaken(std::string_view title, const SettingsRecord& settings) {
    if (title == kWaitingForPlayerTitle) return settings.MissingPlayer;
    return true;
}

// The popup titles in the order a pass examines them, each once.
std::vector<std::string_view> PopupTitles(const SettingsRecord& settings) {
    std::vector<std::string_view> titles;
    for (const PopupCheck& popup : PopupChecks()) {
        if (!PopupTaken(popup.title, settings)) continue;
        bool listed = false;
        for (const std::string_view title : titles) listed = listed || title == popup.title;
        if (!listed) titles.push_back(popup.title);
    }
    return titles;
}

// Whether a button of the popup titled `title` shows in `window`'s picture, searched where the
// popup has it (popup window coordinates), at the first of the colour tolerances it is found
// at. Takes the window's snapshot into `source`.
std::optional<int> ShowsPopupButton(screen::CaptureSource& source, platform::WindowHandle window,
                                    std::string_view title, std::span<const int> tolerances) {
    if (!screen::SnapshotWindow(source, window)) return std::nullopt;
    for (const int tolerance : tolerances) {
        for (const PopupCheck& popup : PopupChecks()) {
            if (popup.title != title) continue;
            platform::Point found;
            const screen::Rect area{popup.area.left, popup.area.top, popup.area.right,
                                    popup.area.bottom};
            if (screen::FindBitmap(source, window, popup.picture, found, area, tolerance)) {
                return tolerance;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

platform::WindowHandle GameLocator::OpenKnownPopup() {
    platform::System& os = platform::Os();
    const platform::WindowHandle window = knownPopup_.window;
    if (window == platform::kNoWindow) return platform::kNoWindow;
    // Gone, closed to the task bar or turned into another window of the browser: no longer
    // the popup that was seen.
    if (!os.IsWindow(window) || !os.IsWindowVisible(window) || os.IsMinimized(window) ||
        !os.WindowTitle(window, kWindowTitleBuffer).starts_with(knownPopup_.title)) {
        knownPopup_ = {};
        return platform::kNoWindow;
    }
    return window;
}

GamePopup GameLocator::FindGamePopup(screen::CaptureSource& source) {
    platform::System& os = platform::Os();
    popupHidden_ = false;
    struct Window {
        platform::WindowHandle handle;
        std::string title;
    };
    // One walk over the desktop: the browsers' windows whose title could be a popup's, topmost
    // first. Only a browser's window can be a popup, and a window's class never changes: the
    // titles of all other windows are never asked for.
    const std::vector<std::string_view> titles = PopupTitles(settings_);
    const std::vector<platform::WindowHandle> windows = os.TopLevelWindows();
    windowClasses_.KeepOnly(windows);
    std::vector<Window> titled;
    for (const platform::WindowHandle window : windows) {
        if (window == ownWindow_ || !MayBeBrowserClass(windowClasses_.Of(window))) continue;
        std::string title = os.WindowTitle(window, kWindowTitleBuffer);
        for (const std::string_view popupTitle : titles) {
            if (title.starts_with(popupTitle)) {
                titled.push_back({window, std::move(title)});
                break;
            }
        }
    }

    GamePopup answer;
    for (const std::string_view popupTitle : titles) {
        for (const Window& window : titled) {
            if (!window.title.starts_with(popupTitle)) continue;
            if (!os.IsWindowVisible(window.handle) || os.IsMinimized(window.handle) ||
                !IsBrowserWindow(window.handle, windowClasses_.Of(window.handle))) {
                continue;
            }
            answer.examined = true;
            // The page's colour allowance where it has been measured; before that, exactly
            // and then within the largest allowance.
            const std::optional<int> known = location_.ColourAllowance;
            const std::array<int, 2> unknown = {screen::kExactColour, page::kMaxColourAllowance};
            const std::span<const int> tolerances =
                known ? std::span<const int>(&*known, 1) : std::span<const int>(unknown);
            if (const std::optional<int> tolerance =
                    ShowsPopupButton(source, window.handle, popupTitle, tolerances)) {
                answer.window = window.handle;
                answer.title = popupTitle;
                answer.colourAllowance = *tolerance;
                knownPopup_ = {window.handle, popupTitle};
                popupHidden_ = false;
                return answer;
            }
            // The popup seen before, still open, with its button out of sight: something lies
            // over it.
            if (window.handle == knownPopup_.window && popupTitle == knownPopup_.title) {
                popupHidden_ = true;
            }
        }
    }
    return answer;
}

// From here on the pass reads the popup: captures, searches and clicks refer to it, with its
// corner (1, 1) as the anchor, until the next location pass.
PageView GameLocator::PopupView(const GamePopup& popup) {
    PageView view;
    view.window = popup.window;
    view.colourAllowance = popup.colourAllowance;
    view.origin = {1, 1};
    view.PlaceElements();
    return view;
}

void GameLocator::BringGameToFront(platform::WindowHandle gameWindow) {
    // A popup of the game is a window of its own, and not always one that stays above the
    // browser: raising the browser could hide it, and with it the only button the game takes.
    const platform::WindowHandle popup = OpenKnownPopup();
    platform::Os().SetForegroundWindow(popup != platform::kNoWindow ? popup : gameWindow);
}

}  // namespace game
