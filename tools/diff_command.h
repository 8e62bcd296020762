#pragma once

// tarvel-qv diff: the values in which two tracks differ, each side a model file or a values
// file (.qv or CSV), record by record and column by column. A values file compares by the
// import's rule: against a model file, a field is the same when an import would keep the
// model's value; against another values file, when both store the same file units. Exit
// status 0 when the two hold the same values, 1 when they differ, 2 on trouble, as diff and cmp.

#include "tool_command.h"

#include <filesystem>
#include <ostream>

namespace tarvel {

struct DiffRequest
{
    std::filesystem::path first;
    std::filesystem::path second;
    bool json = false;
};

ToolCommand diffCommand();

CommandResult runDiff(const DiffRequest& request, std::ostream& out);

} // namespace tarvel
