#include "screen/input.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/system.h"
#include "screen/random.h"

namespace screen {

namespace {

struct ButtonFlags {
    std::uint32_t down;
    std::uint32_t up;
};

ButtonFlags FlagsOf(int button) {
    using namespace platform::mouse;
    switch (button) {
        case kSecondaryButton:
            return {kRightDown, kRightUp};
        case kMiddleButton:
            return {kMiddleDown, kMiddleUp};
        default:
            return {kLeftDown, kLeftUp};
    }
}

// x1 + r mod (x2 - x1): uniform over [x1, x2). An empty extent has no such point; x1 is the
// nearest sensible answer and avoids a division by zero.
std::int32_t SpreadOver(std::int32_t low, std::int32_t high, int r) {
    const std::int64_t extent = std::int64_t{high} - low;
    if (extent <= 0) return low;
    return static_cast<std::int32_t>(low + r % extent);
}

// (position - origin) * 65535 / (size - 1), truncated toward zero: the pixel's place on the
// 0 to 65535 range across an extent of `size` pixels from `origin`. A one-pixel (or unreported)
// extent has no spread and maps to 0; results beyond 32 bits (a point far off the screen) are
// clamped.
std::int32_t ToAbsolute(std::int32_t position, std::int32_t origin, std::int32_t size) {
    if (size <= 1) return 0;
    const std::int64_t scaled = (std::int64_t{position} - origin) * 65535 / (size - 1);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(scaled, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

// Whether the pointer read back is where a move to `sent` puts it: the absolute range of
// 0 to 65535 maps back onto pixels with a rounding of up to one pixel each way.
bool WithinRounding(platform::Point read, platform::Point sent) {
    const auto near = [](std::int32_t a, std::int32_t b) {
        return std::int64_t{a} - b <= 1 && std::int64_t{b} - a <= 1;
    };
    return near(read.x, sent.x) && near(read.y, sent.y);
}

struct AbsolutePoint {
    std::int32_t dx;
    std::int32_t dy;
};

// Absolute coordinates over the virtual screen, sent with kVirtualDesk: without it they would
// span the primary monitor only, and no point of another monitor could be reached.
AbsolutePoint ToAbsolute(platform::Point screen) {
    const platform::WindowRect desk = platform::Os().VirtualScreen();
    return {ToAbsolute(screen.x, desk.left, desk.Width()),
            ToAbsolute(screen.y, desk.top, desk.Height())};
}

constexpr std::uint32_t kAbsoluteMove =
    platform::mouse::kMove | platform::mouse::kAbsolute | platform::mouse::kVirtualDesk;

}  // namespace

ClickResult ClickAt(platform::WindowHandle window, std::int32_t x1, std::int32_t y1,
                    std::int32_t x2, std::int32_t y2, int button, bool restorePointer,
                    std::uint32_t restoreDelayMs, std::uint32_t settleDelayMs,
                    const ClickConditions& conditions) {
    platform::System& os = platform::Os();
    ClickResult result;
    // The target should see the logical button asked for, whatever the user's hand.
    if ((button == kPrimaryButton || button == kSecondaryButton) && os.MouseButtonsSwapped()) {
        button = button == kPrimaryButton ? kSecondaryButton : kPrimaryButton;
    }
    // Drawn before the window test, so a click on a closed window still advances the sequence.
    const int rx = NextRandom();
    const int ry = NextRandom();
    const std::int32_t x = SpreadOver(x1, x2, rx);
    const std::int32_t y = SpreadOver(y1, y2, ry);

    if (!os.IsWindow(window)) return result;
    const std::optional<platform::WindowRect> outer = os.WindowRectOf(window);
    if (!outer) return result;  // closed between the two questions
    result.windowAtAim = outer;
    if (conditions.windowRect && *conditions.windowRect != *outer) {
        result.outcome = ClickOutcome::kWindowMoved;
        return result;
    }

    const platform::Point at{static_cast<std::int32_t>(std::int64_t{x} + outer->left),
                             static_cast<std::int32_t>(std::int64_t{y} + outer->top)};
    result.aimed = at;
    if (conditions.mayClick && !conditions.mayClick(at)) {
        result.outcome = ClickOutcome::kRefused;
        return result;
    }

    std::optional<platform::Point> before;
    if (restorePointer) before = os.CursorPos();
    const auto restore = [&] {
        if (!before) return;
        os.Sleep(restoreDelayMs);
        MoveMouseTo(before->x, before->y);
    };
    if (MoveMouseTo(at.x, at.y) == 0) {
        result.outcome = ClickOutcome::kInputRefused;
        return result;
    }
    os.Sleep(settleDelayMs);

    // Nothing goes down where the page point is no longer: the window moved or was resized
    // meanwhile, or the pointer is not where it was sent (someone else moved it; it is left
    // where they put it).
    result.windowAtPress = os.WindowRectOf(window);
    if (!result.windowAtPress) {
        result.outcome = ClickOutcome::kWindowGone;
        return result;
    }
    if (*result.windowAtPress != *outer) {
        result.outcome = ClickOutcome::kWindowMoved;
        restore();
        return result;
    }
    result.pointer = os.CursorPos();
    if (!WithinRounding(*result.pointer, at)) {
        result.outcome = ClickOutcome::kPointerMoved;
        return result;
    }

    const ButtonFlags flags = FlagsOf(button);
    const AbsolutePoint absolute = ToAbsolute(at);
    if (os.SendMouseInput(absolute.dx, absolute.dy, kAbsoluteMove | flags.down) == 0) {
        result.outcome = ClickOutcome::kInputRefused;
        restore();
        return result;
    }
    os.Sleep(8 + static_cast<std::uint32_t>(NextRandom() % 8));
    // A button that went down always comes up again, at the same point.
    os.SendMouseInput(absolute.dx, absolute.dy, kAbsoluteMove | flags.up);
    restore();
    result.outcome = ClickOutcome::kClicked;
    return result;
}

unsigned MoveMouseTo(std::int32_t x, std::int32_t y) {
    const AbsolutePoint absolute = ToAbsolute({x, y});
    return platform::Os().SendMouseInput(absolute.dx, absolute.dy, kAbsoluteMove);
}

bool IsMouseButtonDown(bool secondary) {
    platform::System& os = platform::Os();
    // The async state reports physical buttons; with swapped buttons the user's primary is the
    // physical right one.
    const bool physicalRight = secondary != os.MouseButtonsSwapped();
    return os.IsKeyDownAsync(physicalRight ? platform::vk::kRightButton
                                           : platform::vk::kLeftButton);
}

}  // namespace screen
