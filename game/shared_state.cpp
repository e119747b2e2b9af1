#include "game/shared_state.h"

namespace game {

platform::WindowHandle MainWindowHandle = platform::kNoWindow;
ControllerFlags Controller;

}  // namespace game
