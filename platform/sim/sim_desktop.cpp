// The window half of the simulated desktop: creation and destruction, z-order, foreground and
// focus, the queries of System, and message pumping.

#include "platform/sim/sim_desktop.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform::sim {
namespace {

constexpr const char* kDesktopClass = "#32769";

bool Contains(const WindowRect& rect, Point p) {
    return p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom;
}

WindowRect Normalised(WindowRect rect) {
    if (rect.right < rect.left) rect.right = rect.left;
    if (rect.bottom < rect.top) rect.bottom = rect.top;
    return rect;
}

std::string Truncated(const std::string& text, std::size_t bufferSize) {
    if (bufferSize == 0) return {};
    return text.substr(0, bufferSize - 1);
}

}  // namespace

SimDesktop::SimDesktop(const SimDesktopOptions& options)
    : screenWidth_(std::max(options.screenWidth, 1)),
      screenHeight_(std::max(options.screenHeight, 1)),
      background_(options.background),
      clock_(options.startTick) {
    monitors_.push_back(
        Monitor{WindowRect{0, 0, screenWidth_, screenHeight_}, options.primaryScalePercent});
    virtualScreen_ = monitors_.front().rect;
    for (const Monitor& monitor : options.otherMonitors) {
        const WindowRect rect = Normalised(monitor.rect);
        if (rect.Width() == 0 || rect.Height() == 0) continue;
        monitors_.push_back(Monitor{rect, monitor.scalePercent});
        virtualScreen_ = WindowRect{std::min(virtualScreen_.left, rect.left),
                                    std::min(virtualScreen_.top, rect.top),
                                    std::max(virtualScreen_.right, rect.right),
                                    std::max(virtualScreen_.bottom, rect.bottom)};
    }
    desktop_ = nextHandle_;
    nextHandle_ += 2;
    cursor_ = Point{screenWidth_ / 2, screenHeight_ / 2};
    if (!options.virtualClock) clock_.UseRealTime();
}

SimDesktop::~SimDesktop() = default;

