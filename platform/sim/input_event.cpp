#include "platform/sim/input_event.h"

namespace platform::sim {

std::string_view InputKindName(InputKind kind) {
    switch (kind) {
        case InputKind::kMouseMove:
            return "move";
        case InputKind::kButtonDown:
            return "down";
        case InputKind::kButtonUp:
            return "up";
        case InputKind::kKeyDown:
            return "key down";
        case InputKind::kKeyUp:
            return "key up";
    }
    return "?";
}

std::string_view MouseButtonName(MouseButton button) {
    switch (button) {
        case MouseButton::kNone:
            return "none";
        case MouseButton::kLeft:
            return "left";
        case MouseButton::kRight:
            return "right";
        case MouseButton::kMiddle:
            return "middle";
    }
    return "?";
}

}  // namespace platform::sim
