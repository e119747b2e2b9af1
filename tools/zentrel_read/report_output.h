#pragma once
// A Reading as the text a person reads, or as one JSON object for scripts. Both say the same
// things; free functions returning the whole text.

#include <string>

#include "tools/zentrel_read/reading.h"

namespace zentrel_read {

std::string TextReport(const Reading& reading);
std::string JsonReport(const Reading& reading);

}  // namespace zentrel_read
