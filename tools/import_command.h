#pragma once

// tarvel-qv import: writes the values of a values file (.qv or CSV) into the QV block of a
// model file. Each field is compared with the value it stands for by the import's rule (see
// field_number.h): a field that keeps its value leaves it byte for byte, any other is stored
// by the store rule. Every line and field is checked before anything is written, into one copy
// of the block's values (no more than the block again, however many change); then the
// write-back writes the whole run of values once and syncs it, and one line on `err` says how
// many values changed.

#include "tool_command.h"

#include <filesystem>
#include <ostream>

namespace tarvel {

struct ImportRequest
{
    std::filesystem::path modelFile;
    std::filesystem::path valuesFile; // "-": standard input
    bool dryRun = false;
    bool quiet = false; // no line on what changed
};

ToolCommand importCommand();

// exitDone when the values were written, or for a dry run listed on `out`.
CommandResult runImport(const ImportRequest& request, std::ostream& out, std::ostream& err);

} // namespace tarvel
