#pragma once
// `--contact-sheet PATH`: every unit kind of the content drawn alone on a plain cold ground, one
// orthographic cell each with its name under it, in a grid, once in the day view and once through
// night vision, written as one PNG (day view left, night vision right) for people to judge the
// looks by.

#include <string>

#include "CommandLine.h"

namespace app {

// 0 when the sheet was written; otherwise the reason is on stderr.
int RunContactSheet(const Options& options, const std::string& dataDir);

}  // namespace app
