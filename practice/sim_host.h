#pragma once
// SimPracticeTable: the practice table as windows of the simulated desktop. A browser-like
// top-level window (class "Chrome_WidgetWin_1", caption and toolbar in its frame) holds a content
// child (class "Chrome_RenderWidgetHostHWND", 848 x 600) that shows the rendered page and takes
// clicks, pointer moves and the zoom keys; each open popup is a top-level window of its own with
// its title. A repeating call on the desktop's clock lets the game's time pass. The game, its
// pictures and the zoom live in a PracticeHost; this class gives them windows and paints.
//
// The test or runner that creates it owns it and the desktop, which must outlive it; the
// destructor removes its windows and its scheduled call.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "practice/table_host.h"

namespace practice {

struct SimTableOptions {
    GameConfig game;
    // Outer top-left corner of the browser window on the screen.
    platform::Point topLeft{40, 30};
    // The browser's frame: caption and toolbar above the content, borders around it.
    platform::sim::FrameInset frame{8, 88, 8, 8};
    // Whether the popups stay above every other window (as Practice.exe's do). A real
    // browser's popup is an ordinary window: the browser brought forward covers it.
    bool popupsOnTop = true;
    // How the browser shows the page: its zoom in percent, the zoom Ctrl+0 brings back, the
    // display's scale and the resampling filter. The browser opens with its content sized for
    // the page at the display's scale.
    int zoomPercent = 100;
    int defaultZoomPercent = 100;
    int deviceScalePercent = 100;
    // Whether the display's scale follows the monitor the browser lies on (its centre), as a
    // browser's does with per-monitor scaling: deviceScalePercent times that monitor's scale
    // over the primary one's.
    bool scaleFollowsMonitor = false;
    platform::Resample resample = platform::Resample::kNearest;
    // How the screen shows the page's and the popups' colours.
    platform::ScreenColours colours;
    // The browser window's class: a Chromium browser's unless a test shows the page in another.
    std::string browserClass = "Chrome_WidgetWin_1";
    // How often the game's clock is advanced, in milliseconds of the desktop's clock.
    std::uint32_t tickMs = 50;
    // How long after a click on the page arrives the page takes it (0: at once), showing what it
    // showed until then: a page on a loaded machine, or one that waits for its server.
    std::uint32_t clickDelayMs = 0;
    // Where the log lines go as they are written (besides the game's own log).
    GameLog::Sink logSink;
};

class SimPracticeTable {
public:
    SimPracticeTable(platform::sim::SimDesktop& desktop, const SimTableOptions& options);
    SimPracticeTable(const SimPracticeTable&) = delete;
    SimPracticeTable& operator=(const SimPracticeTable&) = delete;
    ~SimPracticeTable();

    PracticeGame& Game() { return host_.Game(); }
    PictureBook& Pictures() { return host_.Pictures(); }
    platform::WindowHandle BrowserWindow() const { return browser_; }
    platform::WindowHandle ContentWindow() const { return content_; }
    // The popup's window while it is open, else kNoWindow.
    platform::WindowHandle PopupWindow(PopupKind kind) const;
    int ZoomPercent() const { return host_.ZoomPercent(); }

    // The browser shows another of its tabs (a plain page under `title`) until ShowGameTab; the
    // game's clock runs on meanwhile. Clicks and keys for the page then reach that tab, not the
    // game: the program's are counted.
    void ShowOtherTab(const std::string& title);
    void ShowGameTab();
    bool ShowsOtherTab() const { return !otherTabTitle_.empty(); }
    int ProgramInputToOtherTab() const { return programInputToOtherTab_; }

    // Brings the windows in line with the game (popups opened or closed, pictures repainted,
    // the content child fitted to the browser's size). Called after every input and tick.
    void Sync();

private:
    // The display's scale where the browser's centre lies (scaleFollowsMonitor).
    int ScaleOfMonitorAt(const platform::WindowRect& browser) const;
    void OnContentInput(const platform::sim::InputEvent& event);
    void OnKey(const platform::sim::InputEvent& event);
    void OnPopupInput(PopupKind kind, const platform::sim::InputEvent& event);
    void PaintContent(platform::sim::Canvas& canvas);
    void PaintBrowser(platform::sim::Canvas& canvas);
    // Whether the event went to another tab than the game's (and is counted if the program's).
    bool TakenByOtherTab(const platform::sim::InputEvent& event);
    void Tick();

    platform::sim::SimDesktop& desktop_;
    SimTableOptions options_;
    PracticeHost host_;
    platform::WindowHandle browser_ = platform::kNoWindow;
    platform::WindowHandle content_ = platform::kNoWindow;
    std::map<PopupKind, platform::WindowHandle> popups_;
    bool controlDown_ = false;
    std::string otherTabTitle_;  // empty while the game's tab is shown
    int programInputToOtherTab_ = 0;
    platform::sim::VirtualClock::CallId tickCall_{};
    bool tickScheduled_ = false;
    std::vector<platform::sim::VirtualClock::CallId> pendingSyncs_;
    // Clicks on the page not yet taken (clickDelayMs), oldest first.
    std::deque<platform::sim::VirtualClock::CallId> delayedClicks_;
};

}  // namespace practice
