#include "practice/sim_host.h"

#include <optional>

namespace practice {
namespace {

using platform::Rgb;
using platform::WindowRect;
using platform::sim::Canvas;
using platform::sim::InputEvent;
using platform::sim::InputKind;
using platform::sim::MouseButton;

constexpr const char* kGameTabTitle = "Battleship - Practice Table";

std::optional<ZoomCommand> ZoomCommandOf(int virtualKey) {
    switch (virtualKey) {
        case platform::vk::kZero:
            return ZoomCommand::kReset;
        case platform::vk::kOemPlus:
            return ZoomCommand::kZoomIn;
        case platform::vk::kOemMinus:
            return ZoomCommand::kZoomOut;
        default:
            return std::nullopt;
    }
}

}  // namespace

SimPracticeTable::SimPracticeTable(platform::sim::SimDesktop& desktop,
                                   const SimTableOptions& options)
    : desktop_(desktop),
      options_(options),
      host_(options.game, options.logSink,
            PageDisplay{options.zoomPercent, options.defaultZoomPercent, options.deviceScalePercent,
                        options.resample, options.colours}) {
    const auto& f = options.frame;
    const int deviceScale = options.deviceScalePercent * 100;
    const std::int32_t contentWidth = platform::ScaledLength(kContentWidth, deviceScale);
    const std::int32_t contentHeight = platform::ScaledLength(kContentHeight, deviceScale);
    platform::sim::WindowSpec browser;
    browser.title = kGameTabTitle;
    browser.className = options.browserClass;
    browser.rect = {options.topLeft.x, options.topLeft.y,
                    options.topLeft.x + f.left + contentWidth + f.right,
                    options.topLeft.y + f.top + contentHeight + f.bottom};
    browser.frame = f;
    browser.background = Rgb(222, 225, 230);
    browser.painter = [this](Canvas& canvas) { PaintBrowser(canvas); };
    browser.onInput = [this](const InputEvent& event) { OnKey(event); };
    browser_ = desktop_.CreateTopLevelWindow(browser);

    platform::sim::WindowSpec content;
    content.title = "Practice Table";
    content.className = "Chrome_RenderWidgetHostHWND";
    content.rect = {f.left, f.top, f.left + contentWidth, f.top + contentHeight};
    content.painter = [this](Canvas& canvas) { PaintContent(canvas); };
    content.onInput = [this](const InputEvent& event) { OnContentInput(event); };
    content_ = desktop_.CreateChildWindow(browser_, content);
    desktop_.SetForegroundWindow(browser_);
    desktop_.SetFocus(content_);

    host_.StartClock(desktop_.TickCount());
    Sync();
    Tick();
}

SimPracticeTable::~SimPracticeTable() {
    if (tickScheduled_) desktop_.CancelCall(tickCall_);
    for (auto id : pendingSyncs_) desktop_.CancelCall(id);
    for (auto id : delayedClicks_) desktop_.CancelCall(id);
    for (const auto& [kind, window] : popups_) desktop_.DestroyWindow(window);
    desktop_.DestroyWindow(browser_);
}

platform::WindowHandle SimPracticeTable::PopupWindow(PopupKind kind) const {
    const auto found = popups_.find(kind);
    return found == popups_.end() ? platform::kNoWindow : found->second;
}

void SimPracticeTable::Tick() {
    host_.AdvanceClockTo(desktop_.TickCount());
    Sync();
    tickCall_ = desktop_.CallAfter(options_.tickMs, [this] { Tick(); });
    tickScheduled_ = true;
}

int SimPracticeTable::ScaleOfMonitorAt(const WindowRect& browser) const {
    const std::vector<platform::sim::Monitor>& monitors = desktop_.Monitors();
    const std::int32_t x = browser.left + browser.Width() / 2;
    const std::int32_t y = browser.top + browser.Height() / 2;
    for (const platform::sim::Monitor& monitor : monitors) {
        const WindowRect& r = monitor.rect;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            return options_.deviceScalePercent * monitor.scalePercent /
                   monitors.front().scalePercent;
        }
    }
    return options_.deviceScalePercent;
}

void SimPracticeTable::Sync() {
    // A browser keeps its content child filling the space inside its frame.
    if (const auto outer = desktop_.WindowRectOf(browser_)) {
        const auto& f = options_.frame;
        const WindowRect wanted{f.left, f.top, outer->Width() - f.right,
                                outer->Height() - f.bottom};
        const auto current = desktop_.WindowRectOf(content_);
        const WindowRect now =
            current ? WindowRect{current->left - outer->left, current->top - outer->top,
                                 current->right - outer->left, current->bottom - outer->top}
                    : wanted;
        if (!(now == wanted)) desktop_.SetWindowRect(content_, wanted);
        if (options_.scaleFollowsMonitor) host_.SetDeviceScale(ScaleOfMonitorAt(*outer));
    }

    const PopupWindowChanges changes =
        host_.PopupChanges(popups_, desktop_.WindowRectOf(browser_).value_or(WindowRect{}));
    for (PopupKind kind : changes.close) {
        desktop_.DestroyWindow(popups_[kind]);
        popups_.erase(kind);
    }
    for (const PopupWindowToOpen& popup : changes.open) {
        platform::sim::WindowSpec windowSpec;
        windowSpec.title = popup.title;
        // A browser's popup window: the browser's own window class, on top of the page when it
        // opens (and above every window, as Practice.exe's, unless the options say otherwise).
        windowSpec.className = "Chrome_WidgetWin_1";
        windowSpec.alwaysOnTop = options_.popupsOnTop;
        windowSpec.rect = popup.rect;
        windowSpec.frame = {1, 25, 1, 1};
        const PopupKind kind = popup.kind;
        windowSpec.painter = [this, kind](Canvas& canvas) {
            canvas.DrawImage(0, 0, host_.ShownPopupPicture(kind));
        };
        windowSpec.onInput = [this, kind](const InputEvent& event) { OnPopupInput(kind, event); };
        const platform::WindowHandle window = desktop_.CreateTopLevelWindow(windowSpec);
        popups_[kind] = window;
        desktop_.SetForegroundWindow(window);
    }
    desktop_.Invalidate(content_);
    for (const auto& [kind, window] : popups_) desktop_.Invalidate(window);
}

