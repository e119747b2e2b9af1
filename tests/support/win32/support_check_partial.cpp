// A stand-in for zsupport.dll in the support check: a library of the same name that exports
// only two of the four functions, as an old or foreign library might.

#include <windows.h>

extern "C" __declspec(dllexport) void Forum() {}
extern "C" __declspec(dllexport) void HelpFile() {}
