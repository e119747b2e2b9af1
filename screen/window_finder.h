#pragma once
// Window finders: the first window on the desktop (top-level) or under a parent (any
// descendant) whose title or class name passes the text test. Free functions over the
// installed platform::System; they keep nothing between calls.

#include <string>
#include <vector>

#include "platform/types.h"

namespace screen {

// The first top-level window, topmost first, that is visible, not minimised (when
// `skipMinimised`), the foreground window (when `foregroundOnly`), titled, not a task-bar
// thumbnail, and whose title passes the text test; kNoWindow when none does.
platform::WindowHandle FindTopWindow(const std::vector<std::string>& include,
                                     const std::vector<std::string>& exclude, bool foregroundOnly,
                                     bool skipMinimised, bool caseSensitive);
platform::WindowHandle FindTopWindowByTitle(const std::string& include, bool foregroundOnly,
                                            bool skipMinimised, bool caseSensitive);
// FindTopWindowByTitle for several titles at once, with one walk over the windows: entry i of
// the answer is what FindTopWindowByTitle(titles[i], ...) answers.
std::vector<platform::WindowHandle> FindTopWindowsByTitle(const std::vector<std::string>& titles,
                                                          bool foregroundOnly, bool skipMinimised,
                                                          bool caseSensitive);

// The first descendant of `parent` (children, their children, ...) whose non-empty title
// (respectively class name) passes the text test; visibility does not matter. kNoWindow when
// none does.
platform::WindowHandle FindChildByTitle(platform::WindowHandle parent,
                                        const std::vector<std::string>& include,
                                        const std::vector<std::string>& exclude,
                                        bool caseSensitive);
platform::WindowHandle FindChildByClass(platform::WindowHandle parent,
                                        const std::vector<std::string>& include,
                                        const std::vector<std::string>& exclude,
                                        bool caseSensitive);
platform::WindowHandle FindChildWindowByTitle(platform::WindowHandle parent,
                                              const std::string& include, bool caseSensitive);
platform::WindowHandle FindChildWindowByClass(platform::WindowHandle parent,
                                              const std::string& include, bool caseSensitive);

}  // namespace screen
