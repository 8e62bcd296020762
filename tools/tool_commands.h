#pragma once

// The table of tarvel-qv's commands: the help, the lists in messages and the running of a
// command line all come from it. A new command is a file of its own and one line here.

#include "tool_command.h"

#include <span>
#include <string>
#include <string_view>

namespace tarvel {

std::span<const ToolCommand> toolCommands();

// Nothing for a name that is no command.
const ToolCommand* findToolCommand(std::string_view name);

// The names for a message: "info, export, import, diff or recover".
std::string toolCommandNames();

std::string usageText();

} // namespace tarvel
