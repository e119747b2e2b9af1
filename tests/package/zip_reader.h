#pragma once
// ZipReader: reads a whole zip archive held in memory, as the package check needs it: the
// central directory with each entry's name, method, time, attributes and sizes, and each
// entry's contents, inflated and checked against its CRC-32. Only what a plain archive of
// files uses is accepted (stored or deflated entries, no encryption, no zip64, one disk);
// anything else, and any size or offset that points outside the archive, is an error with a
// message. Portable; no exceptions.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zipcheck {

inline constexpr std::uint16_t kStored = 0;
inline constexpr std::uint16_t kDeflated = 8;

struct ZipEntry {
    std::string name;
    std::uint16_t versionMadeBy = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    std::uint32_t crc32 = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t size = 0;
    std::uint32_t externalAttributes = 0;
    std::uint16_t extraFieldBytes = 0;  // in the central directory and the local header together
    std::vector<std::uint8_t> contents;
};

// Every entry in central-directory order with its contents. False with `error` set (naming the
// entry where there is one) when the archive is not one that this reader accepts or is damaged.
bool ReadZip(std::span<const std::uint8_t> archive, std::vector<ZipEntry>& entries,
             std::string& error);

// Raw deflate data (RFC 1951) into `out` (replacing what it held). False with `error` set when
// the data is not valid, ends early, or would inflate to more than `limit` bytes.
bool Inflate(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out, std::string& error,
             std::size_t limit = SIZE_MAX);

// The CRC-32 of zip and PNG (reflected polynomial 0xEDB88320).
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

// True for a name that Windows opens as a device rather than a file: CON, PRN, AUX, NUL, CONIN$,
// CONOUT$, COM0 to COM9 or LPT0 to LPT9 (and COM or LPT with a superscript 1, 2 or 3, in UTF-8
// or the Windows code page) in any letter case, alone or with an extension, with or without
// trailing blanks and dots ("nul.txt", "Com1 .log", "LPT1..", "conout$.txt").
bool IsDeviceName(std::string_view name);

// True for a name that can only mean a file in the folder it is extracted to: not empty, no
// folder separator, no drive, not "." or "..", no device name, and no character that Windows
// refuses in a name.
bool IsPlainFileName(const std::string& name);

}  // namespace zipcheck