SimDesktop::Window* SimDesktop::Find(WindowHandle window) {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

const SimDesktop::Window* SimDesktop::Find(WindowHandle window) const {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

WindowHandle SimDesktop::TopLevelOf(WindowHandle window) const {
    const Window* state = Find(window);
    while (state != nullptr && state->parent != kNoWindow) {
        window = state->parent;
        state = Find(window);
    }
    return state != nullptr ? window : kNoWindow;
}

Point SimDesktop::ScreenOrigin(WindowHandle window) const {
    Point origin;
    for (const Window* state = Find(window); state != nullptr; state = Find(state->parent)) {
        origin.x += state->windowSpec.rect.left;
        origin.y += state->windowSpec.rect.top;
    }
    return origin;
}

// ---- creation and destruction ----

WindowHandle SimDesktop::CreateTopLevelWindow(const WindowSpec& windowSpec) {
    const WindowHandle handle = nextHandle_;
    nextHandle_ += 2;
    Window state;
    state.windowSpec = windowSpec;
    state.windowSpec.rect = Normalised(windowSpec.rect);
    // An owner is always a top-level window; a child given as owner stands for its top level.
    state.windowSpec.owner =
        windowSpec.owner != kNoWindow ? TopLevelOf(windowSpec.owner) : kNoWindow;
    windows_.emplace(handle, std::move(state));
    PlaceOnTop(handle);
    // A program's new visible window is activated, as ShowWindow(SW_SHOW) does.
    if (windowSpec.visible && !windowSpec.minimized) foreground_ = handle;
    return handle;
}

WindowHandle SimDesktop::CreateChildWindow(WindowHandle parent, const WindowSpec& windowSpec) {
    Window* parentState = Find(parent);
    if (parentState == nullptr) return kNoWindow;
    const WindowHandle handle = nextHandle_;
    nextHandle_ += 2;
    parentState->children.push_back(handle);
    Window state;
    state.windowSpec = windowSpec;
    state.windowSpec.rect = Normalised(windowSpec.rect);
    state.windowSpec.owner = kNoWindow;
    state.windowSpec.alwaysOnTop = false;
    state.windowSpec.clickThrough = false;
    state.parent = parent;
    windows_.emplace(handle, std::move(state));
    return handle;
}

bool SimDesktop::DestroyWindow(WindowHandle window) {
    Window* state = Find(window);
    if (state == nullptr) return false;
    // Owned pop-ups go first, then the window with all its descendants.
    std::vector<WindowHandle> owned;
    for (const auto& [handle, other] : windows_) {
        if (other.parent == kNoWindow && other.windowSpec.owner == window) owned.push_back(handle);
    }
    for (WindowHandle popup : owned) DestroyWindow(popup);

    state = Find(window);
    if (state == nullptr) return true;
    if (state->parent != kNoWindow) {
        if (Window* parentState = Find(state->parent)) {
            std::erase(parentState->children, window);
        }
    }
    std::vector<WindowHandle> doomed{window};
    AppendDescendants(window, doomed);
    for (WindowHandle handle : doomed) {
        windows_.erase(handle);
        std::erase(zOrder_, handle);
        if (focus_ == handle) focus_ = kNoWindow;
        KillTimersOf(handle);
    }
    if (Find(foreground_) == nullptr) PickNewForeground();
    return true;
}

// ---- changes ----

bool SimDesktop::SetWindowTitle(WindowHandle window, const std::string& title) {
    Window* state = Find(window);
    if (state == nullptr) return false;
    state->windowSpec.title = title;
    return true;
}

bool SimDesktop::SetElevated(WindowHandle window, bool elevated) {
    Window* state = Find(window);
    if (state == nullptr) return false;
    state->windowSpec.elevated = elevated;
    return true;
}

bool SimDesktop::SetWindowRect(WindowHandle window, const WindowRect& rect) {
    Window* state = Find(window);
    if (state == nullptr) return false;
    const WindowRect next = Normalised(rect);
    if (next.Width() != state->windowSpec.rect.Width() ||
        next.Height() != state->windowSpec.rect.Height()) {
        state->dirty = true;
    }
    state->windowSpec.rect = next;
    return true;
}

bool SimDesktop::MoveWindow(WindowHandle window, const WindowRect& outer) {
    const Window* state = Find(window);
    if (state == nullptr) return false;
    WindowRect rect = outer;
    if (state->parent != kNoWindow) {
        const Point origin = ScreenOrigin(state->parent);
        rect = WindowRect{outer.left - origin.x, outer.top - origin.y, outer.right - origin.x,
                          outer.bottom - origin.y};
    }
    return SetWindowRect(window, rect);
}

bool SimDesktop::SetWindowSize(WindowHandle window, std::int32_t width, std::int32_t height) {
    const Window* state = Find(window);
    if (state == nullptr) return false;
    const WindowRect& rect = state->windowSpec.rect;
    // 64 bits: a far corner beyond the 32-bit range stays at its edge.
    const auto farEdge = [](std::int32_t start, std::int32_t size) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(
            std::int64_t{start} + std::max(size, 0), std::numeric_limits<std::int32_t>::max()));
    };
    return SetWindowRect(window, WindowRect{rect.left, rect.top, farEdge(rect.left, width),
                                            farEdge(rect.top, height)});
}

bool SimDesktop::ShowWindow(WindowHandle window, bool visible) {
    Window* state = Find(window);
    if (state == nullptr) return false;
    state->windowSpec.visible = visible;
    if (!visible && TopLevelOf(window) == window && foreground_ == window) PickNewForeground();
    return true;
}

bool SimDesktop::MinimizeWindow(WindowHandle window) {
    Window* state = Find(window);
    if (state == nullptr) return false;
    state->windowSpec.minimized = true;
    if (foreground_ == window) PickNewForeground();
    return true;
}

bool SimDesktop::RestoreWindow(WindowHandle window) {
    Window* state = Find(window);
    if (state == nullptr) return false;
    state->windowSpec.minimized = false;
    // SW_RESTORE activates the window.
    if (state->parent == kNoWindow && state->windowSpec.visible) {
        PlaceOnTop(window);
        foreground_ = window;
    }
    return true;
}

