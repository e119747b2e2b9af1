#include "practice/table_host.h"

#include <algorithm>
#include <string>
#include <utility>

#include "practice/renderer.h"

namespace practice {

PracticeHost::PracticeHost(const GameConfig& config, GameLog::Sink logSink,
                           const PageDisplay& display)
    : game_(config, std::move(logSink)),
      pictures_(ResourcePictureSource()),
      display_(display),
      zoomPercent_(display.zoomPercent) {}

bool PracticeHost::Zoom(ZoomCommand command) {
    int zoom = zoomPercent_;
    switch (command) {
        case ZoomCommand::kReset:
            zoom = display_.defaultZoomPercent;
            break;
        case ZoomCommand::kZoomIn: {
            const auto above =
                std::upper_bound(page::kZoomLevels.begin(), page::kZoomLevels.end(), zoom);
            if (above != page::kZoomLevels.end()) zoom = *above;
            break;
        }
        case ZoomCommand::kZoomOut: {
            const auto below =
                std::lower_bound(page::kZoomLevels.begin(), page::kZoomLevels.end(), zoom);
            if (below != page::kZoomLevels.begin()) zoom = *(below - 1);
            break;
        }
    }
    if (zoom == zoomPercent_) return false;
    zoomPercent_ = zoom;
    game_.Note("zoom " + std::to_string(zoom) + "%");
    return true;
}

bool PracticeHost::SetDeviceScale(int percent) {
    percent = std::clamp(percent, kMinDeviceScale, kMaxDeviceScale);
    if (percent == display_.deviceScalePercent) return false;
    display_.deviceScalePercent = percent;
    game_.Note("display scale " + std::to_string(percent) + "%");
    return true;
}

PixelPoint PracticeHost::ToPage(platform::Point inContent) const {
    return {platform::SourceCoordinate(inContent.x, PageScale()),
            platform::SourceCoordinate(inContent.y, PageScale())};
}

PixelPoint PracticeHost::ToPopup(platform::Point inPopup) const {
    return {platform::SourceCoordinate(inPopup.x, PopupScale()),
            platform::SourceCoordinate(inPopup.y, PopupScale())};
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
        // The place in the browser's own pixels, as at 100 %, then at the popups' scale.
        const int scale = PopupScale();
        const PixelPoint offset =
            game_.PopupPlace(kind, platform::SourceCoordinate(browser.Width(), scale),
                             platform::SourceCoordinate(browser.Height(), scale));
        const int left = browser.left + platform::ScaledCoordinate(offset.x, scale);
        const int top = browser.top + platform::ScaledCoordinate(offset.y, scale);
        changes.open.push_back({kind,
                                PopupTitle(kind),
                                {left, top, left + platform::ScaledLength(kPopupWidth, scale),
                                 top + platform::ScaledLength(kPopupHeight, scale)}});
    }
    return changes;
}

platform::RgbImage PracticeHost::PagePicture() { return RenderPage(game_, pictures_); }

platform::RgbImage PracticeHost::PopupPicture(PopupKind kind) {
    return RenderPopup(kind, game_, pictures_);
}

const platform::RgbImage& PracticeHost::Shown(ResampledPicture& cache, platform::RgbImage source,
                                              int scale) const {
    if (cache.scale != scale || !(cache.source == source)) {
        cache.shown = platform::Resampled(source, scale, display_.resample);
        platform::ShowColours(cache.shown, display_.colours);
        cache.source = std::move(source);
        cache.scale = scale;
    }
    return cache.shown;
}

platform::RgbImage PracticeHost::ShownPagePicture() {
    return Shown(shownPage_, PagePicture(), PageScale());
}

platform::RgbImage PracticeHost::ShownPopupPicture(PopupKind kind) {
    return Shown(shownPopups_[kind], PopupPicture(kind), PopupScale());
}

}  // namespace practice
