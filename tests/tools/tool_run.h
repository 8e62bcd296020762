#pragma once

// tarvel-qv run in the test's own process: its exit status and what it wrote to standard
// output and standard error.

#include <filesystem>
#include <string>
#include <vector>

namespace tarvel::test {

struct ToolRun
{
    int status = -1;
    std::string out;
    std::string err;
};

// An argument as a text or as a path.
struct ToolArgument
{
    ToolArgument(const char* text) : text(text) {}
    ToolArgument(std::string text) : text(std::move(text)) {}
    ToolArgument(const std::filesystem::path& path) : text(path.string()) {}

    std::string text;
};

ToolRun runTool(const std::vector<ToolArgument>& arguments);

std::string textOf(const std::vector<std::byte>& bytes);

} // namespace tarvel::test