void SimDesktop::PlaceOnTop(WindowHandle window) {
    const Window* state = Find(window);
    if (state == nullptr || state->parent != kNoWindow) return;
    std::erase(zOrder_, window);
    // Always-on-top windows form the upper band; a window goes to the top of its own band.
    auto at = zOrder_.begin();
    if (!state->windowSpec.alwaysOnTop) {
        at = std::find_if(zOrder_.begin(), zOrder_.end(), [this](WindowHandle other) {
            return !Find(other)->windowSpec.alwaysOnTop;
        });
    }
    zOrder_.insert(at, window);
    // Owned pop-ups stay above their owner: lift them too, lowest first so they keep their order.
    std::vector<WindowHandle> owned;
    for (WindowHandle other : zOrder_) {
        if (Find(other)->windowSpec.owner == window) owned.push_back(other);
    }
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) PlaceOnTop(*it);
}

bool SimDesktop::BringToTop(WindowHandle window) {
    const Window* state = Find(window);
    if (state == nullptr || state->parent != kNoWindow) return false;
    PlaceOnTop(window);
    return true;
}

bool SimDesktop::SendToBottom(WindowHandle window) {
    const Window* state = Find(window);
    if (state == nullptr || state->parent != kNoWindow) return false;
    std::erase(zOrder_, window);
    auto at = zOrder_.end();
    if (state->windowSpec.alwaysOnTop) {
        at = std::find_if(zOrder_.begin(), zOrder_.end(), [this](WindowHandle other) {
            return !Find(other)->windowSpec.alwaysOnTop;
        });
    }
    zOrder_.insert(at, window);
    return true;
}

bool SimDesktop::SetAlwaysOnTop(WindowHandle window, bool onTop) {
    Window* state = Find(window);
    if (state == nullptr || state->parent != kNoWindow) return false;
    state->windowSpec.alwaysOnTop = onTop;
    PlaceOnTop(window);
    return true;
}

bool SimDesktop::SetFrameInset(WindowHandle window, const FrameInset& frame) {
    Window* state = Find(window);
    if (state == nullptr) return false;
    state->windowSpec.frame = frame;
    return true;
}

bool SimDesktop::SetPainter(WindowHandle window, Painter painter) {
    Window* state = Find(window);
    if (state == nullptr) return false;
    state->windowSpec.painter = std::move(painter);
    state->dirty = true;
    return true;
}

bool SimDesktop::SetInputHandler(WindowHandle window, InputHandler handler) {
    Window* state = Find(window);
    if (state == nullptr) return false;
    state->windowSpec.onInput = std::move(handler);
    return true;
}

bool SimDesktop::Invalidate(WindowHandle window) {
    Window* state = Find(window);
    if (state == nullptr) return false;
    state->dirty = true;
    return true;
}

// ---- foreground and focus ----

void SimDesktop::PickNewForeground() {
    foreground_ = kNoWindow;
    for (WindowHandle window : zOrder_) {
        const Window* state = Find(window);
        if (state->windowSpec.visible && !state->windowSpec.minimized) {
            foreground_ = window;
            return;
        }
    }
}

bool SimDesktop::SetForegroundWindow(WindowHandle window) {
    if (locked_) {
        ++foregroundRefused_;
        return false;
    }
    const WindowHandle top = TopLevelOf(window);
    if (top == kNoWindow) return false;
    foreground_ = top;
    PlaceOnTop(top);
    return true;
}

bool SimDesktop::SetFocus(WindowHandle window) {
    if (window != kNoWindow && Find(window) == nullptr) return false;
    focus_ = window;
    return true;
}

WindowHandle SimDesktop::FocusWindow() {
    if (focus_ != kNoWindow && foreground_ != kNoWindow && TopLevelOf(focus_) == foreground_) {
        return focus_;
    }
    return foreground_;
}

// ---- queries ----

std::vector<WindowHandle> SimDesktop::TopLevelWindows() { return zOrder_; }

void SimDesktop::AppendDescendants(WindowHandle window, std::vector<WindowHandle>& out) const {
    const Window* state = Find(window);
    if (state == nullptr) return;
    for (WindowHandle child : state->children) {
        out.push_back(child);
        AppendDescendants(child, out);
    }
}

std::vector<WindowHandle> SimDesktop::Descendants(WindowHandle parent) {
    std::vector<WindowHandle> out;
    if (parent == desktop_) {
        for (WindowHandle top : zOrder_) {
            out.push_back(top);
            AppendDescendants(top, out);
        }
    } else {
        AppendDescendants(parent, out);
    }
    return out;
}

