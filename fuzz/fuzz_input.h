#pragma once
// What the fuzz targets share: the check of a property, which stops the process with a message
// naming it (libFuzzer then reports a crash and keeps the input), and two ways of reading the
// fuzzer's bytes: numbers and blocks from the front, and text fields cut at a separator that
// the input chooses itself (its first byte), so that seed files can be written by hand.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

// Stops the run when `condition` does not hold: the property, the condition and the place go
// to stderr, then abort() hands the input to libFuzzer as a crash.
#define FUZZ_REQUIRE(condition, property)                                                        \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "\nproperty violated: %s\n  check: %s\n  at %s:%d\n", property, \
                         #condition, __FILE__, __LINE__);                                        \
            std::fflush(stderr);                                                                 \
            std::abort();                                                                        \
        }                                                                                        \
    } while (false)

namespace fuzz {

// Reads the input from the front. Past its end every number reads as 0 and every block is
// empty, so a short input is a valid one.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

    bool Empty() const { return position_ >= bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - position_; }

    std::uint8_t U8() { return Empty() ? 0 : bytes_[position_++]; }
    std::uint16_t U16() {
        const std::uint16_t low = U8();
        return static_cast<std::uint16_t>(low | (U8() << 8));
    }
    std::uint32_t U32() {
        const std::uint32_t low = U16();
        return low | (std::uint32_t{U16()} << 16);
    }
    std::uint64_t U64() {
        const std::uint64_t low = U32();
        return low | (std::uint64_t{U32()} << 32);
    }
    // At most `count` bytes, fewer at the end of the input.
    std::span<const std::uint8_t> Take(std::size_t count) {
        const std::size_t n = count < Left() ? count : Left();
        const std::span<const std::uint8_t> part = bytes_.subspan(position_, n);
        position_ += n;
        return part;
    }
    std::span<const std::uint8_t> Rest() { return Take(Left()); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// The input after its first byte, cut at every occurrence of that byte: "|a|b||c" gives "a",
// "b", "" and "c". No fields for an input of one byte or none.
inline std::vector<std::string_view> SeparatedFields(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string_view> fields;
    if (size < 2) return fields;
    const char separator = static_cast<char>(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Field `index`, or "" when there are fewer fields.
inline std::string_view FieldOr(const std::vector<std::string_view>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : std::string_view();
}

}  // namespace fuzz
