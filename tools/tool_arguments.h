#pragma once

// The command line of tarvel-qv: one command and its files, or a request for the help or the
// version. Options may stand before, between or after the files; "--" ends them.

#include "core/outcome.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace tarvel {

struct HelpRequest
{
};

struct VersionRequest
{
};

struct InfoRequest
{
    std::filesystem::path modelFile;
    std::optional<std::filesystem::path> trackFile;
    bool json = false;
};

struct ExportRequest
{
    std::filesystem::path modelFile;
    // Nothing: the default export name in the model file's folder.
    std::optional<std::filesystem::path> outputFile;
    bool toStandardOutput = false;
};

struct ImportRequest
{
    std::filesystem::path modelFile;
    std::filesystem::path valuesFile;
    bool dryRun = false;
};

struct RecoverRequest
{
    std::filesystem::path modelFile;
};

using ToolRequest = std::variant<HelpRequest, VersionRequest, InfoRequest, ExportRequest,
                                 ImportRequest, RecoverRequest>;

// `arguments` without the program's name. A usage error is refused with its reason.
Outcome<ToolRequest> parseToolArguments(std::span<const std::string> arguments);

std::string usageText();

} // namespace tarvel
