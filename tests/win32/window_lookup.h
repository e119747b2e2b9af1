#pragma once
// Windows looked up by what they say, for the Windows checks: a window's text and class, this
// thread's windows of a class, and a window's children with the one that shows a text.

#include <windows.h>

#include <string>
#include <vector>

namespace window_lookup {

inline std::string WindowText(HWND window) {
    char text[4096] = {};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

inline std::string ClassOf(HWND window) {
    char name[256] = {};
    ::GetClassNameA(window, name, sizeof name);
    return name;
}

// The windows of this thread of `className`.
inline std::vector<HWND> ThreadWindows(const std::string& className) {
    struct Search {
        std::string className;
        std::vector<HWND> found;
    } search{className, {}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (ClassOf(window) == s->className) s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

inline HWND ChildWithText(HWND parent, const std::string& className, const std::string& text) {
    for (HWND child : Children(parent)) {
        if (ClassOf(child) == className && WindowText(child) == text) return child;
    }
    return nullptr;
}

}  // namespace window_lookup
