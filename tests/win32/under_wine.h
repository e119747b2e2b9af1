#pragma once
// Whether a Windows check runs under Wine rather than Windows: Wine's ntdll exports
// wine_get_version. For the few places where Wine's answer differs from Windows' and a check
// holds each to its own.

#include <windows.h>

namespace check {

inline bool UnderWine() {
    const HMODULE ntdll = ::GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace check
