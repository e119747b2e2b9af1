// The private-profile calls on Windows: the platform's own functions.

#include <windows.h>

#include <vector>

#include "shell/profile_file.h"

namespace profile {

int GetInt(const std::string& section, const std::string& key, int defaultValue,
           const std::string& path) {
    return static_cast<int>(
        ::GetPrivateProfileIntA(section.c_str(), key.c_str(), defaultValue, path.c_str()));
}

std::string GetString(const std::string& section, const std::string& key,
                      const std::string& defaultValue, std::size_t bufferSize,
                      const std::string& path) {
    if (bufferSize == 0) return {};
    std::vector<char> buffer(bufferSize, '\0');
    ::GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer.data(),
                               static_cast<DWORD>(bufferSize), path.c_str());
    buffer.back() = '\0';
    return std::string(buffer.data());
}

bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                 const std::string& path) {
    return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(),
                                        path.c_str()) != FALSE;
}

}  // namespace profile
