// The portable private-profile calls: the file is read whole, edited as text in its own
// encoding and written back through a temporary file in the same folder that then replaces it,
// so that a write that fails half-way leaves the old file as it was.

#include "shell/profile_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include "shell/profile_encoding.h"
#include "shell/profile_text.h"

namespace profile {
namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole file, or nullopt when it cannot be opened or read (a folder of that name, say).
// C stdio reports a failed read in its error flag; the stream library may throw instead.
std::optional<std::string> ReadFile(const std::string& path) {
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, got);
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadValue(const std::string& section, const std::string& key,
                                     const std::string& path) {
    const std::optional<std::string> bytes = ReadFile(path);
    if (!bytes) return std::nullopt;
    return FindValue(DecodeFile(*bytes).text, section, key);
}

bool ReplaceFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

int GetInt(const std::string& section, const std::string& key, int defaultValue,
           const std::string& path) {
    std::optional<std::string> value = ReadValue(section, key, path);
    // The platform reads the value into a buffer of 30 characters and takes an empty one
    // for a missing one.
    if (!value || value->empty()) return defaultValue;
    if (value->size() > 29) value->resize(29);
    return ParseProfileInt(*value);
}

std::string GetString(const std::string& section, const std::string& key,
                      const std::string& defaultValue, std::size_t bufferSize,
                      const std::string& path) {
    std::string value = ReadValue(section, key, path).value_or(defaultValue);
    const std::size_t nul = value.find('\0');
    if (nul != std::string::npos) value.resize(nul);
    if (bufferSize == 0) return {};
    if (value.size() > bufferSize - 1) value.resize(bufferSize - 1);
    return value;
}

bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                 const std::string& path) {
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    if (error) return false;
    FileText file;
    if (exists) {
        const std::optional<std::string> old = ReadFile(path);
        // A file that is there but cannot be read is left alone rather than replaced.
        if (!old) return false;
        file = DecodeFile(*old);
    }
    file.text = SetValue(file.text, section, key, value);
    return ReplaceFile(path, EncodeFile(file));
}

}  // namespace profile
