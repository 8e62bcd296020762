#pragma once

// One command of tarvel-qv as the table of commands holds it: its name, its syntax, the lines
// of the help that describe it, and how it runs.

#include "command_line.h"
#include "values_files/refusal.h"

#include <ostream>
#include <string_view>
#include <variant>

namespace tarvel {

enum ExitStatus : int { exitDone = 0, exitRefused = 1, exitUsageError = 2 };

// What a run ends with: an exit status of its own (exitDone, or diff's 1 for "they differ"),
// a refusal of a file, or a usage error found by the command itself.
using CommandResult = std::variant<int, Refusal, UsageError>;

struct ToolCommand
{
    std::string_view name;
    CommandSyntax syntax;
    // What the help says of it, each line ended by a line feed and indented as the help shows it.
    std::string_view help;
    // `out` takes the results, `err` what is said of them.
    CommandResult (*run)(const CommandLine& line, std::ostream& out, std::ostream& err);
    // The exit status of a refusal, or of memory that ran out.
    int troubleStatus = exitRefused;
};

} // namespace tarvel
