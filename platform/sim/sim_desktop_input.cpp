// The input half of the simulated desktop: the pointer, the three physical buttons and the
// keyboard, driven by the program (SendInput, SetCursorPos) or by a test acting as the user,
// with every event delivered to its window and logged.

#include <algorithm>

#include "platform/sim/sim_desktop.h"

namespace platform::sim {
namespace {

int ButtonIndex(MouseButton button) {
    switch (button) {
        case MouseButton::kLeft:
            return 0;
        case MouseButton::kRight:
            return 1;
        case MouseButton::kMiddle:
            return 2;
        case MouseButton::kNone:
            break;
    }
    return -1;
}

// Normalised absolute 0..65535 to a pixel of the extent of `size` pixels from `origin`, as
// Windows maps SendInput onto the primary monitor or (with kVirtualDesk) the virtual screen.
// A value beyond the range counts as its end: no absolute move leaves the extent.
std::int64_t AbsoluteToPixel(std::int32_t value, std::int32_t origin, std::int32_t size) {
    return origin + std::int64_t{std::clamp(value, 0, 65535)} * size / 65536;
}

}  // namespace

// The pointer never leaves the monitors: a point off them goes to the nearest point of the
// nearest monitor (one in a gap between monitors, too).
Point SimDesktop::OnMonitors(std::int64_t x, std::int64_t y) const {
    Point best;
    std::int64_t bestDistance = -1;
    for (const Monitor& monitor : monitors_) {
        const WindowRect& r = monitor.rect;
        const std::int64_t nx = std::clamp<std::int64_t>(x, r.left, std::int64_t{r.right} - 1);
        const std::int64_t ny = std::clamp<std::int64_t>(y, r.top, std::int64_t{r.bottom} - 1);
        const std::int64_t distance = (nx - x) * (nx - x) + (ny - y) * (ny - y);
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = Point{static_cast<std::int32_t>(nx), static_cast<std::int32_t>(ny)};
        }
    }
    return best;
}

void SimDesktop::Deliver(InputEvent event, WindowHandle target) {
    event.screen = cursor_;
    event.target = target;
    event.tick = clock_.Tick();
    if (event.source == InputSource::kProgram) event.inputCall = inputCall_;
    const Point origin = target == desktop_ ? Point{} : ScreenOrigin(target);
    event.inTarget = Point{cursor_.x - origin.x, cursor_.y - origin.y};
    event.topLevel = target == desktop_ ? desktop_ : TopLevelOf(target);
    const Point topOrigin = event.topLevel == desktop_ ? Point{} : ScreenOrigin(event.topLevel);
    event.inTopLevel = Point{cursor_.x - topOrigin.x, cursor_.y - topOrigin.y};
    inputLog_.push_back(event);
    // The handler may change windows (even destroy its own): call a copy.
    const Window* state = Find(target);
    if (state == nullptr || !state->windowSpec.onInput) return;
    InputHandler handler = state->windowSpec.onInput;
    handler(event);
}

bool SimDesktop::DropsProgramInput(InputSource source, WindowHandle target) const {
    if (source != InputSource::kProgram || target == desktop_) return false;
    const Window* top = Find(TopLevelOf(target));
    return top != nullptr && top->windowSpec.elevated;
}

void SimDesktop::MovePointer(Point screen, InputSource source) {
    cursor_ = OnMonitors(screen.x, screen.y);
    InputEvent event;
    event.kind = InputKind::kMouseMove;
    event.source = source;
    Deliver(event, WindowFromPoint(cursor_));
}