bool SimDesktop::IsWindow(WindowHandle window) {
    return window == desktop_ || Find(window) != nullptr;
}

bool SimDesktop::IsWindowVisible(WindowHandle window) {
    if (window == desktop_) return true;
    const Window* state = Find(window);
    if (state == nullptr) return false;
    // Visible only when the window and every ancestor carry the visible style.
    for (; state != nullptr; state = Find(state->parent)) {
        if (!state->windowSpec.visible) return false;
    }
    return true;
}

bool SimDesktop::IsMinimized(WindowHandle window) {
    const Window* state = Find(window);
    return state != nullptr && state->windowSpec.minimized;
}

std::string SimDesktop::WindowTitle(WindowHandle window, std::size_t bufferSize) {
    const Window* state = Find(window);
    return state != nullptr ? Truncated(state->windowSpec.title, bufferSize) : std::string();
}

std::string SimDesktop::ClassName(WindowHandle window, std::size_t bufferSize) {
    if (window == desktop_) return Truncated(kDesktopClass, bufferSize);
    const Window* state = Find(window);
    return state != nullptr ? Truncated(state->windowSpec.className, bufferSize) : std::string();
}

std::optional<WindowRect> SimDesktop::WindowRectOf(WindowHandle window) {
    if (window == desktop_) return WindowRect{0, 0, screenWidth_, screenHeight_};
    const Window* state = Find(window);
    if (state == nullptr) return std::nullopt;
    const Point origin = ScreenOrigin(window);
    return WindowRect{origin.x, origin.y, origin.x + state->windowSpec.rect.Width(),
                      origin.y + state->windowSpec.rect.Height()};
}

std::optional<WindowRect> SimDesktop::ClientRectOf(WindowHandle window) {
    if (window == desktop_) return WindowRect{0, 0, screenWidth_, screenHeight_};
    const Window* state = Find(window);
    if (state == nullptr) return std::nullopt;
    const FrameInset& frame = state->windowSpec.frame;
    return WindowRect{0, 0, std::max(0, state->windowSpec.rect.Width() - frame.left - frame.right),
                      std::max(0, state->windowSpec.rect.Height() - frame.top - frame.bottom)};
}

WindowHandle SimDesktop::Parent(WindowHandle window) {
    const Window* state = Find(window);
    if (state == nullptr) return kNoWindow;
    return state->parent != kNoWindow ? state->parent : state->windowSpec.owner;
}

WindowHandle SimDesktop::DeepestVisibleChildAt(WindowHandle window, Point screen) const {
    const Window* state = Find(window);
    const Point origin = ScreenOrigin(window);
    // Children in creation order are topmost first.
    for (WindowHandle child : state->children) {
        const Window* childState = Find(child);
        if (!childState->windowSpec.visible) continue;
        const WindowRect& rect = childState->windowSpec.rect;
        const WindowRect onScreen{origin.x + rect.left, origin.y + rect.top, origin.x + rect.right,
                                  origin.y + rect.bottom};
        if (Contains(onScreen, screen)) return DeepestVisibleChildAt(child, screen);
    }
    return window;
}

WindowHandle SimDesktop::WindowFromPoint(Point screen) {
    for (WindowHandle top : zOrder_) {
        const Window* state = Find(top);
        // The mouse passes through a click-through overlay to the windows beneath.
        if (state->windowSpec.visible && !state->windowSpec.minimized &&
            !state->windowSpec.clickThrough && Contains(state->windowSpec.rect, screen)) {
            return DeepestVisibleChildAt(top, screen);
        }
    }
    return desktop_;
}

bool SimDesktop::IsClickThrough(WindowHandle window) {
    const Window* state = Find(window);
    return state != nullptr && state->windowSpec.clickThrough;
}

WindowHandle SimDesktop::FindNamedWindow(const std::string& className, const std::string& title) {
    for (WindowHandle top : zOrder_) {
        const Window* state = Find(top);
        if ((className.empty() || state->windowSpec.className == className) &&
            (title.empty() || state->windowSpec.title == title)) {
            return top;
        }
    }
    return kNoWindow;
}

// ---- messages ----

void SimDesktop::PostTask(std::function<void()> task) {
    if (task) tasks_.push_back(std::move(task));
}

