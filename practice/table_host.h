#pragma once
// PracticeHost: the part of the practice table that is the same whichever windows show it. It
// owns the game, the pictures and the page's zoom; it answers the zoom commands, turns points of
// the content window into page points for the game, lets the game's clock follow the host's
// millisecond tick, and decides which popup windows to close and to open so that they match the
// game's popups. A host (SimPracticeTable, Practice.exe) owns it, translates its window events
// into calls on it, carries out its decisions and paints. Single-threaded.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "page/browser_zoom.h"
#include "platform/resample.h"
#include "platform/rgb_image.h"
#include "platform/screen_colours.h"
#include "platform/types.h"
#include "practice/game.h"
#include "practice/picture_book.h"

namespace practice {

// What a browser's zoom keys ask for.
enum class ZoomCommand { kReset, kZoomIn, kZoomOut };

// The page's zoom in percent: the zoom keys step through a browser's zoom levels; a zoom between
// two levels (the command line's) steps to the next level either way.
inline constexpr int kNormalZoom = 100;
inline constexpr int kMinZoom = page::kZoomLevels.front();
inline constexpr int kMaxZoom = page::kZoomLevels.back();

// How the browser shows the page: its zoom (the zoom keys change it), the zoom Ctrl+0 returns to,
// the display's scale (Windows' scaling, which the zoom keys leave alone), the filter the page is
// resampled with whenever it is not shown at one page pixel per screen pixel, and how the screen
// shows colours. The page and the popup windows are shown at the display's scale times the zoom:
// a browser keeps one zoom for a site, and the game's popups are pages of the same site.
struct PageDisplay {
    int zoomPercent = kNormalZoom;
    int defaultZoomPercent = kNormalZoom;
    int deviceScalePercent = 100;
    platform::Resample resample = platform::Resample::kNearest;
    platform::ScreenColours colours;
};
inline constexpr int kMinDeviceScale = 50;
inline constexpr int kMaxDeviceScale = 400;

// A popup window the host is to open: its title and its outer rectangle on the screen.
struct PopupWindowToOpen {
    PopupKind kind = PopupKind::kPlayAgain;
    const char* title = "";
    platform::WindowRect rect;
};

// How the host's popup windows follow the game. Kinds the host has a window for that stay open
// appear in neither list: their windows are kept as they are.
struct PopupWindowChanges {
    // Windows of popups the game no longer has open, in the order the host listed them.
    std::vector<PopupKind> close;
    // Popups the game has open and the host has no window for, in the game's order.
    std::vector<PopupWindowToOpen> open;
};

class PracticeHost {
public:
    // `logSink`, when given, sees every log line of the game from the first one on.
    PracticeHost(const GameConfig& config, GameLog::Sink logSink, const PageDisplay& display);
    PracticeHost(const GameConfig& config, GameLog::Sink logSink, int zoomPercent)
        : PracticeHost(config, std::move(logSink), AtZoom(zoomPercent)) {}
    PracticeHost(const PracticeHost&) = delete;
    PracticeHost& operator=(const PracticeHost&) = delete;

    PracticeGame& Game() { return game_; }
    const PracticeGame& Game() const { return game_; }
    PictureBook& Pictures() { return pictures_; }
    int ZoomPercent() const { return zoomPercent_; }
    const PageDisplay& Display() const { return display_; }
    // The page's scale on the screen (platform::kScaleOne: one page pixel per screen pixel).
    int PageScale() const { return page::ZoomedScale(display_.deviceScalePercent, zoomPercent_); }
    // The popup windows' scale: the page's.
    int PopupScale() const { return PageScale(); }

    // Applies the command within the limits (the reset goes to the default zoom) and notes a
    // new zoom in the game's log. True when the zoom changed, i.e. the page must be repainted.
    bool Zoom(ZoomCommand command);
    // The display's scale changes (the browser went onto a monitor of another scale): noted in
    // the game's log, within kMinDeviceScale..kMaxDeviceScale. True when it changed, i.e. the
    // page must be repainted.
    bool SetDeviceScale(int percent);

    // The page point shown at a point of the content window (window pixels) at the page's scale.
    PixelPoint ToPage(platform::Point inContent) const;
    // The popup's own point (at 100 %) shown at a point of its window.
    PixelPoint ToPopup(platform::Point inPopup) const;
    // The pointer moved over the content window.
    void MovePointer(platform::Point inContent);
    // The primary button went down at a point of the content window.
    void Click(platform::Point inContent);

    // The host's millisecond tick (wrapping like GetTickCount) at which the game's time starts.
    void StartClock(std::uint32_t nowMs);
    // Lets the game's time pass from the last tick seen to this one.
    void AdvanceClockTo(std::uint32_t nowMs);

    // The popup windows to close and to open, given the kinds the host has windows for and the
    // browser window's outer rectangle on the screen (where its popups open from).
    PopupWindowChanges PopupChanges(const std::vector<PopupKind>& shown,
                                    const platform::WindowRect& browser) const;
    template <typename Window>
    PopupWindowChanges PopupChanges(const std::map<PopupKind, Window>& windows,
                                    const platform::WindowRect& browser) const {
        std::vector<PopupKind> shown;
        for (const auto& entry : windows) shown.push_back(entry.first);
        return PopupChanges(shown, browser);
    }

    // The content page and a popup window (outer area) as they look now, at 100 %.
    platform::RgbImage PagePicture();
    platform::RgbImage PopupPicture(PopupKind kind);
    // The same as the screen shows them: resampled to the page's and the popups' scale, in the
    // screen's colours.
    platform::RgbImage ShownPagePicture();
    platform::RgbImage ShownPopupPicture(PopupKind kind);

private:
    static PageDisplay AtZoom(int zoomPercent) {
        PageDisplay display;
        display.zoomPercent = zoomPercent;
        return display;
    }
    // The last picture resampled and what it gave: a page repainted unchanged costs no resampling.
    struct ResampledPicture {
        platform::RgbImage source;
        int scale = 0;
        platform::RgbImage shown;
    };
    const platform::RgbImage& Shown(ResampledPicture& cache, platform::RgbImage source,
                                    int scale) const;

    PracticeGame game_;
    PictureBook pictures_;
    PageDisplay display_;
    int zoomPercent_ = kNormalZoom;
    ResampledPicture shownPage_;
    std::map<PopupKind, ResampledPicture> shownPopups_;
    std::uint32_t lastTickMs_ = 0;
};

}  // namespace practice