void SimDesktop::PressButton(MouseButton physical, bool down, InputSource source) {
    const int index = ButtonIndex(physical);
    if (index < 0) return;
    const WindowHandle target = WindowFromPoint(cursor_);
    if (DropsProgramInput(source, target)) return;
    physicalDown_[index] = down;
    MouseButton logical = physical;
    if (buttonsSwapped_ && physical == MouseButton::kLeft) logical = MouseButton::kRight;
    if (buttonsSwapped_ && physical == MouseButton::kRight) logical = MouseButton::kLeft;
    InputEvent event;
    event.kind = down ? InputKind::kButtonDown : InputKind::kButtonUp;
    event.source = source;
    event.button = logical;
    event.physicalButton = physical;
    Deliver(event, target);
}

void SimDesktop::Key(int virtualKey, bool down, InputSource source) {
    const WindowHandle focus = FocusWindow();
    if (DropsProgramInput(source, focus != kNoWindow ? focus : desktop_)) return;
    keysDown_[virtualKey] = down;
    InputEvent event;
    event.kind = down ? InputKind::kKeyDown : InputKind::kKeyUp;
    event.source = source;
    event.virtualKey = virtualKey;
    Deliver(event, focus != kNoWindow ? focus : desktop_);
}

unsigned SimDesktop::SendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) {
    if (locked_) return 0;
    const InputCallScope call(*this);
    if ((flags & mouse::kMove) != 0) {
        // Differences far off the screen stay in 64 bits until the pointer is put on a monitor.
        std::int64_t x = std::int64_t{cursor_.x} + dx;
        std::int64_t y = std::int64_t{cursor_.y} + dy;
        if ((flags & mouse::kAbsolute) != 0) {
            const WindowRect span =
                (flags & mouse::kVirtualDesk) != 0 ? virtualScreen_ : monitors_.front().rect;
            x = AbsoluteToPixel(dx, span.left, span.Width());
            y = AbsoluteToPixel(dy, span.top, span.Height());
        }
        MovePointer(OnMonitors(x, y), InputSource::kProgram);
    }
    // One record may carry several button changes; Windows applies them in this order.
    struct Change {
        std::uint32_t flag;
        MouseButton physical;
        bool down;
    };
    static constexpr Change kChanges[] = {
        {mouse::kLeftDown, MouseButton::kLeft, true},
        {mouse::kLeftUp, MouseButton::kLeft, false},
        {mouse::kRightDown, MouseButton::kRight, true},
        {mouse::kRightUp, MouseButton::kRight, false},
        {mouse::kMiddleDown, MouseButton::kMiddle, true},
        {mouse::kMiddleUp, MouseButton::kMiddle, false},
    };
    for (const Change& change : kChanges) {
        if ((flags & change.flag) != 0) {
            PressButton(change.physical, change.down, InputSource::kProgram);
        }
    }
    return 1;
}

unsigned SimDesktop::SendKeyInputs(std::span<const KeyStroke> keys) {
    if (locked_) return 0;
    const InputCallScope call(*this);
    for (const KeyStroke& key : keys) Key(key.virtualKey, key.down, InputSource::kProgram);
    return static_cast<unsigned>(keys.size());
}

bool SimDesktop::SetCursorPos(Point screen) {
    MovePointer(screen, InputSource::kProgram);
    return true;
}

bool SimDesktop::IsKeyDownAsync(int virtualKey) {
    switch (virtualKey) {
        case vk::kLeftButton:
            return physicalDown_[0];
        case vk::kRightButton:
            return physicalDown_[1];
        case vk::kMiddleButton:
            return physicalDown_[2];
        default:
            break;
    }
    auto it = keysDown_.find(virtualKey);
    return it != keysDown_.end() && it->second;
}

void SimDesktop::UserMovePointer(Point screen) { MovePointer(screen, InputSource::kUser); }

void SimDesktop::UserPressButton(MouseButton physical) {
    PressButton(physical, true, InputSource::kUser);
}

void SimDesktop::UserReleaseButton(MouseButton physical) {
    PressButton(physical, false, InputSource::kUser);
}

void SimDesktop::UserKey(int virtualKey, bool down) { Key(virtualKey, down, InputSource::kUser); }

}  // namespace platform::sim
