#pragma once

#include <filesystem>
#include <string_view>

namespace zentrel_test {

// A file or folder of the checked-out source tree (tests/game/positions, resources), for tests
// that compare with committed files. The tree's place is compiled into one small file of the
// build, not into every test file, so that a checkout elsewhere reuses the compiler cache.
std::filesystem::path SourceTreePath(std::string_view relative);

}  // namespace zentrel_test
