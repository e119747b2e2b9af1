#pragma once
// A Findings as the text a person reads, or as one JSON object for scripts. Both say the same
// things; free functions returning the whole text.

#include <string>

#include "tools/zentrel_read/findings.h"

namespace zentrel_read {

std::string TextReport(const Findings& reading);
std::string JsonReport(const Findings& reading);

}  // namespace zentrel_read
