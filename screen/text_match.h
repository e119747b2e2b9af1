#pragma once
// The text test of the window finders: whether a window's title or class name holds every
// wanted fragment and none of the unwanted ones. Plain functions over strings; no state.

#include <string>
#include <string_view>
#include <vector>

namespace screen {

// True when `fragment` occurs in `text`: byte for byte when `caseSensitive`, otherwise with
// the ASCII letters A-Z and a-z taken as equal (bytes outside ASCII still compare exactly).
// An empty fragment occurs in every text.
bool ContainsText(std::string_view text, std::string_view fragment, bool caseSensitive);

// Every include fragment occurs in `text` and no exclude fragment does. Empty lists impose
// nothing.
bool PassesTextTest(std::string_view text, const std::vector<std::string>& include,
                    const std::vector<std::string>& exclude, bool caseSensitive);

}  // namespace screen
