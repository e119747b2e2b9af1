#include "practice/table_host.h"

#include <algorithm>
#include <string>
#include <utility>

#include "practice/renderer.h"

namespace practice {

PracticeHost::PracticeHost(const GameConfig& config, GameLog::Sink logSink, int zoomPercent)
    : game_(config, std::move(logSink)),
      pictures_(ResourcePictureSource()),
      zoomPercent_(zoomPercent) {}

bool PracticeHost::Zoom(ZoomCommand command) {
    int zoom = zoomPercent_;
    switch (command) {
        case ZoomCommand::kReset:
            zoom = kNormalZoom;
            break;
        case ZoomCommand::kZoomIn:
            zoom = std::min(kMaxZoom, zoom + kZoomStep);
            break;
        case ZoomCommand::kZoomOut:
            zoom = std::max(kMinZoom, zoom - kZoomStep);
            break;
    }
    if (zoom == zoomPercent_) return false;
    zoomPercent_ = zoom;
    game_.Note("zoom " + std::to_string(zoom) + "%");
    return true;
}

PixelPoint PracticeHost::ToPage(platform::Point inContent) const {
    return {inContent.x * 100 / zoomPercent_, inContent.y * 100 / zoomPercent_};
}

void PracticeHost::MovePointer(platform::Point inContent) { game_.SetPointer(ToPage(inContent)); }

void PracticeHost::Click(platform::Point inContent) {
    game_.SetPointer(ToPage(inContent));
    game_.ClickContent(ToPage(inContent));
}

void PracticeHost::StartClock(std::uint32_t nowMs) { lastTickMs_ = nowMs; }

void PracticeHost::AdvanceClockTo(std::uint32_t nowMs) {
    // Unsigned difference: right across the tick count's wrap.
    game_.Advance(nowMs - lastTickMs_);
    lastTickMs_ = nowMs;
}

PopupWindowChanges PracticeHost::PopupChanges(const std::vector<PopupKind>& shown,
                                              const platform::WindowRect& browser) const {
    const std::vector<PopupKind> open = game_.OpenPopups();
    const auto isIn = [](const std::vector<PopupKind>& kinds, PopupKind kind) {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    };
    PopupWindowChanges changes;
    for (PopupKind kind : shown) {
        if (!isIn(open, kind)) changes.close.push_back(kind);
    }
    for (PopupKind kind : open) {
        if (isIn(shown, kind)) continue;
        const PixelPoint offset = game_.PopupPlace(kind, browser.Width(), browser.Height());
        const int left = browser.left + offset.x;
        const int top = browser.top + offset.y;
        changes.open.push_back(
            {kind, PopupTitle(kind), {left, top, left + kPopupWidth, top + kPopupHeight}});
    }
    return changes;
}

platform::RgbImage PracticeHost::PagePicture() { return RenderPage(game_, pictures_); }

platform::RgbImage PracticeHost::PopupPicture(PopupKind kind) {
    return RenderPopup(kind, game_, pictures_);
}

}  // namespace practice
