#pragma once

// tarvel-qv export: the QV export file that the programs write after a load without edits,
// byte for byte, or its CSV form; written whole or not at all. Without -o it never replaces an
// existing file unless told to.

#include "tool_command.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace tarvel {

struct ExportRequest
{
    std::filesystem::path modelFile;
    // Nothing: the default export name in the model file's folder.
    std::optional<std::filesystem::path> outputFile;
    bool toStandardOutput = false;
    bool csv = false;
    bool force = false;                             // replaces an existing file of the default name
    std::optional<std::filesystem::path> trackFile; // for the CSV's Start column
};

// The name the programs propose for the export, in the model file's folder; ".csv" for CSV.
std::filesystem::path defaultExportPath(const std::filesystem::path& modelFile, bool csv);

ToolCommand exportCommand();

CommandResult runExport(const ExportRequest& request, std::ostream& out);

} // namespace tarvel
