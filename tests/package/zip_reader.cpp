#include "tests/package/zip_reader.h"

#include <algorithm>
#include <array>

namespace zipcheck {
namespace {

// ---------------------------------------------------------------- inflate

// Bits of a deflate stream, least significant bit of each byte first.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> data) : data_(data) {}

    // The next `count` bits (at most 16) as a number, the first bit lowest. False at the end.
    bool Bits(int count, std::uint32_t& value) {
        std::uint32_t buffer = buffer_;
        while (available_ < count) {
            if (position_ >= data_.size()) return false;
            buffer |= std::uint32_t{data_[position_++]} << available_;
            available_ += 8;
        }
        value = buffer & ((1U << count) - 1);
        buffer_ = buffer >> count;
        available_ -= count;
        return true;
    }

    // Drops the rest of the current byte (stored blocks start on a byte boundary).
    void AlignToByte() {
        buffer_ = 0;
        available_ = 0;
    }

    bool Byte(std::uint8_t& value) {
        if (position_ >= data_.size()) return false;
        value = data_[position_++];
        return true;
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
    std::uint32_t buffer_ = 0;
    int available_ = 0;
};

constexpr int kMaxCodeBits = 15;

// A canonical Huffman code: how many codes there are of each length, and the symbols ordered
// by code.
struct Huffman {
    std::array<std::uint16_t, kMaxCodeBits + 1> count{};
    std::vector<std::uint16_t> symbol;
};

// Builds the code from each symbol's code length (0: not used). Answers how many codes of the
// longest length are left unused: 0 for a complete code, more for an incomplete one, less than
// 0 for lengths that ask for more codes than there are.
int BuildHuffman(Huffman& h, const std::uint16_t* lengths, int n) {
    h.count.fill(0);
    for (int s = 0; s < n; ++s) ++h.count[lengths[s]];
    if (h.count[0] == n) return 0;  // no codes: complete, but decodes nothing
    int left = 1;
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        left <<= 1;
        left -= h.count[static_cast<std::size_t>(length)];
        if (left < 0) return left;
    }
    std::array<std::uint16_t, kMaxCodeBits + 1> offsets{};
    for (int length = 1; length < kMaxCodeBits; ++length) {
        offsets[static_cast<std::size_t>(length) + 1] = static_cast<std::uint16_t>(
            offsets[static_cast<std::size_t>(length)] + h.count[static_cast<std::size_t>(length)]);
    }
    h.symbol.assign(static_cast<std::size_t>(n), 0);
    for (int s = 0; s < n; ++s) {
        if (lengths[s] != 0) h.symbol[offsets[lengths[s]]++] = static_cast<std::uint16_t>(s);
    }
    return left;
}

// One symbol; -1 when the stream ends, -2 for a code that the table does not have.
int Decode(BitReader& in, const Huffman& h) {
    int code = 0;   // the bits read so far, first bit highest
    int first = 0;  // the first code of the current length
    int index = 0;  // where the current length's symbols start
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        std::uint32_t bit = 0;
        if (!in.Bits(1, bit)) return -1;
        code |= static_cast<int>(bit);
        const int count = h.count[static_cast<std::size_t>(length)];
        if (code - count < first) return h.symbol[static_cast<std::size_t>(index + code - first)];
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    return -2;
}

// Lengths 3 to 258 and distances 1 to 32768: a base and extra bits per symbol.
// clang-format off
constexpr std::uint16_t kLengthBase[29] = {
    3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115,
    131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistanceBase[30] = {
    1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537,
    2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtra[30] = {
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13,
    13};
// The order in which a dynamic block gives the code lengths of its code-length code.
constexpr std::uint8_t kCodeLengthOrder[19] = {
    16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
// clang-format on

constexpr int kMaxLiteralCodes = 286;
constexpr int kMaxDistanceCodes = 30;
constexpr int kEndOfBlock = 256;

class Inflater {
public:
    Inflater(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out, std::size_t limit)
        : in_(data), out_(out), limit_(limit) {}

    bool Run(std::string& error) {
        out_.clear();
        std::uint32_t last = 0;
        do {
            std::uint32_t type = 0;
            if (!in_.Bits(1, last) || !in_.Bits(2, type)) return Fail(error, "ends early");
            bool ok = false;
            switch (type) {
                case 0:
                    ok = Stored(error);
                    break;
                case 1:
                    ok = Fixed(error);
                    break;
                case 2:
                    ok = Dynamic(error);
                    break;
                default:
                    return Fail(error, "block type 3 does not exist");
            }
            if (!ok) return false;
        } while (last == 0);
        return true;
    }

private:
    static bool Fail(std::string& error, const char* what) {
        error = std::string("deflate data: ") + what;
        return false;
    }

    bool Put(std::uint8_t byte, std::string& error) {
        if (out_.size() >= limit_) return Fail(error, "inflates to more than expected");
        out_.push_back(byte);
        return true;
    }

    bool Stored(std::string& error) {
        in_.AlignToByte();
        std::uint8_t b[4] = {};
        for (std::uint8_t& byte : b) {
            if (!in_.Byte(byte)) return Fail(error, "ends early");
        }
        const unsigned length = b[0] | b[1] << 8;
        const unsigned complement = b[2] | b[3] << 8;
        if (length != (~complement & 0xFFFFU)) {
            return Fail(error, "a stored block's length does not match its complement");
        }
        for (unsigned i = 0; i < length; ++i) {
            std::uint8_t byte = 0;
            if (!in_.Byte(byte)) return Fail(error, "ends early");
            if (!Put(byte, error)) return false;
        }
        return true;
    }

    bool Fixed(std::string& error) {
        std::uint16_t lengths[288 + kMaxDistanceCodes];
        int s = 0;
        for (; s < 144; ++s) lengths[s] = 8;
        for (; s < 256; ++s) lengths[s] = 9;
        for (; s < 280; ++s) lengths[s] = 7;
        for (; s < 288; ++s) lengths[s] = 8;
        for (; s < 288 + kMaxDistanceCodes; ++s) lengths[s] = 5;
        Huffman literals;
        Huffman distances;
        BuildHuffman(literals, lengths, 288);
        BuildHuffman(distances, lengths + 288, kMaxDistanceCodes);
        return Codes(literals, distances, error);
    }

    bool Dynamic(std::string& error) {
        std::uint32_t nLiteral = 0;
        std::uint32_t nDistance = 0;
        std::uint32_t nCode = 0;
        if (!in_.Bits(5, nLiteral) || !in_.Bits(5, nDistance) || !in_.Bits(4, nCode)) {
            return Fail(error, "ends early");
        }
        nLiteral += 257;
        nDistance += 1;
        nCode += 4;
        if (nLiteral > kMaxLiteralCodes || nDistance > kMaxDistanceCodes) {
            return Fail(error, "too many codes in a dynamic block");
        }
        std::uint16_t lengths[kMaxLiteralCodes + kMaxDistanceCodes] = {};
        for (std::uint32_t i = 0; i < nCode; ++i) {
            std::uint32_t length = 0;
            if (!in_.Bits(3, length)) return Fail(error, "ends early");
            lengths[kCodeLengthOrder[i]] = static_cast<std::uint16_t>(length);
        }
        Huffman lengthCode;
        if (BuildHuffman(lengthCode, lengths, 19) != 0) {
            return Fail(error, "incomplete code-length code");
        }
        const std::uint32_t total = nLiteral + nDistance;
        for (std::uint32_t i = 0; i < total;) {
            const int symbol = Decode(in_, lengthCode);
            if (symbol < 0) return Fail(error, "bad code length");
            if (symbol < 16) {
                lengths[i++] = static_cast<std::uint16_t>(symbol);
                continue;
            }
            std::uint16_t repeated = 0;
            std::uint32_t times = 0;
            std::uint32_t extra = 0;
            if (symbol == 16) {
                if (i == 0) return Fail(error, "a length repeat with no length before it");
                repeated = lengths[i - 1];
                if (!in_.Bits(2, extra)) return Fail(error, "ends early");
                times = 3 + extra;
            } else if (symbol == 17) {
                if (!in_.Bits(3, extra)) return Fail(error, "ends early");
                times = 3 + extra;
            } else {
                if (!in_.Bits(7, extra)) return Fail(error, "ends early");
                times = 11 + extra;
            }
            if (i + times > total) return Fail(error, "code lengths run past their count");
            while (times-- > 0) lengths[i++] = repeated;
        }
        if (lengths[kEndOfBlock] == 0) return Fail(error, "no end-of-block code");
        // An incomplete code is allowed only when it is a single code of one bit.
        Huffman literals;
        const int literalLeft = BuildHuffman(literals, lengths, static_cast<int>(nLiteral));
        if (literalLeft < 0 || (literalLeft > 0 && static_cast<int>(nLiteral) - literals.count[0] !=
                                                       literals.count[1])) {
            return Fail(error, "bad literal/length code");
        }
        Huffman distances;
        const int distanceLeft =
            BuildHuffman(distances, lengths + nLiteral, static_cast<int>(nDistance));
        if (distanceLeft < 0 ||
            (distanceLeft > 0 &&
             static_cast<int>(nDistance) - distances.count[0] != distances.count[1])) {
            return Fail(error, "bad distance code");
        }
        return Codes(literals, distances, error);
    }

    bool Codes(const Huffman& literals, const Huffman& distances, std::string& error) {
        for (;;) {
            int symbol = Decode(in_, literals);
            if (symbol < 0) return Fail(error, "bad literal/length code or early end");
            if (symbol < kEndOfBlock) {
                if (!Put(static_cast<std::uint8_t>(symbol), error)) return false;
                continue;
            }
            if (symbol == kEndOfBlock) return true;
            symbol -= 257;
            if (symbol >= 29) return Fail(error, "a length symbol that does not exist");
            std::uint32_t extra = 0;
            if (!in_.Bits(kLengthExtra[symbol], extra)) return Fail(error, "ends early");
            const std::uint32_t length = kLengthBase[symbol] + extra;
            const int distanceSymbol = Decode(in_, distances);
            if (distanceSymbol < 0 || distanceSymbol >= 30) {
                return Fail(error, "a distance symbol that does not exist");
            }
            if (!in_.Bits(kDistanceExtra[distanceSymbol], extra)) return Fail(error, "ends early");
            const std::uint32_t distance = kDistanceBase[distanceSymbol] + extra;
            if (distance > out_.size()) return Fail(error, "a distance back before the start");
            for (std::uint32_t i = 0; i < length; ++i) {
                if (!Put(out_[out_.size() - distance], error)) return false;
            }
        }
    }

    BitReader in_;
    std::vector<std::uint8_t>& out_;
    std::size_t limit_;
};

// ---------------------------------------------------------------- zip structures

constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::size_t kLocalHeaderBytes = 30;
constexpr std::size_t kCentralHeaderBytes = 46;
constexpr std::size_t kEndBytes = 22;
constexpr std::uint16_t kEncryptedFlag = 0x0001;
// Version 2.0: deflate, folders; zip64 would need 4.5.
constexpr std::uint16_t kHighestVersionNeeded = 20;

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
}

// [at, at + count) lies within `size` (no wrap: the sizes here come from the archive).
bool Within(std::uint64_t at, std::uint64_t count, std::uint64_t size) {
    return at <= size && count <= size - at;
}

bool FindEnd(std::span<const std::uint8_t> archive, std::size_t& end) {
    if (archive.size() < kEndBytes) return false;
    // The record ends the file, after a comment of up to 65535 bytes.
    const std::size_t last = archive.size() - kEndBytes;
    const std::size_t lowest = last > 0xFFFF ? last - 0xFFFF : 0;
    for (std::size_t at = last + 1; at-- > lowest;) {
        if (U32(archive, at) == kEndSignature &&
            at + kEndBytes + U16(archive, at + 20) == archive.size()) {
            end = at;
            return true;
        }
    }
    return false;
}

bool EntryError(std::string& error, const std::string& name, const std::string& what) {
    error = (name.empty() ? std::string("zip: ") : "zip entry " + name + ": ") + what;
    return false;
}

}  // namespace

bool Inflate(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out, std::string& error,
             std::size_t limit) {
    Inflater inflater(data, out, limit);
    return inflater.Run(error);
}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const std::uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFFU] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFU;
}

