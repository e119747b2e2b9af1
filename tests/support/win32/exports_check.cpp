// zsupport.dll's export table: the four functions and nothing else.

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "tests/support/win32/support_checks.h"
#include "tests/win32/check.h"

namespace support_check {

namespace {

// The names a loaded module's export table gives, and how many functions it exports.
struct Exports {
    std::set<std::string> names;
    DWORD functions = 0;
};

Exports ExportsOf(HMODULE module) {
    Exports exports;
    const auto* base = reinterpret_cast<const std::uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return exports;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (entry.VirtualAddress == 0) return exports;
    const auto* directory =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    exports.functions = directory->NumberOfFunctions;
    const auto* names = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
    for (DWORD i = 0; i < directory->NumberOfNames; ++i) {
        exports.names.insert(reinterpret_cast<const char*>(base + names[i]));
    }
    return exports;
}

}  // namespace

void CheckExports(const fs::path& library) {
    const check::Section section("zsupport.dll exports exactly the four functions");
    const HMODULE module = ::LoadLibraryExW(library.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    CHECK(module != nullptr);
    if (module == nullptr) return;
    const Exports exports = ExportsOf(module);
    ::FreeLibrary(module);
    const std::set<std::string> expected = {"BugReport", "Forum", "HelpFile", "RequestAFeature"};
    CHECK(exports.names == expected);
    CHECK_EQ(exports.functions, 4UL);
    for (const std::string& name : exports.names) std::printf("  exported: %s\n", name.c_str());
}

}  // namespace support_check
