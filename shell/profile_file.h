#pragma once
// Profile file: the three private-profile calls the settings store needs, with the meaning of
// GetPrivateProfileIntA, GetPrivateProfileStringA and WritePrivateProfileStringA. On Windows
// they are the real calls (profile_win32.cpp); elsewhere a portable implementation over
// profile_text.h (profile_file.cpp). Which one is chosen at build time.

#include <cstddef>
#include <string>

namespace profile {

// The integer value of the key; `defaultValue` when the file, section or key is missing or
// the value is empty.
int GetInt(const std::string& section, const std::string& key, int defaultValue,
           const std::string& path);

// The text value of the key, at most bufferSize - 1 characters and cut at its first NUL;
// `defaultValue` when the file, section or key is missing. A key present with an empty value
// gives the empty text.
std::string GetString(const std::string& section, const std::string& key,
                      const std::string& defaultValue, std::size_t bufferSize,
                      const std::string& path);

// Sets the key's value, creating the file, section and key as needed. On failure the file is
// as it was. True when the value was written.
bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                 const std::string& path);

}  // namespace profile
