// The package check's zip reader (tests/package/zip_reader.h) on any bytes, read both as a zip
// archive and as raw deflate data. No crash, and
//
// - an archive ReadZip accepts holds only stored or deflated, unencrypted entries whose
//   contents have their declared size and CRC-32 (a stored entry's two sizes agree);
// - a name that IsPlainFileName lets the check write stays in the folder it is written to: not
//   empty, not "." or "..", no folder separator or drive, no character that Windows refuses in
//   a name, no trailing dot or blank;
// - a refusal says why;
// - Inflate never writes past its limit; what it inflates within a limit it inflates again
//   with exactly that limit, and one byte less is refused.

#include "tests/package/zip_reader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"

namespace {

// A name that, written into a folder on Windows, is a file of that folder.
bool StaysInFolder(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20) return false;
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) return false;
    }
    return name.back() != '.' && name.back() != ' ';
}

void CheckArchive(std::span<const std::uint8_t> bytes) {
    std::vector<zipcheck::ZipEntry> entries;
    std::string error;
    if (!zipcheck::ReadZip(bytes, entries, error)) {
        FUZZ_REQUIRE(!error.empty(), "a refused archive comes with a reason");
        return;
    }
    for (const zipcheck::ZipEntry& entry : entries) {
        FUZZ_REQUIRE(entry.method == zipcheck::kStored || entry.method == zipcheck::kDeflated,
                     "only stored and deflated entries are accepted");
        FUZZ_REQUIRE((entry.flags & 1) == 0, "no encrypted entry is accepted");
        FUZZ_REQUIRE(entry.contents.size() == entry.size,
                     "an accepted entry inflates to its declared size");
        FUZZ_REQUIRE(entry.method != zipcheck::kStored || entry.compressedSize == entry.size,
                     "a stored entry's two sizes agree");
        FUZZ_REQUIRE(zipcheck::Crc32(entry.contents) == entry.crc32,
                     "an accepted entry's contents have its CRC-32");
        FUZZ_REQUIRE(entry.name.size() <= 0xFFFF, "a name is no longer than its length field");
        if (zipcheck::IsPlainFileName(entry.name)) {
            FUZZ_REQUIRE(StaysInFolder(entry.name),
                         "a name taken as a plain file name stays in its folder");
        }
    }
}

void CheckInflate(std::span<const std::uint8_t> bytes, std::size_t limit) {
    std::vector<std::uint8_t> out;
    std::string error;
    const bool inflated = zipcheck::Inflate(bytes, out, error, limit);
    FUZZ_REQUIRE(out.size() <= limit, "Inflate writes no more than its limit");
    if (!inflated) {
        FUZZ_REQUIRE(!error.empty(), "refused deflate data comes with a reason");
        return;
    }
    std::vector<std::uint8_t> again;
    FUZZ_REQUIRE(zipcheck::Inflate(bytes, again, error, out.size()) && again == out,
                 "data inflates again to the same bytes with exactly their size as the limit");
    if (!out.empty()) {
        FUZZ_REQUIRE(!zipcheck::Inflate(bytes, again, error, out.size() - 1) && !error.empty(),
                     "one byte below the inflated size is refused");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CheckArchive(bytes);
    // As raw deflate data, with a limit from the first byte (0 for none: 16 MB) and without it.
    if (size >= 1) {
        const std::size_t limit = data[0] == 0 ? std::size_t{16} << 20 : std::size_t{data[0]} * 64;
        CheckInflate(bytes.subspan(1), limit);
    }
    CheckInflate(bytes, std::size_t{16} << 20);
    return 0;
}
