#pragma once

// tarvel-qv export: the QV export file that the programs write after a load without edits,
// byte for byte, written whole or not at all.

#include "refusal.h"
#include "tool_arguments.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace tarvel {

// The name the programs propose for the export, in the model file's folder.
std::filesystem::path defaultExportPath(const std::filesystem::path& modelFile);

// Nothing when the export was written (to `out` when the request asks for standard output).
std::optional<Refusal> runExport(const ExportRequest& request, std::ostream& out);

} // namespace tarvel
