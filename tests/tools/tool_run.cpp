/*
 * Runs the tool's entry function in this process with string streams in place of the standard
 * ones, so tests can compare its status and output without starting a program.
 */
#include "tool_run.h"

#include "tools/tool.h"

#include <sstream>
#include <vector>

namespace tarvel::test {

ToolRun runTool(const std::vector<ToolArgument>& arguments)
{
    std::vector<std::string> texts;
    for (const auto& argument : arguments)
        texts.push_back(argument.text);
    std::ostringstream out;
    std::ostringstream err;
    const int status = runQvTool(texts, out, err);
    return {status, out.str(), err.str()};
}

std::string textOf(const std::vector<std::byte>& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace tarvel::test