void SimDesktop::PumpMessages() {
    ++pumpCount_;
    auto drainTasks = [this] {
        while (!tasks_.empty()) {
            std::function<void()> task = std::move(tasks_.front());
            tasks_.pop_front();
            task();
        }
    };
    drainTasks();
    // Due timers come after the posted messages, as WM_TIMER does; what they post runs too.
    if (clock_.RunDueCalls() > 0) drainTasks();
}

// ---- window timers ----

namespace {
constexpr std::uint32_t kTimerMinimum = 10;          // USER_TIMER_MINIMUM
constexpr std::uint32_t kTimerMaximum = 0x7FFFFFFF;  // USER_TIMER_MAXIMUM
}  // namespace

bool SimDesktop::SetTimer(WindowHandle owner, std::uint32_t id, std::uint32_t milliseconds,
                          std::function<void()> tick) {
    if (owner == kNoWindow || Find(owner) == nullptr || !tick) return false;
    const std::uint32_t period = std::clamp(milliseconds, kTimerMinimum, kTimerMaximum);
    const TimerKey key{owner, id};
    Timer& timer = timers_[key];
    if (timer.expiry != 0) clock_.Cancel(timer.expiry);
    timer.period = period;
    timer.tick = std::make_shared<std::function<void()>>(std::move(tick));
    timer.ready = false;
    timer.due = clock_.Elapsed() + period;
    timer.expiry = clock_.CallAfter(period, [this, key] { ExpireTimer(key); });
    return true;
}

bool SimDesktop::KillTimer(WindowHandle owner, std::uint32_t id) {
    auto it = timers_.find(TimerKey{owner, id});
    if (it == timers_.end()) return false;
    clock_.Cancel(it->second.expiry);
    timers_.erase(it);
    return true;
}

void SimDesktop::KillTimersOf(WindowHandle window) {
    for (auto it = timers_.lower_bound(TimerKey{window, 0});
         it != timers_.end() && it->first.first == window;) {
        clock_.Cancel(it->second.expiry);
        it = timers_.erase(it);
    }
}

std::vector<SimDesktop::TimerInfo> SimDesktop::ActiveTimers() const {
    std::vector<TimerInfo> list;
    for (const auto& [key, timer] : timers_) {
        const auto nextTick = static_cast<std::uint32_t>(
            clock_.Tick() + static_cast<std::uint32_t>(timer.due - clock_.Elapsed()));
        list.push_back(TimerInfo{key.first, key.second, timer.period, nextTick});
    }
    return list;
}

void SimDesktop::ExpireTimer(const TimerKey& key) {
    auto it = timers_.find(key);
    if (it == timers_.end()) return;
    Timer& timer = it->second;
    timer.ready = true;
    // The next expiry stays on the grid of periods from the arming; expiries that already lie
    // in the past (a handler held the thread past them) are folded into this one.
    const std::uint64_t now = clock_.Elapsed();
    std::uint64_t next = timer.due + timer.period;
    if (next <= now) next += (now - next) / timer.period * timer.period + timer.period;
    timer.due = next;
    timer.expiry =
        clock_.CallAfter(static_cast<std::uint32_t>(next - now), [this, key] { ExpireTimer(key); });
    DeliverTimerTick(key);
}

void SimDesktop::DeliverTimerTick(const TimerKey& key) {
    auto it = timers_.find(key);
    if (it == timers_.end() || !it->second.ready || tickingTimers_.contains(key)) return;
    it->second.ready = false;
    tickingTimers_.insert(key);
    const std::shared_ptr<std::function<void()>> tick = it->second.tick;
    (*tick)();
    tickingTimers_.erase(key);
    // The handler may have killed, re-armed or destroyed anything: look the timer up again.
    it = timers_.find(key);
    if (it == timers_.end()) return;
    Timer& timer = it->second;
    if (timer.ready && !timer.redeliveryScheduled) {
        // It came due while its handler ran: deliver it once, from the message loop.
        timer.redeliveryScheduled = true;
        clock_.CallAfter(0, [this, key] {
            auto again = timers_.find(key);
            if (again == timers_.end()) return;
            again->second.redeliveryScheduled = false;
            DeliverTimerTick(key);
        });
    }
}

}  // namespace platform::sim