bool IsDeviceName(std::string_view name) {
    // Windows takes the part before the first '.', without trailing blanks, as the device.
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    std::string upper(stem);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    for (const std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (upper == device) return true;
    }
    if (!upper.starts_with("COM") && !upper.starts_with("LPT")) return false;
    // COM and LPT with a digit, a superscript one, two or three included (in UTF-8, or as the
    // single bytes of the Windows code page).
    const std::string_view number = std::string_view(upper).substr(3);
    for (const std::string_view digit :
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3",
          "\xB9", "\xB2", "\xB3"}) {
        if (number == digit) return true;
    }
    return false;
}

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // "NUL.txt" written into a folder goes to the device, not into the folder.
    if (IsDeviceName(name)) return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20) return false;
        switch (c) {
            case '/':
            case '\\':
            case ':':
            case '*':
            case '?':
            case '"':
            case '<':
            case '>':
            case '|':
                return false;
            default:
                break;
        }
    }
    // Windows drops trailing dots and blanks, which would make two names one.
    return name.back() != '.' && name.back() != ' ';
}

bool ReadZip(std::span<const std::uint8_t> archive, std::vector<ZipEntry>& entries,
             std::string& error) {
    entries.clear();
    std::size_t end = 0;
    if (!FindEnd(archive, end)) return EntryError(error, "", "no end-of-directory record");
    const std::uint16_t disk = U16(archive, end + 4);
    const std::uint16_t directoryDisk = U16(archive, end + 6);
    const std::uint16_t entriesHere = U16(archive, end + 8);
    const std::uint16_t entryCount = U16(archive, end + 10);
    const std::uint32_t directorySize = U32(archive, end + 12);
    const std::uint32_t directoryOffset = U32(archive, end + 16);
    if (disk != 0 || directoryDisk != 0 || entriesHere != entryCount) {
        return EntryError(error, "", "spans more than one disk");
    }
    if (entryCount == 0xFFFF || directorySize == 0xFFFFFFFFU || directoryOffset == 0xFFFFFFFFU) {
        return EntryError(error, "", "zip64 archives are not read here");
    }
    if (!Within(directoryOffset, directorySize, end)) {
        return EntryError(error, "", "the central directory lies outside the archive");
    }

    std::size_t at = directoryOffset;
    const std::size_t directoryEnd = std::size_t{directoryOffset} + directorySize;
    for (std::uint16_t i = 0; i < entryCount; ++i) {
        if (!Within(at, kCentralHeaderBytes, directoryEnd) ||
            U32(archive, at) != kCentralHeaderSignature) {
            return EntryError(error, "", "damaged central directory");
        }
        ZipEntry entry;
        entry.versionMadeBy = U16(archive, at + 4);
        const std::uint16_t versionNeeded = U16(archive, at + 6);
        entry.flags = U16(archive, at + 8);
        entry.method = U16(archive, at + 10);
        entry.dosTime = U16(archive, at + 12);
        entry.dosDate = U16(archive, at + 14);
        entry.crc32 = U32(archive, at + 16);
        entry.compressedSize = U32(archive, at + 20);
        entry.size = U32(archive, at + 24);
        const std::uint16_t nameBytes = U16(archive, at + 28);
        const std::uint16_t extraBytes = U16(archive, at + 30);
        const std::uint16_t commentBytes = U16(archive, at + 32);
        const std::uint16_t startDisk = U16(archive, at + 34);
        entry.externalAttributes = U32(archive, at + 38);
        const std::uint32_t localOffset = U32(archive, at + 42);
        const std::size_t variable = std::size_t{nameBytes} + extraBytes + commentBytes;
        if (!Within(at + kCentralHeaderBytes, variable, directoryEnd)) {
            return EntryError(error, "", "damaged central directory");
        }
        const auto nameStart = archive.begin() + static_cast<std::ptrdiff_t>(at) +
                               static_cast<std::ptrdiff_t>(kCentralHeaderBytes);
        entry.name.assign(nameStart, nameStart + nameBytes);
        at += kCentralHeaderBytes + variable;

        if (versionNeeded > kHighestVersionNeeded || startDisk != 0) {
            return EntryError(error, entry.name, "needs zip features beyond version 2.0");
        }
        if ((entry.flags & kEncryptedFlag) != 0) {
            return EntryError(error, entry.name, "encrypted");
        }
        if (entry.method != kStored && entry.method != kDeflated) {
            return EntryError(error, entry.name, "neither stored nor deflated");
        }

        // The local header repeats the name; the data follows it and its own extra field.
        if (!Within(localOffset, kLocalHeaderBytes, directoryOffset) ||
            U32(archive, localOffset) != kLocalHeaderSignature) {
            return EntryError(error, entry.name, "no local header at its offset");
        }
        const std::uint16_t localMethod = U16(archive, localOffset + 8);
        const std::uint16_t localNameBytes = U16(archive, localOffset + 26);
        const std::uint16_t localExtraBytes = U16(archive, localOffset + 28);
        const std::size_t dataStart =
            std::size_t{localOffset} + kLocalHeaderBytes + localNameBytes + localExtraBytes;
        if (localMethod != entry.method || localNameBytes != nameBytes ||
            !Within(std::size_t{localOffset} + kLocalHeaderBytes, nameBytes, directoryOffset) ||
            !std::equal(entry.name.begin(), entry.name.end(),
                        archive.begin() + static_cast<std::ptrdiff_t>(localOffset) +
                            static_cast<std::ptrdiff_t>(kLocalHeaderBytes))) {
            return EntryError(error, entry.name, "the local header does not match the directory");
        }
        entry.extraFieldBytes = static_cast<std::uint16_t>(extraBytes + localExtraBytes);
        if (!Within(dataStart, entry.compressedSize, directoryOffset)) {
            return EntryError(error, entry.name, "its data lies outside the archive");
        }
        const std::span<const std::uint8_t> data = archive.subspan(dataStart, entry.compressedSize);
        if (entry.method == kStored) {
            if (entry.compressedSize != entry.size) {
                return EntryError(error, entry.name, "stored, but its two sizes differ");
            }
            entry.contents.assign(data.begin(), data.end());
        } else {
            std::string inflateError;
            if (!Inflate(data, entry.contents, inflateError, entry.size)) {
                return EntryError(error, entry.name, inflateError);
            }
            if (entry.contents.size() != entry.size) {
                return EntryError(error, entry.name, "inflates to fewer bytes than its size");
            }
        }
        if (Crc32(entry.contents) != entry.crc32) {
            return EntryError(error, entry.name, "CRC-32 does not match its contents");
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

}  // namespace zipcheck
