#pragma once

// tarvel-qv recover: after a write-back into the model file was cut short, puts back the values
// the file held before it, from the journal it left, and removes the journal; with --keep, keeps
// the file as it is and removes the journal.

#include "tool_command.h"

namespace tarvel {

ToolCommand recoverCommand();

} // namespace tarvel
