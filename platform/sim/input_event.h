#pragma once
// InputEvent: one mouse or keyboard event as the simulated desktop delivered it to a window
// and wrote it to its input log. Plain value; the desktop keeps the log, window input
// handlers get a const reference for the duration of the call.

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/types.h"

namespace platform::sim {

enum class InputKind { kMouseMove, kButtonDown, kButtonUp, kKeyDown, kKeyUp };

enum class MouseButton { kNone, kLeft, kRight, kMiddle };

// Who caused the event: the program through the platform calls (SendInput, SetCursorPos), or
// a test acting as the user at the physical mouse and keyboard.
enum class InputSource { kProgram, kUser };

struct InputEvent {
    InputKind kind = InputKind::kMouseMove;
    InputSource source = InputSource::kProgram;
    // Button events: the button the application sees (after the swapped-buttons setting) and
    // the physical button that moved. kNone for moves and keys.
    MouseButton button = MouseButton::kNone;
    MouseButton physicalButton = MouseButton::kNone;
    // Key events: the virtual-key code.
    int virtualKey = 0;
    // Where the pointer was, in screen coordinates (for key events too).
    Point screen;
    // The receiving window (the deepest visible window under the pointer for mouse events, the
    // focus window for keys; the desktop window when there is none) and the pointer relative to
    // its outer top-left corner, and the same for the top-level window that holds it.
    WindowHandle target = kNoWindow;
    Point inTarget;
    WindowHandle topLevel = kNoWindow;
    Point inTopLevel;
    // TickCount() when the event happened.
    std::uint32_t tick = 0;
    // The program's events: the number of the SendInput call that made them, counted from 1, so
    // that events sent together can be told from events sent one by one. 0 for the user's events
    // and for SetCursorPos.
    std::uint32_t inputCall = 0;

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

using InputHandler = std::function<void(const InputEvent&)>;

std::string_view InputKindName(InputKind kind);
std::string_view MouseButtonName(MouseButton button);

}  // namespace platform::sim
