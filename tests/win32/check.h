#pragma once
// A minimal check harness for the Windows test programs, which run under Wine where no test
// framework is built: CHECK / CHECK_EQ record a pass or print the failure with its place and
// the active sections, and Summary() prints "N passed, N failed" and gives the exit code.

#include <cstdio>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace check {

struct Counts {
    int passed = 0;
    int failed = 0;
    std::vector<std::string> sections;
};

inline Counts& State() {
    static Counts counts;
    return counts;
}

// Names what is being checked for as long as it lives; failures print every open section.
class Section {
public:
    explicit Section(std::string name) { State().sections.push_back(std::move(name)); }
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;
    ~Section() { State().sections.pop_back(); }
};

inline bool Record(bool ok, const std::string& what, const char* file, int line) {
    Counts& counts = State();
    if (ok) {
        ++counts.passed;
        return true;
    }
    ++counts.failed;
    std::string where;
    for (const std::string& section : counts.sections) where += section + " / ";
    std::printf("FAILED %s:%d: %s%s\n", file, line, where.c_str(), what.c_str());
    std::fflush(stdout);
    return false;
}

// Small integers (uint8_t channels) print as numbers, not characters.
template <typename T>
void Show(std::ostream& out, const T& value) {
    if constexpr (std::is_integral_v<T>) {
        out << +value;
    } else if constexpr (requires { out << value; }) {
        out << value;
    } else {
        out << "(not printable)";
    }
}

template <typename A, typename B>
bool RecordEqual(const A& actual, const B& expected, const char* actualText,
                 const char* expectedText, const char* file, int line) {
    if (actual == expected) return Record(true, {}, file, line);
    std::ostringstream message;
    message << actualText << " == " << expectedText << " (got ";
    Show(message, actual);
    message << ", expected ";
    Show(message, expected);
    message << ")";
    return Record(false, message.str(), file, line);
}

// Prints the totals; the process exit code is non-zero when anything failed.
inline int Summary() {
    const Counts& counts = State();
    std::printf("%d passed, %d failed\n", counts.passed, counts.failed);
    std::fflush(stdout);
    return counts.failed == 0 ? 0 : 1;
}

}  // namespace check

#define CHECK(condition) \
    ::check::Record(static_cast<bool>(condition), #condition, __FILE__, __LINE__)
#define CHECK_EQ(actual, expected) \
    ::check::RecordEqual((actual), (expected), #actual, #expected, __FILE__, __LINE__)
