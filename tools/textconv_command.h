#pragma once

// tarvel-qv textconv: a model file's QV block as text that git's diff can compare, for a diff
// driver's textconv: a header line, then one line per record, its number and its four values in
// metres exactly as the CSV export writes them, so that a changed value shows as its record's
// line changed. A file that has no QV block to show, or that cannot be read, gives one line that
// says why, and the command still succeeds: git gives up on the whole diff at a textconv that
// fails.

#include "tool_command.h"

namespace tarvel {

ToolCommand textconvCommand();

} // namespace tarvel
