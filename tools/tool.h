#pragma once

// tarvel-qv as a function: runs one command line and returns the exit status, 0 when done,
// 1 when a file was refused or could not be read or written, 2 for a usage error.

#include <ostream>
#include <span>
#include <string>

namespace tarvel {

enum ExitStatus : int { exitDone = 0, exitRefused = 1, exitUsageError = 2 };

// `arguments` without the program's name; `out` takes the results, `err` the refusals.
int runQvTool(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

} // namespace tarvel