void SimPracticeTable::ShowOtherTab(const std::string& title) {
    otherTabTitle_ = title.empty() ? std::string("New Tab") : title;
    desktop_.SetWindowTitle(browser_, otherTabTitle_);
    desktop_.Invalidate(content_);
}

void SimPracticeTable::ShowGameTab() {
    otherTabTitle_.clear();
    desktop_.SetWindowTitle(browser_, kGameTabTitle);
    desktop_.Invalidate(content_);
}

bool SimPracticeTable::TakenByOtherTab(const InputEvent& event) {
    if (!ShowsOtherTab()) return false;
    const bool press = event.kind == InputKind::kButtonDown || event.kind == InputKind::kKeyDown;
    if (press && event.source == platform::sim::InputSource::kProgram) ++programInputToOtherTab_;
    return true;
}

void SimPracticeTable::OnContentInput(const InputEvent& event) {
    if (TakenByOtherTab(event)) return;
    switch (event.kind) {
        case InputKind::kMouseMove:
            host_.MovePointer(event.inTarget);
            break;
        case InputKind::kButtonDown:
            if (event.button != MouseButton::kLeft) break;
            if (options_.clickDelayMs == 0) {
                host_.Click(event.inTarget);
                break;
            }
            delayedClicks_.push_back(
                desktop_.CallAfter(options_.clickDelayMs, [this, at = event.inTarget] {
                    delayedClicks_.pop_front();
                    host_.Click(at);
                    Sync();
                }));
            return;
        case InputKind::kKeyDown:
        case InputKind::kKeyUp:
            OnKey(event);
            return;
        case InputKind::kButtonUp:
            return;
    }
    Sync();
}

void SimPracticeTable::OnKey(const InputEvent& event) {
    if (event.kind != InputKind::kKeyDown && event.kind != InputKind::kKeyUp) return;
    if (TakenByOtherTab(event)) return;
    const bool down = event.kind == InputKind::kKeyDown;
    if (event.virtualKey == platform::vk::kControl) {
        controlDown_ = down;
        return;
    }
    if (!down || !controlDown_) return;
    const std::optional<ZoomCommand> command = ZoomCommandOf(event.virtualKey);
    if (command && host_.Zoom(*command)) desktop_.Invalidate(content_);
}

void SimPracticeTable::OnPopupInput(PopupKind kind, const InputEvent& event) {
    if (event.kind != InputKind::kButtonDown || event.button != MouseButton::kLeft) return;
    host_.Game().ClickPopup(kind, host_.ToPopup(event.inTarget));
    // The click may close this very popup; its window goes once this handler has returned.
    if (!pendingSyncs_.empty()) return;
    pendingSyncs_.push_back(desktop_.CallAfter(0, [this] {
        pendingSyncs_.clear();
        Sync();
    }));
}

void SimPracticeTable::PaintContent(Canvas& canvas) {
    if (ShowsOtherTab()) {
        // A plain page: white, a heading bar and lines of text.
        canvas.Clear(Rgb(255, 255, 255));
        canvas.FillRect(24, 24, canvas.Width() - 48, 40, Rgb(66, 133, 244));
        for (std::int32_t y = 96; y + 12 < canvas.Height(); y += 28) {
            canvas.FillRect(24, y, canvas.Width() * 2 / 3, 10, Rgb(200, 200, 200));
        }
        return;
    }
    // Past the page's edge a browser shows black.
    if (host_.PageScale() != platform::kScaleOne) {
        canvas.Clear(platform::Shown(Rgb(0, 0, 0), host_.Display().colours));
    }
    canvas.DrawImage(0, 0, host_.ShownPagePicture());
}

void SimPracticeTable::PaintBrowser(Canvas& canvas) {
    const auto& f = options_.frame;
    canvas.FillRect(0, 0, canvas.Width(), 30, Rgb(53, 54, 58));              // caption
    canvas.FillRect(0, 30, canvas.Width(), f.top - 30, Rgb(222, 225, 230));  // toolbar
    canvas.FillRect(90, 40, canvas.Width() - 180, 28, Rgb(255, 255, 255));   // address box
}

}  // namespace practice
