#pragma once

// tarvel-qv as a function: runs one command line and returns the exit status: 0 when done,
// 1 when a file was refused or could not be read or written, 2 for a usage error (diff has its
// own: 0 the same, 1 different, 2 trouble).

#include "tool_command.h"

#include <ostream>
#include <span>
#include <string>

namespace tarvel {

// `arguments` without the program's name; `out` takes the results, `err` the refusals.
int runQvTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

} // namespace tarvel
