/*
 * Turns the bytes of an initialisation file into editable narrow text and back. DecodeFile reads
 * the leading byte-order mark: a UTF-8 mark is only stripped, a UTF-16 mark of either order has
 * its code units turned into UTF-8, and any other file passes through byte for byte. EncodeFile
 * reverses this, walking the UTF-8 text one code point at a time with NextCodePoint and writing
 * each as one or two UTF-16 units in the recorded byte order. The FileText from DecodeFile carries
 * the encoding and any odd trailing byte, so it must be handed back to EncodeFile for the file to
 * keep its form.
 */
#include "shell/profile_encoding.h"

#include <cstddef>
#include <cstdint>

namespace profile {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Picks 1 to 4 bytes by the code point's size; for U+00E9, 0xE9 >> 6 is 3 and its low six bits are
// 0x29, giving C3 A9. A surrogate such as U+D800 takes the three-byte form ED A0 80.
void AppendUtf8(std::string& out, char32_t code) {
    auto byte = [&out](char32_t value) {
        out += static_cast<char>(static_cast<unsigned char>(value));
    };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

void AppendUnit(std::string& out, char16_t unit, Encoding encoding) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    if (encoding == Encoding::Utf16Le) {
        out += low;
        out += high;
    } else {
        out += high;
        out += low;
    }
}

// The code point that starts at text[at] and how many bytes it takes; a byte that starts no
// well-formed sequence is U+FFFD of one byte. Encoded surrogates are taken as they are, since
// DecodeFile gives a lone one that way.
char32_t NextCodePoint(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byteAt = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(at);
    length = 1;
    if (lead < 0x80) return lead;
    std::size_t count = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return kReplacement;
    }
    // A sequence cut short by the end of the text: only its lead becomes U+FFFD, and each
    // following byte is then read on its own.
    if (at + count >= text.size()) return kReplacement;
    for (std::size_t i = 1; i <= count; ++i) {
        const unsigned char next = byteAt(at + i);
        if ((next & 0xC0) != 0x80) return kReplacement;
        code = (code << 6) | (next & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 builds 0, under 0x800) and values above U+10FFFF that an F4
    // lead can build.
    if (code < least || code > 0x10FFFF) return kReplacement;
    length = count + 1;
    return code;
}

}  // namespace

FileText DecodeFile(std::string_view bytes) {
    FileText file;
    if (bytes.starts_with(kUtf8Mark)) {
        file.encoding = Encoding::Utf8;
        file.text = bytes.substr(kUtf8Mark.size());
        return file;
    }
    if (bytes.starts_with(kUtf16LeMark)) {
        file.encoding = Encoding::Utf16Le;
    } else if (bytes.starts_with(kUtf16BeMark)) {
        file.encoding = Encoding::Utf16Be;
    } else {
        file.text = bytes;
        return file;
    }
    bytes.remove_prefix(2);
    // The leftover byte is half of no unit; it is set aside and appended unchanged by EncodeFile.
    if (bytes.size() % 2 != 0) {
        file.oddByte = bytes.substr(bytes.size() - 1);
        bytes.remove_suffix(1);
    }
    const bool littleEndian = file.encoding == Encoding::Utf16Le;
    const auto unitAt = [&bytes, littleEndian](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        return static_cast<char32_t>(littleEndian ? (second << 8 | first) : (first << 8 | second));
    };
    const std::size_t units = bytes.size() / 2;
    file.text.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(i);
        // A high surrogate followed by a low one is one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600. A lone surrogate takes the else branch and is kept as
        // itself.
        if (IsHighSurrogate(unit) && i + 1 < units && IsLowSurrogate(unitAt(i + 1))) {
            AppendUtf8(file.text, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else {
            AppendUtf8(file.text, unit);
        }
    }
    return file;
}

std::string EncodeFile(const FileText& file) {
    switch (file.encoding) {
        case Encoding::Bytes:
            return file.text;
        case Encoding::Utf8:
            return std::string(kUtf8Mark) + file.text;
        case Encoding::Utf16Le:
        case Encoding::Utf16Be:
            break;
    }
    std::string out(file.encoding == Encoding::Utf16Le ? kUtf16LeMark : kUtf16BeMark);
    // Each UTF-8 byte yields at most two output bytes (a four-byte sequence becomes a four-byte
    // surrogate pair), so this size is never exceeded.
    out.reserve(2 + 2 * file.text.size() + file.oddByte.size());
    for (std::size_t at = 0; at < file.text.size();) {
        std::size_t length = 0;
        const char32_t code = NextCodePoint(file.text, at, length);
        at += length;
        // Code points below 0x10000, decoded surrogates included, take one unit, so a lone
        // surrogate from DecodeFile comes back as the same unit.
        if (code < 0x10000) {
            AppendUnit(out, static_cast<char16_t>(code), file.encoding);
        } else {
            // For 0x1F600, `above` is 0xF600; its top ten bits 0x3D and low ten bits 0x200 give
            // D83D DE00.
            const char32_t above = code - 0x10000;
            AppendUnit(out, static_cast<char16_t>(0xD800 + (above >> 10)), file.encoding);
            AppendUnit(out, static_cast<char16_t>(0xDC00 + (above & 0x3FF)), file.encoding);
        }
    }
    out += file.oddByte;
    return out;
}

}  // namespace profile
