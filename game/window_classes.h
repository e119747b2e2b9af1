#pragma once
// WindowClasses: the class names of the top-level windows the reader looks at, asked of the
// system once per window. A window's class is fixed when the window is made, and every pass
// meets the same windows again, so the name is kept; KeepOnly forgets the windows that left the
// desktop, so that a handle the system hands out again is asked afresh. Names are read with
// the reader's buffer of 100 characters, as the browser test reads them.

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace game {

class WindowClasses {
public:
    // The window's class name ("" for a window that is gone when first asked).
    std::string Of(platform::WindowHandle window);
    // Forgets every window not in `windows`.
    void KeepOnly(std::span<const platform::WindowHandle> windows);

private:
    std::vector<std::pair<platform::WindowHandle, std::string>> names_;
};

}  // namespace game
